#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "vuz/vant/reflection/ContainerAccessor.h"

// Checks of ElementCursor that only need an accessor and containers, shared by the accessor tests.
namespace CursorChecks {

// Index orders a caller may use: forwards, backwards, repeated, far jumps at both ends, and a
// scrambled permutation.
inline std::vector<std::vector<std::int32_t>> IndexOrders(std::int32_t size) {
    std::vector<std::int32_t> forwards, backwards, repeated, jumps, scrambled;
    for (std::int32_t i = 0; i < size; ++i) {
        forwards.push_back(i);
        backwards.push_back(size - 1 - i);
        repeated.insert(repeated.end(), {i, i, i});
        jumps.insert(jumps.end(), {i, size - 1 - i});
        // 7 shares no factor with the sizes used.
        scrambled.push_back(static_cast<std::int32_t>((i * 7 + 3) % size));
    }
    return {forwards, backwards, repeated, jumps, scrambled, forwards};
}

// Every order of indexes through one cursor gives what GetElement gives.
inline void ExpectSameAsGetElement(Vant::ContainerAccessor& accessor, void* container, Vant::ElementCursor& cursor) {
    const auto size = static_cast<std::int32_t>(accessor.GetSize(container));
    for (const std::vector<std::int32_t>& order : IndexOrders(size)) {
        for (std::size_t step = 0; step < order.size(); ++step) {
            const std::int32_t index = order[step];
            ASSERT_EQ(cursor.Get(accessor, container, index), accessor.GetElement(container, index))
                << "index " << index << " at step " << step << " of " << size;
        }
    }
}

// A run from any index holds the elements GetElement gives for the indexes it covers, and no more
// than the container has.
inline void ExpectRunsMatchGetElement(Vant::ContainerAccessor& accessor, void* container) {
    Vant::ElementCursor cursor;
    const auto size = static_cast<std::int32_t>(accessor.GetSize(container));
    for (const std::vector<std::int32_t>& order : IndexOrders(size)) {
        for (const std::int32_t index : order) {
            const Vant::ElementCursor::Run run = cursor.GetRun(accessor, container, index);
            ASSERT_GE(run.count, 1u);
            ASSERT_LE(static_cast<std::uint64_t>(index) + run.count, static_cast<std::uint64_t>(size));
            for (std::uint64_t k = 0; k < run.count; ++k)
                ASSERT_EQ(static_cast<void*>(run.first + k * run.stride),
                          accessor.GetElement(container, index + static_cast<std::int32_t>(k)))
                    << "run from " << index << ", element " << k;
        }
    }
}

// `a` and `b` hold the same kind with at least six elements each. One cursor walks them in turn
// and through changes made by the accessor: erasing behind and ahead of it, appending, clearing.
inline void ExpectCursorFollowsChanges(Vant::ContainerAccessor& accessor, void* a, void* b) {
    Vant::ElementCursor cursor;
    ExpectSameAsGetElement(accessor, a, cursor);
    ExpectRunsMatchGetElement(accessor, a);
    const auto size = static_cast<std::int32_t>(accessor.GetSize(a));
    const auto common = static_cast<std::int32_t>(std::min(accessor.GetSize(a), accessor.GetSize(b)));
    for (std::int32_t i = 0; i < common; ++i) {
        ASSERT_EQ(cursor.Get(accessor, a, i), accessor.GetElement(a, i));
        ASSERT_EQ(cursor.Get(accessor, b, i), accessor.GetElement(b, i));
    }

    const std::int32_t middle = size / 2;
    for (std::int32_t erased : {middle - 1, middle + 1}) {
        ASSERT_EQ(cursor.Get(accessor, a, middle), accessor.GetElement(a, middle));
        accessor.Erase(a, erased);
        for (std::int32_t i : {middle, middle - 1, 0, middle + 1})
            EXPECT_EQ(cursor.Get(accessor, a, i), accessor.GetElement(a, i)) << "after erasing " << erased;
    }

    // Past every end, so that a vector moves its elements.
    const std::int32_t last = static_cast<std::int32_t>(accessor.GetSize(a)) - 1;
    ASSERT_EQ(cursor.Get(accessor, a, last), accessor.GetElement(a, last));
    for (int added = 0; added < 40; ++added)
        accessor.Insert(a, accessor.AppendNew(a, accessor.GetElementType(a)), accessor.GetElementType(a));
    ExpectSameAsGetElement(accessor, a, cursor);

    ASSERT_EQ(cursor.Get(accessor, b, 1), accessor.GetElement(b, 1));
    accessor.Clear(b);
    accessor.Insert(b, accessor.AppendNew(b, accessor.GetElementType(b)), accessor.GetElementType(b));
    EXPECT_EQ(cursor.Get(accessor, b, 0), accessor.GetElement(b, 0));
}

} // namespace CursorChecks
