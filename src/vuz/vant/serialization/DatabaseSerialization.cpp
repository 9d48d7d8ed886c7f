#include "vuz/vant/serialization/DatabaseSerialization.h"

#include <cstddef>

#include "vuz/vant/data/Database.h"
#include "vuz/vant/data/DatabasePatcher.h"
#include "vuz/vant/math/Vector3.h"
#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/StringTypes.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/serialization/Serializer.h"

// The patcher's lists make it non-standard-layout; it has no bases and no virtual members, so the
// offsets are exact.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {
namespace {

const StaticTypeRegistration g_databaseQueued(TypeHashOf<Database>(), &RegisterDatabaseTypes);

template <class Record> void AddRecordFields(TypeRegistry& registry) {
    Type* type = registry.GetType<Record>();
    type->AddField<UtfString>("key", offsetof(Record, key));
    type->AddField<decltype(Record::value)>("value", offsetof(Record, value));
    TypeRegistry::RefreshTypeFlags(*type);
}

} // namespace

void RegisterDatabaseTypes(TypeRegistry& registry) {
    RegisterStringTypes(registry);
    Type* vector = registry.GetType<Math::Vector3>();
    vector->AddField<float>("x", offsetof(Math::Vector3, x));
    vector->AddField<float>("y", offsetof(Math::Vector3, y));
    vector->AddField<float>("z", offsetof(Math::Vector3, z));
    TypeRegistry::RefreshTypeFlags(*vector);

    AddRecordFields<Detail::StringData>(registry);
    AddRecordFields<Detail::FloatData>(registry);
    AddRecordFields<Detail::IntData>(registry);
    AddRecordFields<Detail::Vector3Data>(registry);

    using Detail::DatabasePatcher;
    Type* patcher = registry.GetType<DatabasePatcher>();
    patcher->AddField<Vector<Detail::StringData>>("Strings", offsetof(DatabasePatcher, m_strings));
    patcher->AddField<Vector<Detail::FloatData>>("Floats", offsetof(DatabasePatcher, m_floats));
    patcher->AddField<Vector<Detail::IntData>>("Integers", offsetof(DatabasePatcher, m_integers));
    patcher->AddField<Vector<Detail::Vector3Data>>("Vectors", offsetof(DatabasePatcher, m_vectors));
    TypeRegistry::RefreshTypeFlags(*patcher);

    registry.GetType<Database>()->SetCustomSerializer(&SerializeDatabase);
}

bool SerializeDatabase(Serializer& serializer, void* value, const char*, const Type& type) {
    Database& database = *static_cast<Database*>(value);
    Detail::DatabasePatcher patcher(database);
    const Type* patcherType = type.GetRegistry()->FindType(TypeHashOf<Detail::DatabasePatcher>());
    if (!patcherType)
        return false;
    // The lists stand in the database's own entry.
    serializer.SerializeValue(*patcherType, "DatabasePatcher", &patcher, PointerKind::None, Serializer::kOptionInline);
    if (serializer.IsReading())
        patcher.Finish();
    return true;
}

} // namespace Vant
