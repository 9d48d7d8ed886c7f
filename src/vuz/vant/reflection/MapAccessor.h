#pragma once

#include <iterator>
#include <type_traits>
#include <utility>

#include "vuz/vant/reflection/LifecycleOps.h"
#include "vuz/vant/reflection/MapPairTypeRegistrar.h"
#include "vuz/vant/reflection/StandaloneElement.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

// The part of the map accessors that does not depend on the map type.
class MapAccessorBase : public StandaloneElementAccessor {
public:
    bool IsHashMap() const override;

protected:
    MapAccessorBase(Type* entryType, std::uint64_t entrySize, ConstructFn construct, DestroyFn destroy, bool hash)
        : StandaloneElementAccessor(entryType, entrySize, construct, destroy), m_hash(hash) {}

private:
    bool m_hash;
};

// Accessor of a map (FlatMap, Map or UnorderedMap): a sequence of key/value entries described by
// the map's entry record. AppendNew hands out a standalone entry that Insert files by key: a key
// already present keeps its place and takes the new value. Positions follow the map's iteration
// order, so on tree and hash maps GetElement walks from the first entry and GetElementAt from the
// cursor's node.
template <class M> class MapAccessor final : public MapAccessorBase {
    using Key = std::remove_const_t<typename M::key_type>;
    using Value = typename M::mapped_type;
    using Entry = typename map_pair_type_registrar<Key, Value>::Entry;

public:
    // Registers the entry record in `registry` when it is missing; the map's builder completes it.
    explicit MapAccessor(TypeRegistry& registry)
        : MapAccessorBase(
              registry.GetType<map_pair_type_registrar<Key, Value>>(), sizeof(Entry), &Lifecycle::Construct<Entry>,
              &Lifecycle::Destroy<Entry>, requires { typename M::hasher; }) {}

    std::uint64_t GetSize(void* container) override { return Get(container).size(); }

    // An index of 0 or below is the first entry.
    void* GetElement(void* container, std::int32_t index) override {
        M& map = Get(container);
        // Past the last entry there is nothing to point at.
        if (map.empty() || (index > 0 && static_cast<std::uint64_t>(index) >= map.size()))
            ThrowIndexOutOfRange("map index out of range");
        return const_cast<void*>(static_cast<const void*>(&*At(map, index > 0 ? index : 0)));
    }

    // A flat map's entries form one run; a tree or hash map keeps its node.
    void* GetElementAt(void* container, std::int32_t index, ElementCursor& cursor) override {
        M& map = Get(container);
        if (map.empty() || (index > 0 && static_cast<std::uint64_t>(index) >= map.size()))
            ThrowIndexOutOfRange("map index out of range");
        const std::int64_t at = index > 0 ? index : 0;
        if constexpr (requires { map.nth(0); }) {
            void* first = const_cast<void*>(static_cast<const void*>(&*map.begin()));
            return cursor.KeepRun(this, container, 0, map.size(), first, sizeof(*map.begin()), at);
        } else {
            return cursor.KeepNode(this, map, at, WalkToIndex<typename M::iterator>(map, cursor, this, at));
        }
    }

    // Releases `element` whether or not its key was new. A null element (failed AppendNew) is ignored.
    void Insert(void* container, void* element, const Type*) override {
        if (!element)
            return;
        Owned owned(element, GetElementDestroy());
        ElementCursor::NoteChange();
        Entry& entry = *static_cast<Entry*>(element);
        Get(container).try_emplace(std::move(entry.first)).first->second = std::move(entry.second);
    }

    void Erase(void* container, std::int32_t index) override {
        ElementCursor::NoteChange();
        M& map = Get(container);
        if (index < 0 || static_cast<std::uint64_t>(index) >= map.size())
            return;
        map.erase(At(map, index));
    }

    // A flat map keeps its storage, a hash map its bucket array.
    void Clear(void* container) override {
        ElementCursor::NoteChange();
        Get(container).clear();
    }

private:
    static M& Get(void* container) { return *static_cast<M*>(container); }

    static auto At(M& map, std::int32_t index) {
        if constexpr (requires { map.nth(0); })
            return map.nth(static_cast<typename M::size_type>(index));
        else
            return std::next(map.begin(), index);
    }
};

} // namespace Vant
