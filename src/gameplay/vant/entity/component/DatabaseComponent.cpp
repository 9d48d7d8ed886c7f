#include "gameplay/vant/entity/component/DatabaseComponent.h"

#include <cstddef>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// Members of classes that are not standard layout: their offsets are fixed all the same.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

DatabaseComponent::DatabaseComponent() = default;

DatabaseComponent::DatabaseComponent(const DatabaseComponent& other) { *this = other; }

DatabaseComponent::DatabaseComponent(DatabaseComponent&& other) noexcept : database(std::move(other.database)) {}

DatabaseComponent& DatabaseComponent::operator=(const DatabaseComponent& other) {
    if (this != &other)
        database = other.database ? MakeUnique<Database>(GetGlobalAllocator(), *other.database) : UniquePtr<Database>();
    return *this;
}

DatabaseComponent& DatabaseComponent::operator=(DatabaseComponent&& other) noexcept {
    if (this != &other)
        database = std::move(other.database);
    return *this;
}

DatabaseComponent::~DatabaseComponent() = default;

void DatabaseComponent::CreateDatabase() { database = MakeUnique<Database>(GetGlobalAllocator()); }

void RegisterDatabaseComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<DatabaseComponent>();
    if (type->FindField("database"))
        return;
    type->AddField<UniquePtr<Database>>("database", offsetof(DatabaseComponent, database));
    TypeRegistry::RefreshTypeFlags(*type);
}

namespace {

const StaticTypeRegistration g_databaseComponentQueued(TypeHashOf<DatabaseComponent>(), &RegisterDatabaseComponentType);

} // namespace
} // namespace Vant
