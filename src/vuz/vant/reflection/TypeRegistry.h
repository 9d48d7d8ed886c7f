#pragma once

#include <cstddef>

#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

class Type;
class TypeRegistry;
struct TypeDescription;

using TypeExtendFn = void (*)(Type& type, TypeRegistry& registry);

// The table of reflected types by hash. Owns every record; a record never moves once filed, so
// holders keep raw pointers. Finding and filing may run on several threads at once: the table is
// guarded, and the first record filed under a hash is the one every caller gets.
class TypeRegistry {
public:
    // Files the primitive types.
    TypeRegistry();
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The process-wide registry, from the singleton factory.
    static TypeRegistry* GetInstance();

    Type* FindType(TypeHash hash) const;
    // Names are case-sensitive.
    Type* FindTypeByName(const char* name) const;
    // Files a moved copy of `built` unless its hash is filed already; returns the filed record.
    // The caller still owns and destroys `built`.
    Type* GetOrRegister(Type& built);
    // Sets HasFields when the record has fields; never clears it.
    static void RefreshTypeFlags(Type& type);

    // The record of T in this registry, built and filed on first request. Defined with the
    // builders (TypeBuilder.h): include that header where T is first registered, or instantiate
    // it explicitly there.
    template <class T> Type* GetType();
    // The body GetType shares between types: the filed record of the description's hash, else one
    // built from the description, completed by `extend` (when given) and filed.
    Type* GetOrBuild(const TypeDescription& description, TypeExtendFn extend);

    std::size_t GetTypeCount() const;

private:
    struct Impl;
    Impl* m_impl;
};

} // namespace Vant

// The record builder of a class compiled once, in the class's own source: the header declares
// VANT_EXTERN_TYPE(X) after its namespace, one source of the class's area holds
// VANT_INSTANTIATE_TYPE(X) with TypeBuilder.h included. Callers then only link to the builder.
#define VANT_EXTERN_TYPE(X) extern template ::Vant::Type* ::Vant::TypeRegistry::GetType<X>()
#define VANT_INSTANTIATE_TYPE(X) template ::Vant::Type* ::Vant::TypeRegistry::GetType<X>()
