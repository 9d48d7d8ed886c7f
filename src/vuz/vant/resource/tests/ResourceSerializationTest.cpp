#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstddef>
#include <string>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/resource/ResourceSerialization.h"
#include "vuz/vant/resource/SimpleResourcePlugin.h"
#include "vuz/vant/resource/tests/ResourceTestSupport.h"
#include "vuz/vant/serialization/TextSerializer.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsNativeArchive.h"

using namespace ResourceTest;
using Vant::MemoryStream;
using Vant::ResourceManager;
using Vant::Serializer;
using Vant::StringHash;
using Vant::TextSerializer;
using Vant::UtfString;

namespace {

class Recipe : public Vant::ResourceImpl<Recipe> {
public:
    using ResourceImpl::ResourceImpl;
    int m_servings = 0;
    UtfString m_title;
};
using RecipeHandle = Vant::ResourceHandle<Recipe>;

struct RecipeHolder : Vant::ResourceHolderBase {};

struct Menu {
    RecipeHandle main;
    int course = 0;
    RecipeHolder side;
};

template <class Owner, class Member> std::int32_t OffsetIn(const Owner& owner, const Member& member) {
    return static_cast<std::int32_t>(reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(&owner));
}

// The records live in the process registry, which the plugin's text reader uses.
void RegisterRecords() {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::Type* recipe = registry.GetType<Recipe>();
    if (recipe->GetFields().empty()) {
        Recipe sample{UtfStringView("sample")};
        recipe->AddField<int>("servings", OffsetIn(sample, sample.m_servings));
        recipe->AddField<UtfString>("title", OffsetIn(sample, sample.m_title));
    }
    Vant::RegisterResourceHandle<RecipeHandle>(registry);
    Vant::Type* menu = registry.GetType<Menu>();
    if (menu->GetFields().empty()) {
        menu->AddField<RecipeHandle>("main", offsetof(Menu, main));
        menu->AddField<int>("course", offsetof(Menu, course));
        Vant::RegisterResourceHolderType<RecipeHolder, Recipe>(registry);
        menu->AddField<RecipeHolder>("side", offsetof(Menu, side));
    }
}

class RecipePlugin : public Vant::SimpleResourcePlugin<Recipe> {
public:
    RecipePlugin() : SimpleResourcePlugin({"recipe"}) {}
};

std::string TextOf(MemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.GetData()), static_cast<std::size_t>(stream.GetSize()));
}

class RecipeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRecords();
        m_folder = MakeFolder();
        ::mkdir((m_folder + "/food").c_str(), 0755);
        WriteFile(m_folder + "/food/soup.recipe", "Recipe\n{\n\tservings 4\n\ttitle \"pea soup\"\n}\n");
        WriteFile(m_folder + "/food/bad.recipe", "Recipe\n{\n\tservings \"four\n");
        WriteFile(m_folder + "/food/half.recipe", "Recipe { servings");
        ASSERT_TRUE(m_vfs
                        .MountSync("", Vant::SharedPtr<Vant::VfsArchive>(
                                           std::make_shared<Vant::VfsNativeArchive>(m_folder.c_str())))
                        .Succeeded());
        m_manager.Init(&m_vfs, 2);
        ResourceManager::SetInstance(&m_manager);
        m_manager.AddPlugin(Vant::MakeUnique<RecipePlugin>(Vant::GetAllocatorCore()));
        testing::internal::CaptureStdout();
        m_manager.InitializePlugins();
        m_log = testing::internal::GetCapturedStdout();
    }
    void TearDown() override {
        ResourceManager::SetInstance(nullptr);
        m_manager.Shutdown();
        std::system(("rm -rf '" + m_folder + "'").c_str());
    }

    std::string WriteMenu(Menu& menu) {
        MemoryStream stream;
        {
            TextSerializer writer(stream, Serializer::kWriting);
            EXPECT_TRUE(writer.Serialize(*writer.GetRegistry().GetType<Menu>(), &menu));
        }
        return TextOf(stream);
    }
    bool ReadMenu(const std::string& text, Menu& menu) {
        MemoryStream stream;
        stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
        stream.Seek(0, 0);
        TextSerializer reader(stream, Serializer::kReading);
        return reader.Serialize(*reader.GetRegistry().GetType<Menu>(), &menu);
    }

    std::string m_folder;
    Vant::Vfs m_vfs;
    ResourceManager m_manager;
    std::string m_log;
};

