#include <gtest/gtest.h>

#include <boost/thread/executors/basic_thread_pool.hpp>
#include <boost/thread/executors/generic_executor_ref.hpp>

#include <algorithm>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/vant/gui/GuiInterpolator.h"
#include "engine/vant/gui/GuiItem.h"
#include "engine/vant/gui/GuiManager.h"
#include "engine/vant/gui/GuiScene.h"
#include "engine/vant/gui/GuiSceneState.h"
#include "engine/vant/gui/GuiSceneStateHost.h"
#include "engine/vant/gui/definition/GuiDatabase.h"
#include "engine/vant/gui/definition/GuiDef.h"
#include "engine/vant/gui/overlay/GamepadCursorGui.h"
#include "vuz/vant/base/Allocator.h"

namespace GuiCoreTest {

using Vant::Math::Vector2;

// GUI texts written compactly: "{", "}" and ";" start new lines, as the files have them.
std::string GuiText(const char* compact) {
    std::string text;
    for (const char* c = compact; *c; ++c) {
        if (*c == '{' || *c == '}')
            text += std::string("\n") + *c + "\n";
        else if (*c == ';')
            text += "\n";
        else
            text += *c;
    }
    return text;
}

const std::string kScreenText = GuiText("GUI { id gui/test_screen; width 1920; height 1080; full_screen 1; priority 20;"
                                        " layout {"
                                        "  zeta { type image; material gui/zeta }"
                                        "  Alpha { type text_line; content hello; translate 0 }"
                                        "  panel { type group; width 300; height 100;"
                                        "   title { type text_line; content panel_title }"
                                        "   icon { type image; material gui/icon; visible true } }"
                                        "  strange { type circle_thing }"
                                        "  untyped { content lost } } }");

Vant::SharedPtr<Vant::GuiRootGroupDef> ReadScreen(const std::string& text = kScreenText) {
    return Vant::ReadGuiDefinition(Vant::UtfStringView(text.data(), text.size()), "test_screen.gui");
}

TEST(GuiDefinitionFile, ReadsTheRootItsChildrenInNameOrderAndTheirKinds) {
    const auto root = ReadScreen();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetName(), "gui/test_screen");
    EXPECT_EQ(root->GetType(), "root_group");
    EXPECT_FLOAT_EQ(root->m_size.x, 1920.0f);
    EXPECT_FLOAT_EQ(root->m_size.y, 1080.0f);
    EXPECT_FLOAT_EQ(root->m_priority, 20.0f);
    EXPECT_EQ(root->m_fullScreen, 1);

    // Byte order of names, whatever the file order; a block without "type" is no child.
    std::vector<std::string> names;
    for (const auto& [name, child] : root->GetChildren())
        names.emplace_back(name.c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "panel", "strange", "zeta"}));

    struct Case {
        const char* name;
        const char* type;
    };
    for (const Case& c :
         {Case{"Alpha", "text_line"}, Case{"panel", "group"}, Case{"strange", "text_line"}, Case{"zeta", "image"}}) {
        const Vant::GuiDef* child = root->FindChild(c.name);
        ASSERT_NE(child, nullptr) << c.name;
        EXPECT_EQ(child->GetType(), c.type) << c.name;
        EXPECT_EQ(child->GetParent(), root.get()) << c.name;
    }
    const auto* alpha = static_cast<const Vant::GuiTextLineDef*>(root->FindChild("Alpha"));
    EXPECT_EQ(alpha->m_content, "hello");
    EXPECT_FALSE(alpha->m_translate);
    // A kind this build cannot show says so on screen instead of vanishing.
    EXPECT_EQ(static_cast<const Vant::GuiTextLineDef*>(root->FindChild("strange"))->m_content,
              "ERROR:invalid def type");

    const auto* panel = static_cast<const Vant::GuiGroupDef*>(root->FindChild("panel"));
    EXPECT_FLOAT_EQ(panel->m_size.x, 300.0f);
    ASSERT_NE(panel->FindChild("icon"), nullptr);
    EXPECT_FALSE(panel->FindChild("icon")->m_visible) << "\"visible\" is a number: the word reads as 0";
    EXPECT_TRUE(panel->FindChild("title")->m_visible);

    Vant::Vector<Vant::UtfString> materials;
    root->CollectMaterials(materials);
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0], "gui/icon");
    EXPECT_EQ(materials[1], "gui/zeta");
}

