#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/vant/entity/EcsChunkVisitor.h"
#include "engine/vant/entity/World.h"

namespace Vant {

// The filter types of a changed-only query: a chunk is visited when one of them was written in it
// after the query's version.
template <class... F> struct EcsFilter {
    static_assert(sizeof...(F) >= 1 && sizeof...(F) <= 2, "one or two filter types");
};

namespace Detail {

template <class T> constexpr std::uint32_t QueryElementSize() {
    return std::is_empty_v<std::remove_const_t<T>> ? 0u : static_cast<std::uint32_t>(sizeof(T));
}

template <class T> T& QueryElement(unsigned char* base, std::uint32_t row) {
    if constexpr (std::is_empty_v<std::remove_const_t<T>>)
        return *reinterpret_cast<T*>(base);
    else
        return reinterpret_cast<T*>(base)[row];
}

// A query's types: a const type is read, any other written (its column is stamped).
template <class... T> struct QueryTypes {
    static_assert(sizeof...(T) >= 1 && sizeof...(T) <= EcsChunkVisitorState::kMaxColumns, "1 to 5 types");
    static constexpr std::size_t kCount = sizeof...(T);

    static constexpr std::uint32_t WrittenColumns() {
        std::uint32_t bits = 0;
        std::uint32_t i = 0;
        ((bits |= (std::is_const_v<T> ? 0u : 1u) << i++), ...);
        return bits;
    }

    // Rows of one chunk, last first; the per-entity function is inlined here, not called per row.
    template <class Fn, std::size_t... I>
    static void Rows(Fn& fn, const Entity* entities, std::uint32_t rowCount, unsigned char* const* columns,
                     std::index_sequence<I...>) {
        for (std::uint32_t row = rowCount; row-- > 0;)
            fn(entities[row], QueryElement<T>(columns[I], row)...);
    }
    template <class Fn>
    static void Chunk(void* context, const Entity* entities, std::uint32_t rowCount, unsigned char* const* columns) {
        Rows(*static_cast<Fn*>(context), entities, rowCount, columns, std::index_sequence_for<T...>{});
    }

    template <class Fn>
    static void Run(Ecs& store, Fn& fn, const TypeHash* filters, std::uint32_t filterCount, std::uint32_t version) {
        static constexpr TypeHash kHashes[] = {TypeHashOf<std::remove_const_t<T>>()...};
        static constexpr std::uint32_t kSizes[] = {QueryElementSize<T>()...};
        EcsQueryDesc query;
        query.typeHashes = kHashes;
        query.elementSizes = kSizes;
        query.typeCount = static_cast<std::uint32_t>(kCount);
        query.writtenColumns = WrittenColumns();
        query.filterHashes = filters;
        query.filterCount = filterCount;
        query.filterVersion = version;
        query.chunkFunction = &Chunk<Fn>;
        query.context = &fn;
        store.RunQuery(query);
    }

    template <class Fn, std::size_t... I>
    static void Call(Fn& fn, Entity e, void* const* addresses, std::index_sequence<I...>) {
        fn(e, *static_cast<T*>(addresses[I])...);
    }
};

template <class Filter> struct QueryFilterHashes;
template <class... F> struct QueryFilterHashes<EcsFilter<F...>> {
    static constexpr TypeHash kHashes[] = {TypeHashOf<std::remove_const_t<F>>()...};
    static constexpr std::uint32_t kCount = sizeof...(F);
};

} // namespace Detail

// fn(entity, T&...) for every entity that has all the types: groups in selection order, chunks
// from the last to the first, rows from the last to the first. Written (non-const) types are stamped
// per visited chunk. fn must not add or remove components or entities.
template <class... T, class Fn> void World::ForEach(Fn&& fn) {
    Detail::QueryTypes<T...>::Run(m_store, fn, nullptr, 0, 0);
}

// The same over the chunks in which a filter type was written after `version`.
template <class Filter, class... T, class Fn> void World::ForEachChanged(std::uint32_t version, Fn&& fn) {
    using Filters = Detail::QueryFilterHashes<Filter>;
    Detail::QueryTypes<T...>::Run(m_store, fn, Filters::kHashes, Filters::kCount, version);
}

// fn(entity, T&...) for the listed entities, which the list loses one by one: the first, then the
// last, then the one before the last... An entity no longer alive, or lacking a type, is skipped;
// a written type it has is stamped all the same. The list is empty afterwards.
template <class... T, class Fn> void World::ForEachListed(Vector<Entity>& entities, Fn&& fn) {
    using Types = Detail::QueryTypes<T...>;
    static constexpr TypeHash kHashes[] = {TypeHashOf<std::remove_const_t<T>>()...};
    void* addresses[Types::kCount];
    while (!entities.empty()) {
        const Entity e = entities.front();
        entities.front() = entities.back();
        entities.pop_back();
        if (FetchComponents(e, kHashes, static_cast<std::uint32_t>(Types::kCount), Types::WrittenColumns(), addresses))
            Types::Call(fn, e, addresses, std::index_sequence_for<T...>{});
    }
}

} // namespace Vant
