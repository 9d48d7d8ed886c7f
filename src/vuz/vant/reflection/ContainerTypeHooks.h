#pragma once

// The builder steps that give the one-element container records their accessors. Included by
// TypeBuilder.h so that every container record built anywhere gets one.

#include <new>
#include <type_traits>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/DequeAccessor.h"
#include "vuz/vant/reflection/ListAccessor.h"
#include "vuz/vant/reflection/SetAccessor.h"
#include "vuz/vant/reflection/SmallVectorAccessor.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/UnorderedSetAccessor.h"
#include "vuz/vant/reflection/VectorAccessor.h"

namespace Vant {

// The type serializer of the byte vector "Vector_uchar", which handles its bytes as one block: it
// calls through the serializer's entry point for it (SerializerHooks), not handling the value
// while there is none.
TypeSerializeFn GetByteVectorSerializer();

namespace Detail {

// Builds the accessor (registering its element type first) and hands it to the record. A failure
// frees the accessor's memory and propagates, leaving the record without one.
template <class Accessor> void InstallAccessor(Type& type, TypeRegistry& registry) {
    void* memory = GlobalOperatorNew(sizeof(Accessor));
    if (!memory)
        throw std::bad_alloc();
    Accessor* accessor;
    try {
        accessor = ::new (memory) Accessor(registry);
    } catch (...) {
        GlobalOperatorDelete(memory);
        throw;
    }
    type.SetAccessor(GetAllocatorCore(), accessor);
}

} // namespace Detail

template <class T, class A> struct TypeBuildHooks<boost::container::vector<T, A, void>> {
    static void Extend(Type& type, TypeRegistry& registry) {
        Detail::InstallAccessor<VectorAccessor<T, A>>(type, registry);
        if constexpr (std::is_same_v<T, unsigned char>) {
            // One value: its serializer writes the count and the block under the value's own name.
            type.SetCustomSerializer(GetByteVectorSerializer());
            type.AddFlags(TypeFlags::SingleValue);
        }
    }
};

template <class T, unsigned N> struct TypeBuildHooks<llvm::SmallVector<T, N>> {
    static void Extend(Type& type, TypeRegistry& registry) {
        Detail::InstallAccessor<SmallVectorAccessor<T, N>>(type, registry);
    }
};

template <class T, class A> struct TypeBuildHooks<boost::container::deque<T, A, void>> {
    static void Extend(Type& type, TypeRegistry& registry) {
        Detail::InstallAccessor<DequeAccessor<T, A>>(type, registry);
    }
};

template <class T, class A> struct TypeBuildHooks<boost::container::list<T, A>> {
    static void Extend(Type& type, TypeRegistry& registry) {
        Detail::InstallAccessor<ListAccessor<T, A>>(type, registry);
    }
};

template <class T, class C, class A> struct TypeBuildHooks<boost::container::set<T, C, A, void>> {
    static void Extend(Type& type, TypeRegistry& registry) {
        Detail::InstallAccessor<SetAccessor<boost::container::set<T, C, A, void>>>(type, registry);
    }
};

template <class T, class C, class A> struct TypeBuildHooks<boost::container::flat_set<T, C, A>> {
    static void Extend(Type& type, TypeRegistry& registry) {
        Detail::InstallAccessor<SetAccessor<boost::container::flat_set<T, C, A>>>(type, registry);
    }
};

template <class T, class H, class Eq, class A> struct TypeBuildHooks<boost::unordered_set<T, H, Eq, A>> {
    static void Extend(Type& type, TypeRegistry& registry) {
        Detail::InstallAccessor<UnorderedSetAccessor<T, H, Eq, A>>(type, registry);
    }
};

class IdString;
class StringHash;

// Vectors the engine itself keeps in reflected types. Their records are built by one body in
// ContainerRecords.cpp, which every registration calls instead of instantiating the accessor and
// the operations again.
#define VANT_ENGINE_VECTOR_ELEMENTS(X)                                                                                 \
    X(int)                                                                                                             \
    X(unsigned int)                                                                                                    \
    X(float)                                                                                                           \
    X(unsigned char)                                                                                                   \
    X(UtfString)                                                                                                       \
    X(IdString)                                                                                                        \
    X(StringHash)

#define VANT_EXTERN_VECTOR_RECORD(T)                                                                                   \
    extern template Type* TypeRegistry::GetType<boost::container::vector<T, StlAllocatorProxy<T>, void>>();
VANT_ENGINE_VECTOR_ELEMENTS(VANT_EXTERN_VECTOR_RECORD)
#undef VANT_EXTERN_VECTOR_RECORD

} // namespace Vant

// Maps, optionals, variants and plain pairs.
#include "vuz/vant/reflection/CompositeTypeHooks.h"