TEST(GuiDefinitionFile, RefusesTextsWithoutAUsableGuiBlock) {
    for (const char* text : {"", "NotGui { id x; width 1; height 1 }", "GUI { width 1; height 1 }",
                             "GUI { id x; height 1 }", "GUI { id x; width 1 }"}) {
        EXPECT_FALSE(ReadScreen(GuiText(text))) << text;
    }
    EXPECT_TRUE(ReadScreen(GuiText("GUI { id x; width 1; height 1 }")));
}

TEST(GuiDefinitionFile, ASecondChildOfTheSameNameIsRefusedAndTheFirstKept) {
    const auto root = ReadScreen(GuiText("GUI { id x; width 1; height 1;"
                                         " layout { a { type image; material first } }"
                                         " a { type image; material second } }"));
    ASSERT_TRUE(root);
    ASSERT_EQ(root->GetChildren().size(), 1u);
    EXPECT_EQ(static_cast<const Vant::GuiImageDef*>(root->FindChild("a"))->m_material, "second")
        << "children placed in the GUI block are read before the layout block";
}

TEST(GuiDatabase, FindsRegisteredDefinitionsAndKeepsTheFirstUnlessReplacing) {
    Vant::GuiDatabase database;
    EXPECT_FALSE(database.HasDefinition("gui/test_screen"));
    EXPECT_EQ(database.FindDefinition("gui/test_screen"), nullptr);
    const auto first = ReadScreen();
    const auto second = ReadScreen();
    database.RegisterDefinition(first, false);
    database.RegisterDefinition(second, false);
    EXPECT_EQ(database.GetDefinition("gui/test_screen"), first.get());
    database.RegisterDefinition(second, true);
    EXPECT_EQ(database.GetDefinition("gui/test_screen"), second.get());
}

void GetMissingDefinition() {
    Vant::GuiDatabase database;
    database.GetDefinition("gui/nowhere");
}

TEST(GuiDatabaseDeathTest, AMissingDefinitionEndsTheProcessWithItsName) {
    EXPECT_DEATH(GetMissingDefinition(), "Unable to find GUI resource: gui/nowhere");
}

class GuiTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        definition = ReadScreen();
        ASSERT_TRUE(definition);
        root = scene.CreateRootGroup(*definition, "screen");
    }

    Vant::GuiScene scene;
    Vant::SharedPtr<Vant::GuiRootGroupDef> definition;
    Vant::GuiRootGroup* root = nullptr;
};

TEST_F(GuiTreeTest, BuildsOneItemPerDefinitionOfItsKind) {
    EXPECT_EQ(root->GetName(), "screen");
    EXPECT_EQ(root->GetType(), "root_group");
    EXPECT_EQ(root->GetChildCount(), 4u);
    EXPECT_NE(dynamic_cast<Vant::GuiImage*>(root->FindItemByHash(Vant::StringHash("zeta"))), nullptr);
    auto* text = dynamic_cast<Vant::GuiTextLine*>(root->FindItemByHash(Vant::StringHash("Alpha")));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "hello");
    auto* panel = dynamic_cast<Vant::GuiGroup*>(root->FindItemByHash(Vant::StringHash("panel")));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetParent(), root);
    EXPECT_EQ(panel->GetScene(), &scene);
    EXPECT_EQ(panel->FindItemByPath("title")->GetFullName(), "screen.panel.title");
    EXPECT_FALSE(panel->FindItemByPath("icon")->IsVisible());
}

