#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "vuz/vant/serialization/tests/TestWorld.h"

namespace SerializerWorld {

inline bool SameShape(const Shape* a, const Shape* b) {
    if (!a || !b)
        return a == b;
    if (a->GetTypeHash() != b->GetTypeHash() || a->x != b->x)
        return false;
    if (auto* circle = dynamic_cast<const Circle*>(a))
        return circle->radius == static_cast<const Circle*>(b)->radius;
    if (auto* square = dynamic_cast<const Square*>(a)) {
        auto* other = static_cast<const Square*>(b);
        return square->corners == other->corners && square->tag == other->tag;
    }
    return true;
}

template <class C> std::vector<typename C::value_type> Elements(const C& c) { return {c.begin(), c.end()}; }

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every serialized member of `actual` equals the one of `expected`.
inline void ExpectSameWorld(const World& actual, const World& expected) {
    EXPECT_EQ(actual.flag, expected.flag);
    EXPECT_EQ(actual.letter, expected.letter);
    EXPECT_EQ(actual.tiny, expected.tiny);
    EXPECT_EQ(actual.byte, expected.byte);
    EXPECT_EQ(actual.shortNumber, expected.shortNumber);
    EXPECT_EQ(actual.shortUnsigned, expected.shortUnsigned);
    EXPECT_EQ(actual.number, expected.number);
    EXPECT_EQ(actual.numberUnsigned, expected.numberUnsigned);
    EXPECT_EQ(actual.large, expected.large);
    EXPECT_EQ(actual.largeUnsigned, expected.largeUnsigned);
    EXPECT_TRUE(SameBits(actual.real, expected.real)) << actual.real << " " << expected.real;
    EXPECT_TRUE(SameBits(actual.precise, expected.precise)) << actual.precise << " " << expected.precise;
    EXPECT_EQ(actual.glyph, expected.glyph);
    EXPECT_EQ(actual.text, expected.text);
    EXPECT_EQ(actual.narrow, expected.narrow);
    EXPECT_EQ(actual.id, expected.id);
    EXPECT_EQ(actual.mood, expected.mood);
    EXPECT_EQ(actual.layer, expected.layer);
    EXPECT_EQ(actual.inner.count, expected.inner.count);
    EXPECT_EQ(actual.inner.label, expected.inner.label);
    EXPECT_EQ(actual.header.count, expected.header.count);
    EXPECT_EQ(actual.header.label, expected.header.label);

    EXPECT_EQ(Elements(actual.numbers), Elements(expected.numbers));
    EXPECT_EQ(Elements(actual.words), Elements(expected.words));
    ASSERT_EQ(actual.inners.size(), expected.inners.size());
    for (std::size_t i = 0; i < actual.inners.size(); ++i) {
        EXPECT_EQ(actual.inners[i].count, expected.inners[i].count);
        EXPECT_EQ(actual.inners[i].label, expected.inners[i].label);
    }
    ASSERT_EQ(actual.queue.size(), expected.queue.size());
    for (std::size_t i = 0; i < actual.queue.size(); ++i)
        EXPECT_TRUE(SameBits(actual.queue[i], expected.queue[i]));
    EXPECT_EQ(Elements(actual.list), Elements(expected.list));
    EXPECT_EQ(Elements(actual.ordered), Elements(expected.ordered));
    EXPECT_EQ(Elements(actual.flat), Elements(expected.flat));
    EXPECT_TRUE(actual.hashed == expected.hashed);
    ASSERT_EQ(actual.nested.size(), expected.nested.size());
    for (std::size_t i = 0; i < actual.nested.size(); ++i)
        EXPECT_EQ(Elements(actual.nested[i]), Elements(expected.nested[i]));

    EXPECT_EQ(Elements(actual.byName), Elements(expected.byName));
    EXPECT_EQ(Elements(actual.byId), Elements(expected.byId));
    ASSERT_EQ(actual.shapeByName.size(), expected.shapeByName.size());
    for (const auto& entry : expected.shapeByName) {
        auto found = actual.shapeByName.find(entry.first);
        ASSERT_NE(found, actual.shapeByName.end()) << entry.first.c_str();
        EXPECT_TRUE(SameShape(found->second.get(), entry.second.get())) << entry.first.c_str();
    }
    EXPECT_TRUE(actual.maybe == expected.maybe);
    EXPECT_EQ(actual.maybeInner.has_value(), expected.maybeInner.has_value());
    if (actual.maybeInner && expected.maybeInner) {
        EXPECT_EQ(actual.maybeInner->count, expected.maybeInner->count);
        EXPECT_EQ(actual.maybeInner->label, expected.maybeInner->label);
    }
    ASSERT_EQ(actual.choices.size(), expected.choices.size());
    for (std::size_t i = 0; i <= actual.choices.size(); ++i) {
        const auto& a = i < actual.choices.size() ? actual.choices[i] : actual.choice;
        const auto& b = i < expected.choices.size() ? expected.choices[i] : expected.choice;
        ASSERT_EQ(a.GetIndex(), b.GetIndex()) << "choice " << i;
        if (const int* number = b.GetIf<int>()) {
            EXPECT_EQ(*a.GetIf<int>(), *number);
        }
        if (const Vant::UtfString* text = b.GetIf<Vant::UtfString>()) {
            EXPECT_EQ(*a.GetIf<Vant::UtfString>(), *text);
        }
        if (const Inner* inner = b.GetIf<Inner>()) {
            EXPECT_EQ(a.GetIf<Inner>()->count, inner->count);
            EXPECT_EQ(a.GetIf<Inner>()->label, inner->label);
        }
    }

    EXPECT_TRUE(SameShape(actual.shared.get(), expected.shared.get()));
    EXPECT_TRUE(SameShape(actual.unique.get(), expected.unique.get()));
    EXPECT_TRUE(SameShape(actual.raw, expected.raw));
    EXPECT_TRUE(SameShape(actual.none.get(), expected.none.get()));
    ASSERT_EQ(actual.shapes.size(), expected.shapes.size());
    for (std::size_t i = 0; i < actual.shapes.size(); ++i)
        EXPECT_TRUE(SameShape(actual.shapes[i].get(), expected.shapes[i].get())) << "shape " << i;
    ASSERT_EQ(actual.owned.size(), expected.owned.size());
    for (std::size_t i = 0; i < actual.owned.size(); ++i)
        EXPECT_TRUE(SameShape(actual.owned[i].get(), expected.owned[i].get())) << "owned " << i;

    EXPECT_EQ(Elements(actual.bytes), Elements(expected.bytes));
    ASSERT_EQ(actual.blocks.size(), expected.blocks.size());
    for (std::size_t i = 0; i < actual.blocks.size(); ++i)
        EXPECT_EQ(Elements(actual.blocks[i]), Elements(expected.blocks[i]));
    EXPECT_EQ(actual.cell, expected.cell);
    EXPECT_EQ(actual.material, expected.material);
    EXPECT_EQ(Elements(actual.materials), Elements(expected.materials));
    EXPECT_EQ(actual.rng.GetStateHigh(), expected.rng.GetStateHigh());
    EXPECT_EQ(actual.rng.GetStateLow(), expected.rng.GetStateLow());
    EXPECT_EQ(Elements(actual.keywords), Elements(expected.keywords));
    EXPECT_EQ(actual.database.ToString(), expected.database.ToString());
}

} // namespace SerializerWorld
