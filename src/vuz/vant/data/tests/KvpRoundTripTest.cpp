#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/NativeFilePosix.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderKvp.h"
#include "vuz/vant/data/PTreeWriterKvp.h"
#include "vuz/vant/data/tests/KvpTestSupport.h"
#include "vuz/vant/data/tests/TreeCompare.h"

namespace {

using Vant::PTree;
using Vant::UtfString;
using Reader = Vant::PTreeReaderKvp<PTree>;
using VantTest::Dump;
using VantTest::MakeStream;
using VantTest::SameTree;

constexpr std::uint32_t kReadAll = Reader::kComments | Reader::kWholeStream;

PTree ReadText(const std::string& text, bool* ok = nullptr) {
    auto stream = MakeStream(text);
    PTree tree;
    Reader reader(kReadAll);
    bool result = reader.Read(stream, tree);
    if (ok)
        *ok = result;
    return tree;
}

std::string WriteText(const PTree& tree, bool* ok = nullptr) {
    UtfString text;
    bool result = Vant::PTreeWriterKvp::Write(tree, text);
    if (ok)
        *ok = result;
    return std::string(text.data(), text.size());
}

TEST(PTreeKvp, FixturesRoundTripThroughTheWriter) {
    struct Fixture {
        const char* name;
        std::string text;
        std::string tree;
    };
    const Fixture fixtures[] = {
        {"nesting", "a 1\nb\n{\n c { d 2 }\n e\n}\n", "[a=1][b={[c={[d=2]}][e=]}]"},
        {"multi-word values", "connect A  out\tB in\n", "[connect=A  out\tB in]"},
        {"quoting", "\"a key\" \" padded \"\n\"\" empty\n\"{\" \"}\"\nk \"\\\"q\"",
         "[a key= padded ][=empty][{=}][k=\"q]"},
        {"escapes", "path \"C:\\\\dir\\\\\" \nraw C:\\dir\\\n", "[path=C:\\dir\\][raw=C:\\dir\\]"},
        {"line breaks in values", "k \"one\ntwo\r\nthree\"", "[k=one\ntwo\r\nthree]"},
        {"comments", "// head\na 1 // tail\nurl \"http://x\"\n", "[a=1][url=http://x]"},
        {"conditions", "#if win\nw 1\n#else\nw 0\n#endif\n#if !pc\nx 1\n#endif\n", "[w=1]"},
        {"directive-like keys", "\"#if\" win\n#ifx 1\n", "[#if=win][#ifx=1]"},
        {"repeated keys", "k 1\nk 2\nk { k 3 }", "[k=1][k=2][k={[k=3]}]"},
        {"blueprint",
         "EntityBlueprint base\n{\n\tname "
         "\"player/player\"\n\tchildren\n\t{\n\t\tEntityBlueprint\n\t\t{\n\t\t}\n\t}\n}\n",
         "[EntityBlueprint=base{[name=player/player][children={[EntityBlueprint=]}]}]"},
    };
    for (const Fixture& f : fixtures) {
        bool ok = false;
        PTree tree = ReadText(f.text, &ok);
        EXPECT_TRUE(ok) << f.name;
        EXPECT_EQ(Dump(tree), f.tree) << f.name;

        std::string written = WriteText(tree, &ok);
        EXPECT_TRUE(ok) << f.name;
        PTree again = ReadText(written, &ok);
        EXPECT_TRUE(ok) << f.name << "\n" << written;
        EXPECT_TRUE(SameTree(tree, again)) << f.name << "\n" << written << "\n" << Dump(again);
        EXPECT_EQ(WriteText(again), written) << f.name;
    }
}

TEST(PTreeKvp, WriterLayout) {
    PTree tree;
    tree.AddChild("a", "1");
    PTree& b = tree.AddChild("b", "x y");
    b.AddChild("c", "");
    b.AddChild("d", " lead").AddChild("e", "{");
    tree.AddChild("", "//");
    EXPECT_EQ(WriteText(tree), "a 1\nb x y\n{\n\tc\n\td \" lead\"\n\t{\n\t\te \"{\"\n\t}\n}\n\"\" \"//\"\n");
}

// Random trees over the bytes that need care: every one must read back as written.
TEST(PTreeKvp, RandomTreesRoundTrip) {
    std::mt19937 random(99);
    const char alphabet[] = "ab #/\\\"{}\t\r\n\0x\xEF\xBB\xBF";
    auto word = [&] {
        std::string text(random() % 6, ' ');
        for (char& c : text)
            c = alphabet[random() % (sizeof(alphabet) - 1)];
        return UtfString(text.data(), text.size());
    };
    for (int round = 0; round < 300; ++round) {
        PTree tree;
        Vant::Vector<PTree*> nodes{&tree};
        for (int i = 0, count = 1 + static_cast<int>(random() % 25); i < count; ++i) {
            PTree* parent = nodes[random() % nodes.size()];
            nodes.push_back(&parent->AddChild(word(), word()));
        }
        std::string written = WriteText(tree);
        bool ok = false;
        PTree again = ReadText(written, &ok);
        ASSERT_TRUE(ok) << written;
        ASSERT_TRUE(SameTree(tree, again)) << Dump(tree) << "\n" << written << "\n" << Dump(again);
    }
}

TEST(PTreeKvp, WhatTheSyntaxCannotCarryIsReported) {
    PTree tree;
    tree.AddChild("a", "1").SetAttribute("id", "7");
    tree.AddChild("b", "2");
    bool ok = true;
    EXPECT_EQ(WriteText(tree, &ok), "a 1\nb 2\n");
    EXPECT_FALSE(ok);

    PTree valued("root value");
    valued.AddChild("a", "1");
    EXPECT_EQ(WriteText(valued, &ok), "a 1\n");
    EXPECT_FALSE(ok);
}

TEST(PTreeKvp, ReadsAppendAndKeepWhatAnErrorLeaves) {
    PTree tree;
    tree.AddChild("existing", "0");
    Reader reader(tree, kReadAll);
    auto stream = MakeStream("a {\n b 1\n");
    EXPECT_FALSE(reader.Read(stream));
    EXPECT_EQ(Dump(tree), "[existing=0][a={[b=1]}]");
    ASSERT_EQ(reader.GetErrors().size(), 1u);
    EXPECT_EQ(reader.GetErrors()[0].text, "Syntax error: missing '}'");
    EXPECT_EQ(reader.GetErrors()[0].line, 1u);

    Reader unbound;
    EXPECT_FALSE(unbound.Read(stream));
}

TEST(PTreeKvp, FileReadBlockByBlockLeavesTheFileAfterEachBlock) {
    std::string dir = std::getenv("VANT_TEST_TMP") ? std::getenv("VANT_TEST_TMP") : "/tmp";
    // One file per process: test runs of several trees may share the folder.
    std::string path = dir + "/kvp_blocks_" + std::to_string(getpid()) + ".ent";
    std::string text;
    for (int i = 0; i < 300; ++i)
        text +=
            "EntityBlueprint\n{\n\tname \"unit_" + std::to_string(i) + "\" // a unit\n\tHealthDesc { max 100 }\n}\n";
    {
        Vant::NativeFilePosix file;
        ASSERT_EQ(file.Open(path.c_str(), 2), 1);
        file.Write(text.data(), static_cast<std::int64_t>(text.size()));
    }
    Vant::NativeFilePosix file;
    ASSERT_EQ(file.Open(path.c_str(), 1), 1);
    Reader reader(Reader::kComments);
    int blocks = 0;
    for (int calls = 0; file.Tell() < file.GetSize() && calls < 1000; ++calls) {
        PTree tree;
        EXPECT_TRUE(reader.Read(file, tree));
        if (tree.HasChildren()) {
            EXPECT_EQ(tree.GetChild("EntityBlueprint/name").GetValue(),
                      UtfString(("unit_" + std::to_string(blocks)).c_str()));
            ++blocks;
        }
    }
    EXPECT_EQ(blocks, 300);
    EXPECT_EQ(file.Tell(), file.GetSize());
    file.Close();
    std::remove(path.c_str());
}

} // namespace
