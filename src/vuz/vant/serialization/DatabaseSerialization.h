#pragma once

namespace Vant {

class Serializer;
class Type;
class TypeRegistry;

// Files "Database" with a type serializer that goes through its archive form, the patcher's four
// lists "Strings", "Floats", "Integers" and "Vectors" of {"key", "value"} records ("StringData",
// "FloatData", "IntData", "Vector3Data"), and files those records and "Vector3". Queued as the
// database's registration.
void RegisterDatabaseTypes(TypeRegistry& registry);

// The database as its patcher's lists. Reading stores every record read under its key; entries of
// keys the archive does not hold stay as they were. Always true.
bool SerializeDatabase(Serializer& serializer, void* value, const char* name, const Type& type);

} // namespace Vant
