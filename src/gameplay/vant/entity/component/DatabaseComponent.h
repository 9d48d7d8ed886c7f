#pragma once

#include "vuz/vant/base/UniquePtr.h"

namespace Vant {

class Database;
class TypeRegistry;

// An entity's own key/value store, read by scripts (as their `data`), the interface and the systems.
class DatabaseComponent {
public:
    // Without a database until one is created.
    DatabaseComponent();
    // A deep copy of the other's database.
    DatabaseComponent(const DatabaseComponent& other);
    DatabaseComponent(DatabaseComponent&& other) noexcept;
    DatabaseComponent& operator=(const DatabaseComponent& other);
    DatabaseComponent& operator=(DatabaseComponent&& other) noexcept;
    ~DatabaseComponent();

    // Gives the component a new empty database, in place of the old one.
    void CreateDatabase();

    UniquePtr<Database> database;
};

// Files "DatabaseComponent": the field "database". Queued at static initialisation.
void RegisterDatabaseComponentType(TypeRegistry& registry);

} // namespace Vant