TEST_F(RecipeFiles, EachFileIsReadAsTextAndMalformedOnesStayOut) {
    SharedPtr<Recipe> soup = m_manager.Load<Recipe>(StringHash("food/soup.recipe"), true);
    ASSERT_TRUE(soup);
    EXPECT_EQ(soup->m_servings, 4);
    EXPECT_EQ(soup->m_title, "pea soup");
    EXPECT_TRUE(soup->IsLoaded());
    for (const char* broken : {"food/bad.recipe", "food/half.recipe"}) {
        EXPECT_NE(m_log.find(std::string("ERROR: failed to parse `") + broken + "`"), std::string::npos) << m_log;
        EXPECT_FALSE(m_manager.Get<Recipe>(StringHash(broken))) << broken;
    }
}

TEST_F(RecipeFiles, HandlesTravelAsNamesAndResolveWithoutLoading) {
    SharedPtr<Recipe> soup = m_manager.Get<Recipe>(StringHash("food/soup.recipe"));
    ASSERT_TRUE(soup);
    ASSERT_FALSE(soup->IsLoaded());

    Menu menu;
    menu.main = RecipeHandle(StringHash("food/soup.recipe"));
    menu.course = 2;
    menu.side.SetResource(soup);
    const std::string text = WriteMenu(menu);
    EXPECT_NE(text.find("main food/soup.recipe"), std::string::npos) << text;
    EXPECT_NE(text.find("side food/soup.recipe"), std::string::npos) << text;

    Menu back;
    ASSERT_TRUE(ReadMenu(text, back));
    EXPECT_EQ(back.main.GetNameHash(), StringHash("food/soup.recipe"));
    EXPECT_TRUE(back.main.IsNull()) << "resolving a name must not load the resource";
    EXPECT_FALSE(soup->IsLoaded());
    EXPECT_EQ(back.course, 2);
    EXPECT_EQ(back.side.GetResource(), soup);

    // Once loaded, a read handle holds the resource.
    ASSERT_TRUE(m_manager.Load<Recipe>(StringHash("food/soup.recipe"), true));
    Menu loaded;
    ASSERT_TRUE(ReadMenu(text, loaded));
    EXPECT_EQ(loaded.main.Get(), soup.get());

    // An unknown name empties the handle and is logged; an empty one too, silently.
    struct Case {
        const char* name;
        bool logged;
    };
    for (const Case& c : {Case{"food/none.recipe", true}, Case{"", false}}) {
        Menu other;
        other.main = RecipeHandle(soup);
        other.side.SetResource(soup);
        testing::internal::CaptureStdout();
        const std::string name = c.name;
        const std::string text = "Menu\n{\n\tmain \"" + name + "\"\n\tcourse 1\n\tside \"" + name + "\"\n}\n";
        ASSERT_TRUE(ReadMenu(text, other));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(other.main.IsEmpty()) << c.name;
        EXPECT_TRUE(other.main.IsNull()) << c.name;
        EXPECT_EQ(other.course, 1);
        EXPECT_TRUE(other.side.IsEmpty()) << c.name;
        EXPECT_EQ(log.find(std::string("unknown resource `") + c.name + "`") != std::string::npos, c.logged) << log;
    }
}

TEST_F(RecipeFiles, ResourcePointersTravelAsNames) {
    SharedPtr<Vant::Resource> soup = m_manager.FindResource(StringHash("food/soup.recipe"), Recipe::GetStaticType());
    ASSERT_TRUE(soup);
    const Vant::Type& type = *Vant::TypeRegistry::GetInstance()->GetType<Recipe>();

    MemoryStream stream;
    {
        TextSerializer writer(stream, Serializer::kWriting);
        SharedPtr<Vant::Resource> pointer = soup;
        EXPECT_TRUE(Vant::SerializeResourcePointer(writer, pointer, "dish", type, Recipe::GetStaticType()));
    }
    EXPECT_NE(TextOf(stream).find("food/soup.recipe"), std::string::npos) << TextOf(stream);

    stream.Seek(0, 0);
    TextSerializer reader(stream, Serializer::kReading);
    SharedPtr<Vant::Resource> pointer;
    EXPECT_TRUE(Vant::SerializeResourcePointer(reader, pointer, "dish", type, Recipe::GetStaticType()));
    EXPECT_EQ(pointer, soup);
    EXPECT_FALSE(soup->IsLoaded());
}

} // namespace
