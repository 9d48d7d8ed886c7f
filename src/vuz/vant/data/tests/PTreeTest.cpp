#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "vuz/vant/data/PTree.h"

namespace {

using Vant::PTree;
using Vant::UtfString;

std::string Std(const UtfString& s) { return std::string(s.data(), s.size()); }

std::vector<std::string> Keys(const PTree& tree) {
    std::vector<std::string> keys;
    for (const auto& entry : tree)
        keys.push_back(Std(entry.first));
    return keys;
}

TEST(PTree, ChildrenKeepOrderAndRepeatedKeys) {
    PTree tree;
    tree.AddChild("b", "1");
    tree.AddChild("a", "2");
    PTree& second = tree.AddChild("b", "3");
    EXPECT_EQ(Keys(tree), (std::vector<std::string>{"b", "a", "b"}));
    // Look-ups take the first child of a key.
    EXPECT_EQ(Std(tree.GetString("b", "")), "1");
    // References stay valid while siblings come and go.
    tree.AddChild("c", "4");
    EXPECT_TRUE(tree.RemoveChild(Vant::UtfStringView("b")));
    EXPECT_EQ(Std(second.GetValue()), "3");
    EXPECT_EQ(Std(tree.GetString("b", "")), "3");
    EXPECT_EQ(Keys(tree), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(tree.RemoveChild(Vant::UtfStringView("zz")));
    // AddChild keeps the key literally: no path split.
    tree.AddChild("x/y", "5");
    EXPECT_FALSE(tree.HasChild("x"));
    EXPECT_EQ(Std(tree.GetChildren().back().first), "x/y");
}

TEST(PTree, PathsCreateFindAndMiss) {
    PTree tree;
    tree.SetValue("render/shadow/size", "2048");
    EXPECT_TRUE(tree.HasChild("render"));
    EXPECT_TRUE(tree.HasChild("render/shadow/size"));
    EXPECT_FALSE(tree.HasChild("render/size"));
    EXPECT_FALSE(tree.HasChild("render/shadow/size/more"));
    EXPECT_EQ(Std(tree.GetChild("render/shadow").GetString("size", "")), "2048");
    // A second SetValue replaces, it does not append.
    tree.SetValue("render/shadow/size", "4096");
    EXPECT_EQ(tree.GetChild("render/shadow").GetChildCount(), 1u);
    EXPECT_EQ(Std(tree.GetString("render/shadow/size", "")), "4096");
    // GetOrAddChild creates only what is missing.
    PTree& mode = tree.GetOrAddChild("render/mode");
    EXPECT_TRUE(mode.GetValue().empty());
    EXPECT_EQ(&tree.GetOrAddChild("render/mode"), &mode);
    EXPECT_EQ(tree.GetChildCount(), 1u);
    // An absent path gives the shared read-only tree.
    const PTree& missing = tree.GetChild("render/nothing");
    EXPECT_EQ(Std(missing.GetValue()), PTree::kMissingChildValue);
    EXPECT_FALSE(missing.HasChildren());
    EXPECT_EQ(&missing, &PTree().GetChild("other"));
    EXPECT_EQ(tree.FindChild("render/nothing"), nullptr);
    // The empty path is the node itself.
    EXPECT_EQ(tree.FindChild(""), &tree);
}

TEST(PTree, ValueReadsWithDefaults) {
    PTree tree;
    tree.SetValue("name", "vant");
    UtfString out("old");
    EXPECT_TRUE(tree.TryGetValue("name", out, "def"));
    EXPECT_EQ(Std(out), "vant");
    EXPECT_FALSE(tree.TryGetValue("none", out, "def"));
    EXPECT_EQ(Std(out), "def");
    Vant::UtfStringView view;
    EXPECT_TRUE(tree.TryGetValue("name", view, "def"));
    EXPECT_EQ(std::string(view.data(), view.size()), "vant");
    const UtfString fallback("fallback");
    EXPECT_EQ(&tree.GetValueOr("none", fallback), &fallback);
    EXPECT_EQ(Std(tree.GetValueOr("name", fallback)), "vant");
    EXPECT_EQ(Std(tree.GetString("none", "d")), "d");
}

TEST(PTree, TypedGettersReadTheTextFromItsStart) {
    struct Case {
        const char* text;
        std::int32_t asInt;
        float asFloat;
        bool asBool;
        std::uint32_t asUInt;
    };
    const Case cases[] = {
        {"42", 42, 42.0f, false, 42},
        {"1", 1, 1.0f, true, 1},
        {"-7", -7, -7.0f, false, 0},
        {"12abc", 12, 12.0f, false, 12},
        {"1.5", 1, 1.5f, true, 1},
        {"2.5e3", 2, 2500.0f, false, 2},
        {"abc", 0, 0.0f, false, 0},
        {"", 0, 0.0f, false, 0},
        {" 5", 0, 0.0f, false, 0},
        {"4294967296", 0, 4294967296.0f, false, 0},
        {"4294967295", 0, 4294967295.0f, false, 4294967295u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PTree tree;
        tree.SetValue("v", c.text);
        EXPECT_EQ(tree.GetInt("v", 99), c.asInt);
        EXPECT_EQ(tree.GetFloat("v", 99.0f), c.asFloat);
        EXPECT_EQ(tree.GetValueOr("v", 99.0f), c.asFloat);
        EXPECT_EQ(tree.GetBool("v", true), c.asBool);
        std::uint32_t u = 99;
        EXPECT_TRUE(tree.TryGetUInt("v", u, 5));
        EXPECT_EQ(u, c.asUInt);
    }
    PTree empty;
    EXPECT_EQ(empty.GetInt("v", -3), -3);
    EXPECT_EQ(empty.GetFloat("v", 0.1f), 0.1f);
    EXPECT_EQ(empty.GetValueOr("v", 2.5f), 2.5f);
    EXPECT_TRUE(empty.GetBool("v", true));
    std::uint32_t u = 0;
    EXPECT_FALSE(empty.TryGetUInt("v", u, 7));
    EXPECT_EQ(u, 7u);
}

TEST(PTree, TypedSettersRoundTrip) {
    PTree tree;
    tree.SetFloat("f", 0.1f);
    tree.SetInt("i", std::numeric_limits<std::int32_t>::min());
    tree.SetUInt("u", 4294967295u);
    tree.SetBool("b", true);
    EXPECT_EQ(Std(tree.GetString("f", "")), "0.100000001");
    EXPECT_EQ(tree.GetFloat("f", 0.0f), 0.1f);
    EXPECT_EQ(Std(tree.GetString("i", "")), "-2147483648");
    EXPECT_EQ(tree.GetInt("i", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Std(tree.GetString("u", "")), "4294967295");
    EXPECT_EQ(Std(tree.GetString("b", "")), "1");

    // Put and Get: an absent key or a text that is no such number leaves the value.
    tree.Put("port", std::uint16_t(65535));
    tree.Put("count", std::int32_t(-12));
    tree.Put("title", "hello");
    tree.SetValue("big", "70000");
    std::uint16_t port = 0;
    std::int32_t count = 0;
    UtfString title;
    EXPECT_TRUE(tree.Get("port", port));
    EXPECT_EQ(port, 65535);
    EXPECT_TRUE(tree.Get("count", count));
    EXPECT_EQ(count, -12);
    EXPECT_TRUE(tree.Get("title", title));
    EXPECT_EQ(Std(title), "hello");
    std::uint16_t keep = 3;
    EXPECT_FALSE(tree.Get("big", keep));
    EXPECT_FALSE(tree.Get("absent", keep));
    EXPECT_FALSE(tree.Get("title", count));
    EXPECT_EQ(keep, 3);
    EXPECT_EQ(count, -12);
}

TEST(PTree, Attributes) {
    PTree tree;
    EXPECT_FALSE(tree.HasAttribute("type"));
    EXPECT_EQ(Std(tree.GetAttribute("type", "none")), "none");
    EXPECT_TRUE(tree.GetAttribute("type").empty());
    tree.SetAttribute("z", "1");
    tree.SetAttribute("type", "float");
    tree.SetAttribute("a", "2");
    tree.SetAttribute("type", "vector3");
    EXPECT_TRUE(tree.HasAttribute("type"));
    EXPECT_EQ(Std(tree.GetAttribute("type")), "vector3");
    // Ordered by name.
    std::vector<std::string> names;
    for (const auto& attribute : tree.GetAttributes())
        names.push_back(Std(attribute.first));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "type", "z"}));
    EXPECT_TRUE(tree.RemoveAttribute("z"));
    EXPECT_FALSE(tree.RemoveAttribute("z"));
    // Attributes are no children.
    EXPECT_FALSE(tree.HasChild("type"));
}

TEST(PTree, CopiesAreDeep) {
    PTree source("root");
    source.SetAttribute("kind", "pass");
    PTree& params = source.GetOrAddChild("params");
    params.SetAttribute("type", "float");
    params.SetValue("scale", "2");
    params.AddChild("scale", "3");

    PTree copy(source);
    PTree assigned;
    assigned.SetValue("stale", "x");
    assigned = source;
    params.SetValue("scale", "changed");
    params.SetAttribute("type", "string");
    for (const PTree* tree : {&copy, &assigned}) {
        EXPECT_EQ(Std(tree->GetValue()), "root");
        EXPECT_EQ(Std(tree->GetAttribute("kind")), "pass");
        EXPECT_FALSE(tree->HasChild("stale"));
        const PTree& p = tree->GetChild("params");
        EXPECT_EQ(Std(p.GetAttribute("type")), "float");
        EXPECT_EQ(Keys(p), (std::vector<std::string>{"scale", "scale"}));
        EXPECT_EQ(Std(p.GetString("scale", "")), "2");
    }

    // Assigning a node's own descendant to it, and adding a node to itself, stay sound.
    PTree tree;
    tree.SetValue("a/b/c", "deep");
    tree = tree.GetChild("a");
    EXPECT_EQ(Std(tree.GetString("b/c", "")), "deep");
    tree.AddChild("self", tree);
    EXPECT_EQ(Std(tree.GetString("self/b/c", "")), "deep");
    EXPECT_FALSE(tree.HasChild("self/self"));
    PTree moved;
    moved.SetValue("x/y", "1");
    moved = std::move(*moved.FindChild("x"));
    EXPECT_EQ(Std(moved.GetString("y", "")), "1");
}

} // namespace
