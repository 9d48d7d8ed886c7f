#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include <pugixml.hpp>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderXml.h"
#include "vuz/vant/data/PTreeWriterXml.h"
#include "vuz/vant/data/tests/KvpTestSupport.h"
#include "vuz/vant/data/tests/TreeCompare.h"

namespace {

using Vant::PTree;
using VantTest::Dump;
using VantTest::MakeStream;

std::string WriteXml(const PTree& tree, bool* ok = nullptr) {
    Vant::MemoryStream out;
    bool result = Vant::PTreeWriterXml(tree, out);
    if (ok)
        *ok = result;
    return std::string(reinterpret_cast<const char*>(out.GetData()), static_cast<std::size_t>(out.GetSize()));
}

PTree ReadXml(const std::string& xml, bool* ok = nullptr) {
    auto stream = MakeStream(xml);
    PTree tree;
    bool result = Vant::PTreeReaderXml::Read(stream, tree);
    if (ok)
        *ok = result;
    return tree;
}

TEST(PTreeXml, WriterLayout) {
    PTree tree;
    PTree& settings = tree.AddChild("settings", "");
    settings.SetAttribute("zeta", "1");
    settings.SetAttribute("alpha", "a<b");
    settings.AddChild("width", "1280");
    settings.AddChild("empty", "");
    PTree& group = settings.AddChild("group", "valued");
    group.AddChild("item", " spaced ");
    tree.AddChild("second", "x&y");
    EXPECT_EQ(WriteXml(tree), "<?xml version=\"1.0\"?>\n"
                              "<settings alpha=\"a&lt;b\" zeta=\"1\">\n"
                              "\t<width>1280</width>\n"
                              "\t<empty />\n"
                              "\t<group value=\"valued\">\n"
                              "\t\t<item> spaced </item>\n"
                              "\t</group>\n"
                              "</settings>\n"
                              "<second>x&amp;y</second>\n");
}

TEST(PTreeXml, ReaderCopiesElementsAttributesAndText) {
    bool ok = false;
    PTree tree = ReadXml("<?xml version=\"1.0\"?>\n<scene name=\"s1\">\n"
                         "\t<object id=\"1\" type=\"rock\">text<![CDATA[ more]]></object>\n"
                         "\t<object id=\"2\"/>\n\t<blank>   </blank>\n<!-- note -->\n</scene>\n",
                         &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Dump(tree), "[scene={@name=s1[object=text more{@id=1@type=rock}][object={@id=2}][blank=]}]");
}

// Drops comments and processing instructions from a document that has no other use of "<!--" or "<?".
std::string WithoutComments(std::string xml) {
    for (const auto& [open, close] : {std::pair<const char*, const char*>{"<!--", "-->"}, {"<?", "?>"}}) {
        for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at))
            xml.erase(at, xml.find(close, at) + std::strlen(close) - at);
    }
    return xml;
}

TEST(PTreeXml, TextReadsTheSameWithOrWithoutCommentsAndBlankTextIsLayout) {
    struct Case {
        const char* xml;
        const char* tree;
    };
    const Case cases[] = {
        {"<a>\n  <!-- c -->\n</a>", "[a=]"},
        {"<a>\n  \n</a>", "[a=]"},
        {"<a>   </a>", "[a=]"},
        {"<a><!-- c -->text</a>", "[a=text]"},
        {"<a>text<!-- c --></a>", "[a=text]"},
        {"<a>one <!-- c -->two<!-- d --> three</a>", "[a=one two three]"},
        {"<a> x <!-- c --> </a>", "[a= x  ]"},
        {"<a>text\n  <!-- c -->\n</a>", "[a=text\n  \n]"},
        {"<a>x<?note y?>z</a>", "[a=xz]"},
        {"<a>\n  <![CDATA[ raw ]]>\n  <!-- c -->\n</a>", "[a= raw ]"},
        {"<a><!-- c --><![CDATA[  ]]></a>", "[a=  ]"},
        {"<a>x<!-- c --><![CDATA[y]]><!-- d -->z</a>", "[a=xyz]"},
        {"<a>\n  <!-- c -->\n  <b>in<!-- d -->side</b>\n  <!-- e -->\n  <c>\n  <!-- f -->\n  </c>\n</a>",
         "[a={[b=inside][c=]}]"},
        {"<a>before <b/> <!-- c --> after</a>", "[a=before   after{[b=]}]"},
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(Dump(ReadXml(c.xml, &ok)), c.tree) << c.xml;
        EXPECT_TRUE(ok) << c.xml;
        EXPECT_EQ(Dump(ReadXml(WithoutComments(c.xml))), c.tree) << WithoutComments(c.xml);
    }
}

