#include <gtest/gtest.h>

#include "engine/vant/gui/GuiItem.h"
#include "engine/vant/gui/GuiScene.h"
#include "engine/vant/gui/definition/GuiDef.h"
#include "marrowlance/app/ResourceVolumePopup.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/resource/Resource.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/resource/ResourcePlugin.h"

namespace ResourceVolumePopupTest {

using Vant::Math::Vector2;

class PopupMaterial final : public Vant::Resource {
public:
    using Resource::Resource;
    Vant::TypeHash GetResourceTypeHash() const override { return Vant::MakeTypeHash("Material"); }
};

class PopupMaterialPlugin final : public Vant::ResourcePlugin {
public:
    PopupMaterialPlugin() : ResourcePlugin(Vant::MakeTypeHash("Material"), kFlagLoadWithoutStream) {}
    bool Parse(Vant::SeekableStream&, Vant::UtfStringView, bool) override { return true; }
};

// The popup's tree: the six items below "resource_popup". The backgrounds are groups here, so that
// they have the widths that textures give them in the game.
class ResourcePopupFixture : public ::testing::Test {
protected:
    ResourcePopupFixture() : definition(Vant::MakeShared<Vant::GuiRootGroupDef>(Vant::GetAllocatorCore(), "popup")) {
        Vant::ResourcePlugin* materials =
            manager.AddPlugin(Vant::MakeUnique<PopupMaterialPlugin>(Vant::GetAllocatorCore()));
        for (const char* name : {"gui/icons/iron_bigger", Marrowlance::kResourcePopupMissingIcon})
            materials->AddResourceWithoutPath(Vant::MakeShared<PopupMaterial>(Vant::GetAllocatorCore(), name));
        Vant::ResourceManager::SetInstance(&manager);

        auto* popup = static_cast<Vant::GuiGroupDef*>(definition->CreateDefinition("resource_popup", "group"));
        popup->CreateDefinition("resource", "text_line");
        popup->CreateDefinition("amount", "text_line");
        popup->CreateDefinition("icon", "image");
        popup->CreateDefinition("bg_left", "image");
        auto* right = static_cast<Vant::GuiGroupDef*>(popup->CreateDefinition("bg_right", "group"));
        right->m_size = Vector2(4.0f, 10.0f);
        right->m_offset = Vector2(100.0f, 3.0f);
        auto* fill = static_cast<Vant::GuiGroupDef*>(popup->CreateDefinition("bg_fill", "group"));
        fill->m_size = Vector2(16.0f, 10.0f);
        fill->m_offset = Vector2(30.0f, 0.0f);
        root = scene.CreateRootGroup(*definition, "popup");
    }
    ~ResourcePopupFixture() override { Vant::ResourceManager::SetInstance(nullptr); }

    template <class T> T& Item(const char* name) {
        auto* item = dynamic_cast<T*>(root->FindItemByPath(std::string("resource_popup.").append(name).c_str()));
        EXPECT_NE(item, nullptr) << name;
        return *item;
    }

    Vant::ResourceManager manager;
    Vant::GuiScene scene;
    Vant::SharedPtr<Vant::GuiRootGroupDef> definition;
    Vant::GuiRootGroup* root = nullptr;
};

TEST(ResourcePopupAmount, IsTheWholeAmountOrInfinity) {
    struct Case {
        float amount;
        bool infinite;
        const char* text;
    };
    for (const Case& c : {Case{199.6f, false, "200"}, Case{0.0f, false, "0"}, Case{350.4f, false, "350"},
                          Case{42.0f, true, "VARIABLE_infinity"}}) {
        EXPECT_EQ(Marrowlance::FormatResourcePopupAmount(c.infinite, c.amount), c.text) << c.amount;
    }
}

TEST_F(ResourcePopupFixture, FillsTheItemsAndStretchesTheBackgroundToTheName) {
    Marrowlance::ResourcePopupContent content{"resources/iron", "gui/icons/iron_bigger", 120.4f, false};
    // No text is measured yet: the fill is the padding less the right edge, 7 + 5 - 4.
    EXPECT_FLOAT_EQ(Marrowlance::FillResourcePopup(*root, content), 8.0f);
    EXPECT_EQ(Item<Vant::GuiTextLine>("resource").GetText(), "resources/iron");
    EXPECT_EQ(Item<Vant::GuiTextLine>("amount").GetText(), "120");
    EXPECT_EQ(Item<Vant::GuiImage>("icon").GetMaterial(), "gui/icons/iron_bigger");
    EXPECT_FLOAT_EQ(Item<Vant::GuiItem>("bg_fill").GetScale().x, 0.5f) << "8 over its width of 16";
    EXPECT_FLOAT_EQ(Item<Vant::GuiItem>("bg_fill").GetScale().y, 1.0f);
    EXPECT_FLOAT_EQ(Item<Vant::GuiItem>("bg_right").GetOffset().x, 38.0f) << "the fill's x 30 plus the fill";
    EXPECT_FLOAT_EQ(Item<Vant::GuiItem>("bg_right").GetOffset().y, 3.0f) << "its own y is kept";

    // The same values again change nothing, so nothing is laid out again.
    root->ClearRefresh();
    Marrowlance::FillResourcePopup(*root, content);
    for (const char* name : {"resource", "amount", "icon", "bg_fill", "bg_right"})
        EXPECT_TRUE(Item<Vant::GuiItem>(name).IsUpToDate()) << name;
}

TEST_F(ResourcePopupFixture, AnIconTheResourcesDoNotKnowShowsTheMissingItemIcon) {
    struct Case {
        const char* icon;
        const char* shown;
    };
    for (const Case& c :
         {Case{"gui/icons/gold_bigger", Marrowlance::kResourcePopupMissingIcon},
          Case{"", Marrowlance::kResourcePopupMissingIcon}, Case{"gui/icons/iron_bigger", "gui/icons/iron_bigger"}}) {
        Marrowlance::FillResourcePopup(*root, {"resources/x", c.icon, 1.0f, true});
        EXPECT_EQ(Item<Vant::GuiImage>("icon").GetMaterial(), c.shown) << c.icon;
        EXPECT_EQ(Item<Vant::GuiTextLine>("amount").GetText(), "VARIABLE_infinity");
    }
}

TEST(ResourcePopupFill, APopupWithoutItemsIsLeftAloneAndAWidthlessFillKeepsItsScale) {
    Vant::GuiScene scene;
    Vant::GuiRootGroupDef empty("empty");
    Vant::GuiRootGroup* root = scene.CreateRootGroup(empty, "empty");
    EXPECT_FLOAT_EQ(Marrowlance::FillResourcePopup(*root, {"n", "i", 1.0f, false}), 12.0f);

    Vant::GuiRootGroupDef images("images");
    auto* popup = static_cast<Vant::GuiGroupDef*>(images.CreateDefinition("resource_popup", "group"));
    popup->CreateDefinition("bg_fill", "image");
    Vant::GuiRootGroup* withImages = scene.CreateRootGroup(images, "images");
    Marrowlance::FillResourcePopup(*withImages, {"n", "i", 1.0f, false});
    const Vant::GuiItem* fill = withImages->FindItemByPath("resource_popup.bg_fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->GetScale().x, 1.0f) << "no width to divide by: the scale stays";
}

} // namespace ResourceVolumePopupTest
