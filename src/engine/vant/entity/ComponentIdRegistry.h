#pragma once

#include <atomic>
#include <cstdint>

#include "engine/vant/entity/ComponentMask.h"
#include "vuz/vant/base/Lock.h"
#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/reflection/TypeName.h"

namespace Vant {

// Type hash to component id for one store. Ids are dense, in the order types are first asked for;
// the registry sets no upper bound (masks stop at 256). The table is copy-on-write behind an atomic
// pointer, so lookups never lock and may run while another thread adds a type; adders take a lock
// among themselves. A small table of the hashes found lately sits in front of the bisection.
// Replaced tables are kept until the registry goes, since a reader may still be bisecting one (a few
// hundred types cost a few hundred KiB at most).
class ComponentIdRegistry {
public:
    static constexpr std::uint32_t kNoId = 0xFFFFFFFFu;

    ComponentIdRegistry() = default;
    ~ComponentIdRegistry();
    // Copies the next id and the table; for copying a store, not while the source is changing.
    ComponentIdRegistry(const ComponentIdRegistry& other);
    ComponentIdRegistry& operator=(const ComponentIdRegistry& other);

    // The id of the type, handed out on first request.
    std::uint32_t GetOrAddId(TypeHash hash) {
        const std::uint32_t known = FindId(hash);
        return known != kNoId ? known : AddId(hash);
    }
    // The id of a type already asked for; kNoId otherwise. Never adds.
    std::uint32_t FindId(TypeHash hash) const {
        const auto h = static_cast<std::uint32_t>(hash);
        const std::uint64_t slot = m_found[FoundSlot(h)].load(std::memory_order_relaxed);
        if (static_cast<std::uint32_t>(slot) == h && (slot >> 32) != 0)
            return static_cast<std::uint32_t>(slot >> 32) - 1;
        return FindInTable(h);
    }
    // The hash of the type with this id, or all bits set when no type has it. A linear scan.
    TypeHash GetTypeHash(std::uint32_t id) const;

    // The mask of the types' ids, each asked for in the order listed; a type listed twice sets one
    // bit. An id of 256 or more throws "invalid bitset position".
    template <class... T> ComponentMask MakeSignature() {
        ComponentMask signature;
        (signature.Set(GetOrAddId(TypeHashOf<T>())), ...);
        return signature;
    }

    std::uint32_t GetNextId() const { return m_nextId.load(std::memory_order_acquire); }
    std::uint32_t GetCount() const;

private:
    struct Pair {
        std::uint32_t hash;
        std::uint32_t id;
    };
    // One allocation: the header, then `count` pairs sorted by unsigned hash.
    struct Table {
        Table* retired; // the chain of replaced tables, newest first
        std::uint32_t count;
        Pair* Pairs() { return reinterpret_cast<Pair*>(this + 1); }
        const Pair* Pairs() const { return reinterpret_cast<const Pair*>(this + 1); }
    };

    static std::uint32_t FoundSlot(std::uint32_t hash) { return (hash * 2654435769u) >> (32 - kFoundBits); }
    std::uint32_t FindInTable(std::uint32_t hash) const;
    std::uint32_t AddId(TypeHash hash);
    static Table* NewTable(std::uint32_t count);
    static const Pair* LowerBound(const Table* table, std::uint32_t hash);
    void ReleaseAll();
    void CopyFrom(const ComponentIdRegistry& other);

    // Hashes found lately, one slot per hash bucket: the hash in the low half, id + 1 in the high half
    // (0: empty). An id never changes once handed out, so a slot whose hash matches is right; typed
    // lookups mostly skip the bisection.
    static constexpr std::uint32_t kFoundBits = 6;
    mutable std::atomic<std::uint64_t> m_found[1u << kFoundBits] = {};
    std::atomic<std::uint32_t> m_nextId{0};
    std::atomic<Table*> m_table{nullptr};
    Lock m_addLock;
};

} // namespace Vant