TEST_F(GuiTreeTest, PathsResolveChildByChildAndHashesFindDirectChildrenOnly) {
    struct Case {
        const char* path;
        const char* found;
    };
    const Case cases[] = {
        {"panel", "panel"},
        {"panel.title", "title"},
        {"panel.missing", nullptr},
        {"zeta.anything", nullptr} /* zeta is no group */,
        {"", nullptr},
        {"title", nullptr} /* not a direct child */,
    };
    for (const Case& c : cases) {
        Vant::GuiItem* item = root->FindItemByPath(c.path);
        if (!c.found) {
            EXPECT_EQ(item, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.path;
        EXPECT_EQ(item->GetName(), c.found) << c.path;
    }
    EXPECT_EQ(root->FindItemByHash(Vant::StringHash("title")), nullptr);

    int calls = 0;
    EXPECT_TRUE(root->ApplyToItem("panel.icon", [&calls](Vant::GuiItem& item) {
        ++calls;
        EXPECT_EQ(item.GetName(), "icon");
    }));
    EXPECT_FALSE(root->ApplyToItem("panel.nothing", [&calls](Vant::GuiItem&) { ++calls; }));
    EXPECT_EQ(calls, 1);
}

TEST_F(GuiTreeTest, VisitsEveryItemOfANameAndEveryItemOfTheTree) {
    // A second "title" in another group: both bear the name.
    Vant::GuiTextLineDef title("title");
    root->CreateChild(title);
    std::vector<std::string> visited;
    root->VisitByNameHash(Vant::StringHash("title"),
                          [&visited](Vant::GuiItem& item) { visited.emplace_back(item.GetFullName().c_str()); });
    std::sort(visited.begin(), visited.end());
    EXPECT_EQ(visited, (std::vector<std::string>{"screen.panel.title", "screen.title"}));

    int count = 0;
    root->Visit([&count](Vant::GuiItem&) { ++count; });
    EXPECT_EQ(count, 1 + 5 + 2) << "the root, its five children and the panel's two";
    EXPECT_EQ(root->CreateChild(title), nullptr) << "a name taken in the group is refused";
}

TEST_F(GuiTreeTest, OnlyRealChangesMarkAnItemForResubmission) {
    auto* text = static_cast<Vant::GuiTextLine*>(root->FindItemByPath("Alpha"));
    scene.SetScreenSize(Vector2(1920.0f, 1080.0f));
    const float tiny = Vant::GuiItem::kChangeThreshold / 2.0f;
    struct Case {
        const char* what;
        std::function<void()> change;
        bool changed;
    };
    const Case cases[] = {
        {"same text", [&] { text->SetText("hello"); }, false},
        {"new text", [&] { text->SetText("world"); }, true},
        {"offset within the threshold", [&] { text->SetOffset(Vector2(tiny, 0.0f)); }, false},
        {"offset beyond it", [&] { text->SetOffset(Vector2(0.0f, 1.0f)); }, true},
        {"scale within the threshold", [&] { text->SetScale(Vector2(1.0f + tiny, 1.0f)); }, false},
        {"scale beyond it", [&] { text->SetScale(Vector2(2.0f, 1.0f)); }, true},
        {"same visibility", [&] { text->SetVisible(true); }, false},
        {"hidden", [&] { text->SetVisible(false); }, true},
    };
    for (const Case& c : cases) {
        root->ClearRefresh();
        ASSERT_TRUE(text->IsUpToDate());
        c.change();
        EXPECT_EQ(!text->IsUpToDate(), c.changed) << c.what;
    }
}

TEST_F(GuiTreeTest, AnImageRefusesAMaterialTheResourcesDoNotKnow) {
    auto* image = static_cast<Vant::GuiImage*>(root->FindItemByPath("zeta"));
    root->ClearRefresh();
    EXPECT_TRUE(image->SetMaterial("gui/zeta")) << "the material it shows is valid";
    EXPECT_FALSE(image->SetMaterial("gui/unknown"));
    EXPECT_EQ(image->GetMaterial(), "gui/zeta");
    EXPECT_TRUE(image->IsUpToDate());
}

TEST(GuiScene, DrawsRootGroupsByPriorityThenCreationOrder) {
    Vant::GuiScene scene;
    scene.CreateRootGroup("b20", Vector2(10.0f, 10.0f), 20.0f);
    scene.CreateRootGroup("a10", Vector2(10.0f, 10.0f), 10.0f);
    Vant::GuiRootGroup* second20 = scene.CreateRootGroup("c20", Vector2(10.0f, 10.0f), 20.0f);
    // A priority changed later counts only from the next creation on.
    second20->m_priority = 0.0f;
    std::vector<std::string> order;
    for (const Vant::GuiRootGroup* root : scene.GetRoots())
        order.emplace_back(root->GetName().c_str());
    EXPECT_EQ(order, (std::vector<std::string>{"a10", "b20", "c20"}));

    scene.CreateRootGroup("d30", Vector2(10.0f, 10.0f), 30.0f);
    EXPECT_EQ(scene.GetRoots().front(), second20);

    scene.RemoveRootInstance(Vant::StringHash("b20"));
    EXPECT_FALSE(scene.HasRootInstance("b20"));
    EXPECT_EQ(scene.GetRoots().size(), 3u);
    scene.RemoveRootInstance(Vant::StringHash("b20"));
    EXPECT_EQ(scene.GetRoots().size(), 3u) << "removing a missing root changes nothing";
}

TEST(GuiScene, TheFirstScreenSizeMakesTheTooltipLayerOnce) {
    Vant::GuiScene scene;
    scene.CreateRootGroup("screen", Vector2(10.0f, 10.0f), 100.0f);
    scene.SetScreenSize(Vector2(1280.0f, 720.0f));
    scene.SetScreenSize(Vector2(1920.0f, 1080.0f));
    EXPECT_FLOAT_EQ(scene.GetScreenSize().x, 1920.0f);
    ASSERT_EQ(scene.GetRoots().size(), 2u);
    const Vant::GuiRootGroup* tooltips = scene.GetRoots().back();
    EXPECT_EQ(tooltips, scene.FindRootGroup(Vant::GuiScene::kTooltipRootName));
    EXPECT_FLOAT_EQ(tooltips->m_priority, 3000.0f);
    EXPECT_EQ(tooltips->m_fullScreen, Vant::GuiRootGroup::kFitInside);
    EXPECT_FALSE(tooltips->IsHitboxVisible());
}

TEST(GuiScene, AFramePublishesTheViewAndTheVisibleRootsInDrawOrder) {
    Vant::GuiScene scene;
    Vant::GuiRootGroup* back = scene.CreateRootGroup("back", Vector2(10.0f, 10.0f), 1.0f);
    Vant::GuiRootGroup* hidden = scene.CreateRootGroup("hidden", Vector2(10.0f, 10.0f), 2.0f);
    hidden->SetVisible(false);
    scene.SetScreenSize(Vector2(800.0f, 600.0f));
    Vant::GuiSceneState state(Vant::GetAllocatorCore(), 0);
    state.AddRoot(Vant::StringHash("stale"));
    scene.Update(0.01f, state, true);
    EXPECT_FLOAT_EQ(state.GetScreenSize().y, 600.0f);
    ASSERT_EQ(state.GetRoots().size(), 2u);
    EXPECT_EQ(state.GetRoots()[0], Vant::StringHash("back"));
    EXPECT_EQ(state.GetRoots()[1], Vant::StringHash(Vant::GuiScene::kTooltipRootName));
    EXPECT_TRUE(back->IsUpToDate()) << "a submitted root is up to date until it changes";
    // Without reset the scene adds to a frame another scene started.
    scene.Update(0.01f, state, false);
    EXPECT_EQ(state.GetRoots().size(), 4u);

    scene.OnInputDeviceChanged(1);
    EXPECT_TRUE(scene.IsPadNavigation());
    scene.OnInputDeviceChanged(2);
    EXPECT_FALSE(scene.IsPadNavigation());
}

void CreateTwoRootsOfOneName() {
    Vant::GuiScene scene;
    scene.CreateRootGroup("twice", Vector2(1.0f, 1.0f), 0.0f);
    scene.CreateRootGroup("twice", Vector2(1.0f, 1.0f), 0.0f);
}

void GetMissingRoot() {
    Vant::GuiScene scene;
    scene.GetRootInstance("nowhere");
}

TEST(GuiSceneDeathTest, ANameInUseAndAMissingRootEndTheProcess) {
    // The name goes to the log first; the abort names the scene.
    EXPECT_DEATH(CreateTwoRootsOfOneName(), "\\[Error\\] false\n.*at engine/vant/gui/GuiScene");
    EXPECT_DEATH(GetMissingRoot(), "\\[Error\\] false\n.*at engine/vant/gui/GuiScene");
}

TEST(GuiManager, BuildsKnownKindsAndRefusesOthers) {
    Vant::GuiManager& manager = Vant::GuiManager::GetInstance();
    Vant::GuiScene scene;
    for (const char* kind : {"image", "movie", "text_line", "text_box", "group"}) {
        Vant::SharedPtr<Vant::GuiDef> definition;
        Vant::GuiGroupDef holder("holder");
        const Vant::GuiDef* child = holder.CreateDefinition("item", kind);
        ASSERT_NE(child, nullptr) << kind;
        const auto item = manager.CreateItem(*child, "item", &scene);
        ASSERT_TRUE(item) << kind;
        EXPECT_EQ(item->GetType(), kind);
    }
    Vant::GuiDef unknown("item", "solid_ring");
    EXPECT_FALSE(manager.CreateItem(unknown, "item", &scene));
}

// Records what the interpolator asks of the buffers; a preparation may wait at a gate.
class RecordingBuffers final : public Vant::GuiFrameBuffers {
public:
    void Clear() override { Add("clear"); }
    void LockBuffers() override { Add("lock"); }
    void Prepare(Vant::GuiSceneState& previous, Vant::GuiSceneState& current, float factor) override {
        if (gate)
            gate->wait();
        Add("prepare " + std::to_string(previous.GetSlotIndex()) + " " + std::to_string(current.GetSlotIndex()) + " " +
            std::to_string(static_cast<int>(factor * 100.0f)) + (&previous == own ? " own" : ""));
        preparedOn = std::this_thread::get_id();
    }
    void UnlockBuffers() override { Add("unlock"); }

    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(calls, {});
    }

    std::shared_future<void>* gate = nullptr;
    const Vant::GuiSceneState* own = nullptr;
    std::thread::id preparedOn;

private:
    void Add(std::string call) {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(std::move(call));
    }

    std::mutex mutex;
    std::vector<std::string> calls;
};

class GuiInterpolatorTest : public ::testing::Test {
protected:
    GuiInterpolatorTest() {
        own = single.LockForRead(0);
        single.UnlockRead(own);
        buffers.own = own;
    }

    Vant::GuiStateHostMultithreaded frames{Vant::GetAllocatorCore()};
    Vant::GuiStateHostSinglethread single{Vant::GetAllocatorCore()};
    Vant::GuiSceneState* own = nullptr;
    RecordingBuffers buffers;
};

TEST_F(GuiInterpolatorTest, EachFrameLocksPreparesBothGuisAndUnlocksOnlyWhenTheSceneIsDone) {
    using Calls = std::vector<std::string>;
    Vant::GuiInterpolator interpolator(buffers, frames, single, nullptr);
    interpolator.OnInterpolated();
    EXPECT_TRUE(buffers.Take().empty()) << "nothing was started, nothing is unlocked";

    interpolator.OnInterpolate(2, 0, 0.25f);
    // The render thread's own GUI is drawn over the interpolated one, unweighted.
    EXPECT_EQ(buffers.Take(), (Calls{"clear", "lock", "prepare 2 0 25", "prepare 0 0 0 own"}));
    EXPECT_EQ(frames.GetReaderCount(2), 0) << "the read locks are given back after the preparation";
    interpolator.OnInterpolated();
    EXPECT_EQ(buffers.Take(), (Calls{"unlock"}));

    // A frame whose end never came is finished before the next one locks again.
    interpolator.OnInterpolate(0, 1, 0.5f);
    interpolator.OnInterpolate(1, 2, 0.5f);
    EXPECT_EQ(buffers.Take(), (Calls{"clear", "lock", "prepare 0 1 50", "prepare 0 0 0 own", "unlock", "clear", "lock",
                                     "prepare 1 2 50", "prepare 0 0 0 own"}));
    interpolator.OnInterpolated();
    EXPECT_EQ(buffers.Take(), (Calls{"unlock"}));
}

TEST_F(GuiInterpolatorTest, ThePreparationRunsOnTheExecutorAndIsWaitedForBeforeTheUnlock) {
    using Calls = std::vector<std::string>;
    boost::executors::basic_thread_pool pool(1);
    boost::executors::generic_executor_ref executor(pool);
    std::promise<void> open;
    std::shared_future<void> gate = open.get_future().share();
    buffers.gate = &gate;
    {
        Vant::GuiInterpolator interpolator(buffers, frames, single, &executor);
        interpolator.OnInterpolate(0, 1, 1.0f);
        // The render thread goes on building its queues while the GUI is prepared.
        EXPECT_EQ(buffers.Take(), (Calls{"clear", "lock"}));
        std::thread opener([&open] { open.set_value(); });
        interpolator.OnInterpolated();
        opener.join();
        EXPECT_EQ(buffers.Take(), (Calls{"prepare 0 1 100", "prepare 0 0 0 own", "unlock"}));
        EXPECT_NE(buffers.preparedOn, std::this_thread::get_id());

        interpolator.OnInterpolate(1, 2, 0.0f);
    }
    // Going away with a frame in flight waits for it and leaves the buffers unlocked.
    EXPECT_EQ(buffers.Take(), (Calls{"clear", "lock", "prepare 1 2 0", "prepare 0 0 0 own", "unlock"}));
    pool.close();
    pool.join();
}

TEST(GamepadCursorGui, ShowsThePlacedCursorOnlyWhileItIsWanted) {
    Vant::GuiScene scene;
    Vant::GamepadCursorGui cursor(scene);
    const Vant::GuiRootGroup* root = scene.FindRootGroup(Vant::GamepadCursorGui::kRootName);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(cursor.GetImage(), nullptr);
    EXPECT_FALSE(cursor.IsShown());
    cursor.Update(0.01f);
    EXPECT_FALSE(cursor.IsShown());

    cursor.SetCursor(true, "gui/cursors/unknown", Vector2(0.5f, 0.25f));
    cursor.Update(0.01f);
    EXPECT_TRUE(cursor.IsShown());
    EXPECT_FLOAT_EQ(cursor.GetImage()->GetOffset().x, 960.0f);
    EXPECT_FLOAT_EQ(cursor.GetImage()->GetOffset().y, 270.0f);
    EXPECT_EQ(cursor.GetImage()->GetMaterial(), "") << "an unknown material is not shown";

    cursor.SetCursor(false, "", Vector2());
    cursor.Update(0.01f);
    EXPECT_FALSE(cursor.IsShown());
    EXPECT_GT(root->m_priority, 3000.0f) << "the cursor is drawn over the tooltips";
}

} // namespace GuiCoreTest