TEST(PTreeXml, TreesRoundTripExceptAValueBesideChildren) {
    PTree tree;
    PTree& a = tree.AddChild("a", "");
    a.SetAttribute("k", "v \"q\" & <");
    a.AddChild("b", "line\nbreak\ttab");
    a.AddChild("b", "  ");
    a.AddChild("c", "").AddChild("d", "deep");
    bool ok = false;
    std::string xml = WriteXml(tree, &ok);
    EXPECT_TRUE(ok);
    PTree again = ReadXml(xml, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(VantTest::SameTree(tree, again)) << xml << "\n" << Dump(again);

    // XML reads every line end as "\n".
    PTree crlf;
    crlf.AddChild("t", "a\r\nb\rc");
    EXPECT_EQ(Dump(ReadXml(WriteXml(crlf))), "[t=a\nb\nc]");

    // A value beside children travels as the "value" attribute and reads back as one.
    PTree valued;
    valued.AddChild("n", "v").AddChild("c", "1");
    EXPECT_EQ(Dump(ReadXml(WriteXml(valued))), "[n={@value=v[c=1]}]");
}

TEST(PTreeXml, TreesXmlCannotCarryAreNotWritten) {
    const char* badKeys[] = {"", "a b", "1st", "player/player", "a{"};
    for (const char* key : badKeys) {
        PTree tree;
        tree.AddChild("fine", "1");
        tree.AddChild("fine", "").AddChild(key, "x");
        bool ok = true;
        EXPECT_EQ(WriteXml(tree, &ok), "") << key;
        EXPECT_FALSE(ok) << key;
    }
    PTree attribute;
    attribute.AddChild("a", "").SetAttribute("bad name", "1");
    PTree nul;
    nul.AddChild("a", Vant::UtfStringView("x\0y", 3));
    PTree clash;
    PTree& node = clash.AddChild("a", "v");
    node.SetAttribute("value", "w");
    node.AddChild("c", "");
    for (const PTree* tree : {&attribute, &nul, &clash}) {
        bool ok = true;
        EXPECT_EQ(WriteXml(*tree, &ok), "");
        EXPECT_FALSE(ok);
    }
}

TEST(PTreeXml, MalformedXmlLeavesTheTreeAlone) {
    const char* inputs[] = {"<a><b></a>", "<a", "", "\x01\x02junk", "<a x=1/>", "<a></a></b>"};
    for (const char* input : inputs) {
        auto stream = MakeStream(input);
        PTree tree;
        tree.AddChild("kept", "1");
        bool ok = Vant::PTreeReaderXml::Read(stream, tree);
        EXPECT_FALSE(ok) << input;
        EXPECT_EQ(Dump(tree), "[kept=1]") << input;
    }
}

TEST(PTreeXml, DeepDocumentsStayShallowInTheTree) {
    std::string xml;
    for (int i = 0; i < 100000; ++i)
        xml += "<a>";
    for (int i = 0; i < 100000; ++i)
        xml += "</a>";
    bool ok = true;
    PTree tree = ReadXml(xml, &ok);
    EXPECT_FALSE(ok);
    std::size_t depth = 0;
    std::size_t count = 0;
    for (const PTree* node = &tree; node->HasChildren(); node = &node->begin()->second)
        ++depth;
    Vant::Vector<const PTree*> pending{&tree};
    while (!pending.empty()) {
        const PTree* node = pending.back();
        pending.pop_back();
        for (const auto& entry : *node) {
            ++count;
            pending.push_back(&entry.second);
        }
    }
    EXPECT_EQ(depth, Vant::KvpParser::kMaxDepth + 1);
    EXPECT_EQ(count, 100000u);
}

} // namespace
