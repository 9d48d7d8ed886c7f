#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vuz/vant/data/Database.h"
#include "vuz/vant/data/DatabasePatcher.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeWriterKvp.h"
#include "vuz/vant/data/tests/TreeCompare.h"

namespace {

using Vant::Database;
using Vant::PTree;
using Vant::Detail::DatabasePatcher;
using Vant::Math::Vector3;

TEST(DatabasePatcher, ListsTheEntriesByKindAndWritesThemBack) {
    Database db;
    db.SetString("label", "hi");
    db.SetFloat("ratio", 0.1f);
    db.SetInt("count", -4);
    db.SetVector("at", Vector3(1, 2, 3));
    db.SetString("other", "x");

    DatabasePatcher patcher(db);
    ASSERT_EQ(patcher.m_strings.size(), 2u);
    EXPECT_EQ(patcher.m_strings[1].key, "other");
    ASSERT_EQ(patcher.m_floats.size(), 1u);
    ASSERT_EQ(patcher.m_integers.size(), 1u);
    ASSERT_EQ(patcher.m_vectors.size(), 1u);

    patcher.m_integers[0].value = 7;
    patcher.m_floats.push_back({Vant::UtfString("added"), 2.5f});
    patcher.Finish();
    EXPECT_TRUE(patcher.m_floats.empty());
    EXPECT_EQ(db.GetInt("count"), 7);
    EXPECT_EQ(db.GetFloat("added"), 2.5f);
    EXPECT_EQ(db.GetCount(), 6u);
}

TEST(DatabasePatcher, TreeFormReadsBackExactly) {
    Database db;
    db.SetString("label", "two words");
    db.SetFloat("ratio", 0.1f);
    db.SetFloat("huge", std::numeric_limits<float>::max());
    db.SetInt("count", std::numeric_limits<std::int32_t>::min());
    db.SetVector("at", Vector3(1.0f / 3.0f, -2, 1e-7f));

    PTree tree;
    DatabasePatcher(db).WriteTree(tree);
    Vant::UtfString text;
    Vant::PTreeWriterKvp::Write(tree, text);
    EXPECT_EQ(VantTest::Dump(tree),
              "[Strings={[StringData={[key=label][value=two words]}]}]"
              "[Floats={[FloatData={[key=ratio][value=0.100000001]}][FloatData={[key=huge][value=3.40282347e+38]}]}]"
              "[Integers={[IntData={[key=count][value=-2147483648]}]}]"
              "[Vectors={[Vector3Data={[key=at][value={[x=0.333333343][y=-2][z=1.00000001e-07]}]}]}]")
        << text.c_str();

    Database copy;
    DatabasePatcher patcher(copy);
    EXPECT_TRUE(patcher.ReadTree(tree));
    patcher.Finish();
    // Kinds are listed together, so the order is by kind; every value is exact.
    EXPECT_EQ(copy.GetCount(), 5u);
    EXPECT_EQ(copy.GetString("label"), "two words");
    EXPECT_EQ(copy.GetFloat("ratio"), 0.1f);
    EXPECT_EQ(copy.GetFloat("huge"), std::numeric_limits<float>::max());
    EXPECT_EQ(copy.GetInt("count"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(copy.GetVector("at"), Vector3(1.0f / 3.0f, -2, 1e-7f));
}

TEST(DatabasePatcher, ReadingPatchesOnlyTheListsTheTreeHolds) {
    Database db;
    db.SetInt("kept", 1);
    db.SetFloat("replaced", 1.0f);
    PTree tree;
    PTree& floats = tree.AddChild("Floats", "");
    PTree& good = floats.AddChild("FloatData", "");
    good.AddChild("key", "replaced");
    good.AddChild("value", "2");
    PTree& bad = floats.AddChild("FloatData", "");
    bad.AddChild("key", "bad");
    bad.AddChild("value", "2x");
    PTree& noValue = floats.AddChild("FloatData", "");
    noValue.AddChild("key", "zero");
    PTree& badInt = tree.AddChild("Integers", "").AddChild("IntData", "");
    badInt.AddChild("key", "big");
    badInt.AddChild("value", "4294967296");

    DatabasePatcher patcher(db);
    EXPECT_FALSE(patcher.ReadTree(tree));
    patcher.Finish();
    EXPECT_EQ(db.ToString(), "kept : 1 \nreplaced : 2.000 \nzero : 0.000 \n");
}

} // namespace
