#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string>

#include <pugixml.hpp>

#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReflection.h"
#include "vuz/vant/data/tests/TreeCompare.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace {

using Vant::MakeTypeHash;
using Vant::PTree;
using Vant::Type;
using Vant::TypeRegistry;
using VantTest::Dump;

PTree SampleTree() {
    PTree tree;
    tree.SetValue("root value");
    PTree& video = tree.AddChild("video", "");
    video.SetAttribute("mode", "full");
    video.SetValue("width", "1920");
    tree.AddChild("video", "second");
    return tree;
}

TEST(PTreeReflection, QueuedForStartUpUnderItsName) {
    bool queued = false;
    for (const Vant::TypeRegistrar::Entry& entry : Vant::TypeRegistrar::GetInstance()->GetEntries())
        if (entry.hash == MakeTypeHash("PTree"))
            queued = entry.function == &Vant::RegisterPTreeType;
    EXPECT_TRUE(queued);
}

TEST(PTreeReflection, RecordFoundByHashAndNameWithItsMembers) {
    TypeRegistry registry;
    Vant::RegisterPTreeType(registry);
    Type* type = registry.FindType(MakeTypeHash("PTree"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(registry.FindTypeByName("PTree"), type);
    EXPECT_STREQ(type->GetName(), "PTree");
    EXPECT_EQ(type->GetSize(), sizeof(PTree));
    EXPECT_EQ(type->GetAlignment(), alignof(PTree));
    EXPECT_TRUE(type->IsComposite());
    EXPECT_TRUE(type->HasFlags(Vant::TypeFlags::HasFields));
    EXPECT_TRUE(type->HasTraits(Vant::TraitBits::DefaultConstructible));

    // Each field reaches its member of a real tree.
    PTree tree = SampleTree();
    struct Expected {
        const char* name;
        const char* typeName;
        const void* member;
    };
    const Expected expected[] = {{"children", "List_Pair_StringPTree", &tree.GetChildren()},
                                 {"attributes", "Map_StringString", &tree.GetAttributes()},
                                 {"value", "String", &tree.GetValue()}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const Vant::Field* field = type->FindField(e.name);
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->GetType(), nullptr);
        EXPECT_STREQ(field->GetType()->GetName(), e.typeName);
        EXPECT_EQ(registry.FindTypeByName(e.typeName), field->GetType());
        EXPECT_EQ(field->GetValuePtr(static_cast<const void*>(&tree)), e.member);
    }
    EXPECT_EQ(type->GetFields().size(), 3u);

    // A second run reuses the record and its fields.
    Vant::RegisterPTreeType(registry);
    EXPECT_EQ(registry.FindType(MakeTypeHash("PTree")), type);
    EXPECT_EQ(type->GetFields().size(), 3u);
}

TEST(PTreeReflection, LifecycleThroughTheRecord) {
    TypeRegistry registry;
    Vant::RegisterPTreeType(registry);
    const Type& type = *registry.FindTypeByName("PTree");
    alignas(PTree) unsigned char a[sizeof(PTree)];
    alignas(PTree) unsigned char b[sizeof(PTree)];
    alignas(PTree) unsigned char c[sizeof(PTree)];

    type.Construct(a);
    PTree& built = *std::launder(reinterpret_cast<PTree*>(a));
    EXPECT_TRUE(built.GetValue().empty());
    EXPECT_FALSE(built.HasChildren());
    built = SampleTree();
    const std::string sample = Dump(built);

    // The copy is deep: changing the source leaves it alone.
    type.CopyConstruct(b, a);
    PTree& copy = *std::launder(reinterpret_cast<PTree*>(b));
    built.GetOrAddChild("video").SetAttribute("mode", "window");
    built.GetOrAddChild("video/width").SetValue("800");
    EXPECT_EQ(Dump(copy), sample);
    EXPECT_EQ(copy.GetValue(), "root value");

    type.MoveConstruct(c, b);
    PTree& moved = *std::launder(reinterpret_cast<PTree*>(c));
    EXPECT_EQ(Dump(moved), sample);

    // Under the sanitizer a destroy that leaves the children behind shows as a leak.
    type.Destroy(a);
    type.Destroy(b);
    type.Destroy(c);
}

TEST(PTreeReflection, FromXmlNodeAppendsTheElement) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<settings mode=\"full\"><width>1920</width><width>800</width></settings>"));
    PTree tree;
    tree.SetValue("kept");
    EXPECT_TRUE(tree.FromXmlNode(document.document_element()));
    EXPECT_EQ(Dump(tree), "[settings={@mode=full[width=1920][width=800]}]");
    EXPECT_EQ(tree.GetValue(), "kept");
}

} // namespace
