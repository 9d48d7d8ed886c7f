#pragma once

#include <cstddef>

#include "vuz/vant/compat/StlHash.h"
#include "vuz/vant/compat/UnorderedSet.h"
#include "vuz/vant/reflection/TypeInstance.h"

namespace Vant {

class TypeRegistry;

// Holders in a set hash by their type hash alone (widened to 64 bits; the set mixes it) and compare
// equal when their type hashes are equal, so a set keeps at most one instance per type.
template <> struct StlHash<TypeInstanceHolder> {
    std::size_t operator()(const TypeInstanceHolder& holder) const noexcept;
};

// A world's singleton objects, at most one per reflected type; reflected as
// "UnorderedSet_TypeInstanceHolder".
using SingletonSet = UnorderedSet<TypeInstanceHolder>;

// What an entity store keeps of its world's singletons. Stores hold it behind a pointer, so that
// their includers need not see the hash set.
struct EcsSingletons {
    SingletonSet set;
};

// Files "TypeInstanceHolder" in the registry with its serialization (the named value "typehash",
// then the instance under its type's name) and its reflected move, which leaves the source with its
// type hash and no instance. Queued at static initialisation under the holder's hash; safe to call
// again.
void RegisterTypeInstanceHolderType(TypeRegistry& registry);
// Files "UnorderedSet_TypeInstanceHolder" with its unordered-set accessor, and the holder first.
void RegisterSingletonSetType(TypeRegistry& registry);

} // namespace Vant
