#include <gtest/gtest.h>

#include <unistd.h>

#include "vuz/vant/data/Database.h"

namespace {

using Vant::Database;
using Vant::UtfString;
using Vant::Math::Vector3;

TEST(Database, TypedSettersAndGettersKeepOneEntryPerKey) {
    Database db;
    db.SetInt("count", 3);
    db.SetFloat("speed", 1.5f);
    db.SetString("name", "scout");
    db.SetVector("offset", Vector3(1, 2, 3));
    EXPECT_EQ(db.GetCount(), 4u);

    struct KindCase {
        const char* key;
        bool isInt, isFloat, isString, isVector;
    };
    const KindCase kinds[] = {
        {"count", true, false, false, false},   {"speed", false, true, false, false},
        {"name", false, false, true, false},    {"offset", false, false, false, true},
        {"absent", false, false, false, false},
    };
    for (const KindCase& c : kinds) {
        EXPECT_EQ(db.HasInt(c.key), c.isInt) << c.key;
        EXPECT_EQ(db.HasFloat(c.key), c.isFloat) << c.key;
        EXPECT_EQ(db.HasString(c.key), c.isString) << c.key;
        EXPECT_EQ(db.HasVector(c.key), c.isVector) << c.key;
    }
    EXPECT_EQ(db.GetInt("count"), 3);
    EXPECT_EQ(db.GetFloat("speed"), 1.5f);
    EXPECT_EQ(db.GetString("name"), "scout");
    EXPECT_EQ(db.GetVector("offset"), Vector3(1, 2, 3));

    // The defaults apply to a missing key and to an entry of another kind.
    EXPECT_EQ(db.GetIntOrDefault("speed", -1), -1);
    EXPECT_EQ(db.GetFloatOrDefault("count", 9.0f), 9.0f);
    EXPECT_EQ(db.GetStringOrDefault("absent", "none"), "none");
    EXPECT_EQ(db.GetStringOrDefault("name", "none"), "scout");

    // Another kind under the same key replaces the entry in place: order and count stay.
    db.SetString("count", "many");
    EXPECT_FALSE(db.HasInt("count"));
    EXPECT_EQ(db.GetString("count"), "many");
    EXPECT_EQ(db.GetCount(), 4u);
    EXPECT_EQ(db.GetKey(0), "count");
    EXPECT_EQ(db.Find(Database::HashKey("count"))->GetIndex(), Database::kString);
}

TEST(Database, KeysCollidingUnderTheHashAlias) {
    // Both texts hash to 0x5E4DAA9D: the second key reaches the first one's entry.
    ASSERT_EQ(Database::HashKey("costarring"), 0x5E4DAA9Du);
    ASSERT_EQ(Database::HashKey("liquid"), 0x5E4DAA9Du);
    Database db;
    db.SetInt("costarring", 1);
    db.SetInt("liquid", 2);
    EXPECT_EQ(db.GetCount(), 1u);
    EXPECT_EQ(db.GetInt("costarring"), 2);
    EXPECT_EQ(db.GetKey(0), "costarring");
}

TEST(Database, RemoveClearEnumerateAndCopy) {
    Database db;
    db.SetFloat("a", 1.0f);
    db.SetInt("b", 2);
    db.SetFloat("c", 3.0f);
    Database copy = db;

    EXPECT_EQ(db.GetFloatKeys(), (Vant::Vector<UtfString>{UtfString("a"), UtfString("c")}));
    EXPECT_TRUE(db.RemoveKey(Database::HashKey("b")));
    EXPECT_FALSE(db.RemoveKey(Database::HashKey("b")));
    EXPECT_EQ(db.GetCount(), 2u);
    EXPECT_EQ(db.GetKey(1), "c");
    EXPECT_EQ(db.Find(Database::HashKey("b")), nullptr);

    // The copy is independent.
    EXPECT_EQ(copy.GetInt("b"), 2);
    db.Clear();
    EXPECT_EQ(db.GetCount(), 0u);
    EXPECT_EQ(copy.GetCount(), 3u);
}

TEST(Database, MergeReplacesEntriesOfTheSameKeyAndAppendsTheRest) {
    Database target;
    target.SetInt("keep", 1);
    target.SetInt("kind", 2);
    target.SetFloat("value", 1.0f);
    Database source;
    source.SetString("kind", "text");
    source.SetFloat("value", 2.0f);
    source.SetVector("new", Vector3(0, 1, 0));

    target.MergeFrom(source);
    EXPECT_EQ(target.ToString(), "keep : 1 \nkind : text \nvalue : 2.000 \nnew : 0.000 1.000 0.000 \n");
    EXPECT_EQ(source.GetCount(), 3u);

    // Into itself: nothing changes.
    target.MergeFrom(target);
    EXPECT_EQ(target.GetCount(), 4u);
    EXPECT_EQ(target.GetString("kind"), "text");
}

TEST(Database, ScriptTablesBecomeTypedEntries) {
    Vant::Vector<Database::ScriptTableEntry> table;
    table.push_back({UtfString("on"), Database::ScriptValue(true)});
    table.push_back({UtfString("off"), Database::ScriptValue(false)});
    table.push_back({UtfString("ratio"), Database::ScriptValue(0.25)});
    table.push_back({UtfString("label"), Database::ScriptValue(UtfString("x"))});
    table.push_back({UtfString("nothing"), Database::ScriptValue()});
    Database db = Database::FromLuaTable(table);
    EXPECT_EQ(db.ToString(), "on : 1 \noff : 0 \nratio : 0.250 \nlabel : x \n");
}

// The abort writes its line to standard output; the death test reads standard error.
void ToStderr() { dup2(STDERR_FILENO, STDOUT_FILENO); }

TEST(DatabaseDeathTest, ReadingAMissingOrOtherKindOfValueEndsTheProcess) {
    Database db;
    db.SetFloat("speed", 1.0f);
    db.SetInt("count", 1);
    EXPECT_DEATH((ToStderr(), db.GetInt("speed")), "There is no int value for key: `speed`");
    EXPECT_DEATH((ToStderr(), db.GetFloat("missing")), "There is no float value for key: `missing`");
    EXPECT_DEATH((ToStderr(), db.GetString("count")), "There is no string value for key: `count`");
    EXPECT_DEATH((ToStderr(), db.GetVector("count")), "There is no vector value for key: `count`");
}

} // namespace
