#pragma once

#include <iterator>
#include <type_traits>
#include <utility>

#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/MapPairTypeRegistrar.h"
#include "vuz/vant/reflection/StandaloneElement.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

// Accessor of a map (FlatMap, Map or UnorderedMap): a sequence of key/value entries described by
// the map's entry record. AppendNew hands out a standalone entry that Insert files by key: a key
// already present keeps its place and takes the new value. Positions follow the map's iteration
// order, so tree and hash maps walk from the first entry on every indexed call.
template <class M> class MapAccessor final : public ContainerAccessor {
    using Key = std::remove_const_t<typename M::key_type>;
    using Value = typename M::mapped_type;
    using Entry = typename map_pair_type_registrar<Key, Value>::Entry;

public:
    // Registers the entry record in `registry` when it is missing; the map's builder completes it.
    explicit MapAccessor(TypeRegistry& registry)
        : ContainerAccessor(registry.GetType<map_pair_type_registrar<Key, Value>>(), PointerKind::None, false) {}

    std::uint64_t GetSize(void* container) override { return Get(container).size(); }

    // An index of 0 or below is the first entry.
    void* GetElement(void* container, std::int32_t index) override {
        M& map = Get(container);
        // Past the last entry there is nothing to point at.
        if (map.empty() || (index > 0 && static_cast<std::uint64_t>(index) >= map.size()))
            ThrowIndexOutOfRange("map index out of range");
        auto it = map.begin();
        if (index > 0)
            std::advance(it, index);
        return const_cast<void*>(static_cast<const void*>(&*it));
    }

    // Releases `element` whether or not its key was new. A null element (failed AppendNew) is ignored.
    void Insert(void* container, void* element, const Type*) override {
        if (!element)
            return;
        StandaloneElement<Entry> owned(static_cast<Entry*>(element));
        Entry& entry = owned.Get();
        auto filed = Get(container).try_emplace(std::move(entry.first));
        filed.first->second = std::move(entry.second);
    }

    // The map is unchanged until Insert; null when the allocation fails.
    void* AppendNew(void*, const Type*) override { return StandaloneElement<Entry>::Create(); }

    void Erase(void* container, std::int32_t index) override {
        M& map = Get(container);
        if (index < 0 || static_cast<std::uint64_t>(index) >= map.size())
            return;
        map.erase(std::next(map.begin(), index));
    }

    // A flat map keeps its storage, a hash map its bucket array.
    void Clear(void* container) override { Get(container).clear(); }

    bool IsHashMap() const override {
        return requires { typename M::hasher; };
    }

private:
    static M& Get(void* container) { return *static_cast<M*>(container); }
};

} // namespace Vant
