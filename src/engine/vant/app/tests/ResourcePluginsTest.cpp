#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/vant/app/framework/AudioConfigVariables.h"
#include "engine/vant/app/framework/AudioLoaderModifiedFilesListener.h"
#include "engine/vant/app/framework/EntityTypesFile.h"
#include "engine/vant/app/framework/ResourcePluginTable.h"
#include "engine/vant/app/framework/SoundDefPlugin.h"
#include "engine/vant/app/framework/SoundResources.h"
#include "engine/vant/app/framework/port/AudioPort.h"
#include "engine/vant/app/framework/port/SoundDefinitionPort.h"
#include "engine/vant/app/tests/AppTestSupport.h"
#include "engine/vant/app/tests/FrameworkTestSupport.h"
#include "engine/vant/entity/type/TypeIds.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/resource/Resource.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/resource/ResourceManagerListener.h"
#include "vuz/vant/resource/ResourcePlugin.h"
#include "vuz/vant/vfs/VfsFileInfo.h"

namespace ResourcePluginsTest {

using Lines = std::vector<std::string>;

std::string Str(const Vant::UtfString& text) { return std::string(text.data(), text.size()); }

// The texts of the logged lines, without their time and location.
Lines LoggedTexts(const std::string& output) {
    Lines texts;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        const std::size_t text = line.find(" - ");
        texts.push_back(text == std::string::npos ? line : line.substr(text + 3));
        start = end + 1;
    }
    return texts;
}

Vant::MemoryStream StreamOf(const std::string& text) {
    Vant::MemoryStream stream;
    stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
    stream.Seek(0, 0);
    return stream;
}

// Parses like the audio engine as far as the tests need: a definition's "file" entries become its
// tracks, a playlist's "track" entries its tracks, a mix modifier's entries bus volumes; a block
// with a "bad" entry is rejected. Records every call.
class TestParsers final : public Vant::SoundDefParsersPort {
public:
    bool ParseSound(const Vant::PTree& block, Vant::Vector<Vant::UtfString>&, Vant::SoundDefinitionData& out) override {
        calls.push_back("sound " + Str(block.GetValue()));
        if (block.HasChild("bad"))
            return false;
        for (const auto& child : block)
            if (child.first == "file")
                out.m_tracks.push_back(child.second.GetValue());
        return true;
    }
    bool ParseGroup(const Vant::PTree& block, Vant::Vector<Vant::UtfString>&, Vant::SoundGroupData& out) override {
        calls.push_back("group " + Str(block.GetValue()));
        out.m_block = block;
        return !block.HasChild("bad");
    }
    bool ParsePlaylist(const Vant::PTree& block, Vant::Vector<Vant::UtfString>&,
                       Vant::MusicPlaylistData& out) override {
        for (const auto& child : block)
            if (child.first == "track")
                out.m_tracks.push_back(child.second.GetValue());
        return true;
    }
    bool ParseMixModifier(const Vant::PTree& block, Vant::Vector<Vant::UtfString>&,
                          Vant::SoundMixModifierData& out) override {
        for (const auto& child : block)
            out.SetBusVolume(child.first, std::stof(Str(child.second.GetValue())));
        return true;
    }

    Lines calls;
};

// Records what reaches the audio backend and the sound library.
class RecordingAudio final : public Vant::AudioPort {
public:
    void StopSoundLibrary() override {}
    void ConfigureMixer(Vant::UtfStringView config) override {
        calls.push_back("mixer " + std::string(config.data(), config.size()));
    }
    void SetMasterVolume(float volume) override { calls.push_back("master " + AppTest::Text(volume)); }
    void SetBusVolume(Vant::UtfStringView bus, float volume) override {
        calls.push_back("bus " + std::string(bus.data(), bus.size()) + " " + AppTest::Text(volume));
    }
    void AddSoundDefinition(const Vant::SharedPtr<Vant::SoundDefinitionData>& definition) override {
        std::string line = "define " + Str(definition->m_name) + (definition->m_playlist ? " playlist" : "") + " " +
                           AppTest::Text(definition->m_playlistValue);
        for (const Vant::UtfString& track : definition->m_tracks)
            line += " " + Str(track);
        calls.push_back(line);
    }
    void DropCachedAudioFiles(const Vant::Vector<Vant::UtfString>& paths) override { Record("drop", paths); }
    void RewindAudioFiles(const Vant::Vector<Vant::UtfString>& paths) override { Record("rewind", paths); }
    void DropSoundLibraryEntries(const Vant::Vector<Vant::UtfString>& paths) override { Record("library", paths); }
    Vant::SoundDefParsersPort& GetSoundDefParsers() override { return parsers; }

    TestParsers parsers;
    Lines calls;

private:
    void Record(const char* what, const Vant::Vector<Vant::UtfString>& paths) {
        std::string line = what;
        for (const Vant::UtfString& path : paths)
            line += " " + Str(path);
        calls.push_back(line);
    }
};

class ReplacementListener final : public Vant::ResourceManagerListener {
public:
    void OnResourceReplaced(const Vant::SharedPtr<Vant::Resource>& previous,
                            const Vant::SharedPtr<Vant::Resource>& replacement) override {
        calls.push_back("replaced " + Str(previous->GetName()) + (previous == replacement ? " by itself" : ""));
    }
    Lines calls;
};

// The plugins and resources the registration hands over, in order.
class RecordingSink final : public Vant::ResourcePluginSink {
public:
    Vant::ResourcePlugin* AddPlugin(Vant::UniquePtr<Vant::ResourcePlugin> plugin) override {
        plugins.push_back(std::move(plugin));
        return plugins.back().get();
    }
    bool AddResource(const Vant::SharedPtr<Vant::Resource>& resource) override {
        resources.push_back(resource);
        return true;
    }

    std::vector<Vant::UniquePtr<Vant::ResourcePlugin>> plugins;
    std::vector<Vant::SharedPtr<Vant::Resource>> resources;
};

} // namespace ResourcePluginsTest

namespace RPT = ResourcePluginsTest;

TEST(EntityTypesFile, EveryNonEmptyLineIsANameAndARepeatedNameKeepsItsId) {
    Vant::TypeIds ids;
    Vant::MemoryStream text = RPT::StreamOf("Creature\n\nCreature\r\nTurret \n");
    testing::internal::CaptureStdout();
    Vant::RegisterEntityTypeNames(text, ids);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(RPT::LoggedTexts(output), (RPT::Lines{"Loaded entity types from `scripts/types.kvp`:", " * Creature (1)",
                                                    " * Creature (1)", " * Turret  (2)"}));
    EXPECT_EQ(ids.GetCount(), 2u) << "lines are taken whole: the trailing blank stays";
}

TEST(EntityTypesFile, NamesPastTheLimitAreReportedAndLeftOut) {
    Vant::TypeIds ids;
    std::string text;
    for (int i = 0; i < 66; ++i)
        text += "type_" + std::to_string(i) + "\n";
    text += "type_3\n";
    Vant::MemoryStream stream = RPT::StreamOf(text);
    testing::internal::CaptureStdout();
    Vant::RegisterEntityTypeNames(stream, ids);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ids.GetCount(), 63u);
    EXPECT_NE(output.find(" * type_62 (63)\n"), std::string::npos) << output;
    EXPECT_NE(output.find("[ERROR] entity type `type_63` left out: the limit of 63 types is reached"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("`type_65` left out"), std::string::npos);
    EXPECT_NE(output.rfind(" * type_3 (4)\n"), output.find(" * type_3 (4)\n")) << "a known name still gets its id";
}

TEST(ResourcePluginTable, RegistersInTheFixedOrderAndSkipsWhatIsNotBuiltYet) {
    std::size_t count = 0;
    const Vant::ResourcePluginEntry* table = Vant::GetResourcePluginTable(count);
    const RPT::Lines expected = {"PhysxMeshPlugin",    "MeshPlugin",
                                 "SkeletonPlugin",     "LuaPlugin",
                                 "TexturePlugin",      "GpuProgramPlugin",
                                 "MaterialPlugin",     "ParticlePlugin",
                                 "FontPlugin",         "AnimationGraphPlugin",
                                 "SoundPlugins",       "EntityBlueprintResourcePlugin",
                                 "LocalizationPlugin", "GuiPlugin",
                                 "MouseCursorPlugin",  "ActionMapPlugin"};
    ASSERT_EQ(count, expected.size());
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(table[i].name, expected[i]);

    RPT::RecordingAudio audio;
    RPT::RecordingSink sink;
    Vant::ResourcePluginContext context;
    context.audio = &audio;
    testing::internal::CaptureStdout();
    Vant::RegisterResourcePlugins(sink, context);
    const std::string output = testing::internal::GetCapturedStdout();

    const std::map<std::uint32_t, std::string> typeNames = {
        {Vant::ToUint(Vant::MakeTypeHash("LuaScript")), "LuaScript"},
        {Vant::ToUint(Vant::SoundGroupResource::GetStaticType()), "groups"},
        {Vant::ToUint(Vant::SoundDefResource::GetStaticType()), "ess"},
        {Vant::ToUint(Vant::MusicPlaylist::GetStaticType()), "playlist"},
        {Vant::ToUint(Vant::SoundMixModifierResource::GetStaticType()), "mixmod"},
        {Vant::ToUint(Vant::MakeTypeHash("EntityBlueprint")), "EntityBlueprint"},
    };
    RPT::Lines registered;
    for (const auto& plugin : sink.plugins) {
        const auto found = typeNames.find(Vant::ToUint(plugin->GetResourceTypeHash()));
        registered.push_back(found == typeNames.end() ? "?" : found->second);
    }
    EXPECT_EQ(registered, (RPT::Lines{"LuaScript", "groups", "ess", "playlist", "mixmod", "EntityBlueprint"}));
    EXPECT_NE(output.find("resource plugin not built yet, skipped: PhysxMeshPlugin"), std::string::npos) << output;
    EXPECT_NE(output.find("skipped: ActionMapPlugin"), std::string::npos);
    EXPECT_EQ(output.find("skipped: LuaPlugin"), std::string::npos);
}

TEST(ResourcePluginTable, TheBuiltInMixModifiersLowerTheOtherBuses) {
    RPT::RecordingAudio audio;
    RPT::RecordingSink sink;
    Vant::ResourcePluginContext context;
    context.audio = &audio;
    testing::internal::CaptureStdout();
    Vant::RegisterSoundPlugins(sink, context);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(sink.resources.size(), 2u);
    struct Expected {
        const char* name;
        std::map<std::string, float> buses;
    };
    const Expected expected[] = {
        {"sound/mixer/dialog_mod", {{"sfx_submix", 0.5f}, {"music_submix", 0.5f}, {"announcement_submix", 0.0f}}},
        {"sound/mixer/announcement_mod", {{"sfx_submix", 0.5f}, {"music_submix", 0.5f}}},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].name);
        ASSERT_EQ(Vant::ToUint(sink.resources[i]->GetResourceTypeHash()),
                  Vant::ToUint(Vant::SoundMixModifierResource::GetStaticType()));
        const auto& modifier = static_cast<const Vant::SoundMixModifierResource&>(*sink.resources[i]);
        EXPECT_EQ(RPT::Str(modifier.GetName()), expected[i].name);
        ASSERT_TRUE(modifier.m_definition);
        std::map<std::string, float> buses;
        for (const auto& bus : modifier.m_definition->m_busVolumes)
            buses[RPT::Str(bus.first)] = bus.second;
        EXPECT_EQ(buses, expected[i].buses);
    }
    // Each sound plugin also waits for the audio files of its folder.
    auto* groups = sink.plugins.at(0).get();
    EXPECT_TRUE(groups->HandlesExtension(Vant::ResourcePlugin::HashExtensionOf("a.groups")));
    EXPECT_FALSE(groups->HandlesExtension(Vant::ResourcePlugin::HashExtensionOf("a.ogg")));
    EXPECT_EQ(groups->GetExtensionDependencies(Vant::ResourcePlugin::HashExtensionOf("a.groups")).size(), 2u);
}

TEST(SoundDefPlugin, ABlockOfTheWrongKeyIsReportedWithItsPlaceAndSkipped) {
    RPT::RecordingAudio audio;
    Vant::SoundDefPlugin<Vant::SoundDefResource> plugin("ess", "sound", audio);
    Vant::MemoryStream file = RPT::StreamOf("sound a\n{\n  file a.wav\n}\n\n"
                                            "group b\n{\n  file b.wav\n}\n"
                                            "sound c\n{\n  bad 1\n}\n"
                                            "sound d\n{\n  file d1.ogg\n  file d2.ogg\n}\n");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(plugin.Parse(file, "sound/test.ess", false));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("Syntax error: group (sound/test.ess:6)"), std::string::npos) << output;
    EXPECT_EQ(audio.parsers.calls, (RPT::Lines{"sound a", "sound c", "sound d"}));
    EXPECT_FALSE(plugin.FindResource(Vant::StringHash("b"))) << "a wrong block leaves no resource behind";

    const auto a = std::static_pointer_cast<Vant::SoundDefResource>(plugin.FindResource(Vant::StringHash("a")));
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->m_definition);
    const auto c = std::static_pointer_cast<Vant::SoundDefResource>(plugin.FindResource(Vant::StringHash("c")));
    ASSERT_TRUE(c) << "made before its parser rejected the block";
    EXPECT_FALSE(c->m_definition);

    // Loading hands the defined sounds to the sound library; one without a definition adds nothing.
    const auto d = plugin.FindResource(Vant::StringHash("d"));
    EXPECT_TRUE(plugin.Load(a, nullptr));
    EXPECT_TRUE(plugin.Load(c, nullptr));
    EXPECT_TRUE(plugin.Load(d, nullptr));
    EXPECT_EQ(audio.calls, (RPT::Lines{"define a 1 a.wav", "define d 1 d1.ogg d2.ogg"}));
}

TEST(SoundDefPlugin, AReparseReplacesHeldGroupsByNewObjectsAndTellsTheListeners) {
    RPT::RecordingAudio audio;
    Vant::SoundDefPlugin<Vant::SoundGroupResource> plugin("groups", "group", audio);
    RPT::ReplacementListener listener;
    plugin.AddListener(&listener);
    Vant::MemoryStream first = RPT::StreamOf("group g1\n{\n}\ngroup g2\n{\n}\n");
    plugin.Parse(first, "sound/a.groups", false);
    const auto g1 = plugin.FindResource(Vant::StringHash("g1"));
    const auto g2 = plugin.FindResource(Vant::StringHash("g2"));
    ASSERT_TRUE(g1);

    // Parsing the same names again without the reparse flag keeps the objects.
    Vant::MemoryStream again = RPT::StreamOf("group g1\n{\n}\n");
    plugin.Parse(again, "sound/a.groups", false);
    EXPECT_EQ(plugin.FindResource(Vant::StringHash("g1")), g1);
    EXPECT_TRUE(listener.calls.empty());

    Vant::MemoryStream changed = RPT::StreamOf("group g1\n{\n  volume 2\n}\ngroup g3\n{\n}\ngroup g2\n{\n  bad 1\n}\n");
    EXPECT_TRUE(plugin.Reparse(changed, "sound/a.groups"));
    const auto newG1 = plugin.FindResource(Vant::StringHash("g1"));
    ASSERT_TRUE(newG1);
    EXPECT_NE(newG1, g1);
    EXPECT_TRUE(static_cast<const Vant::SoundGroupResource&>(*newG1).m_definition->m_block.HasChild("volume"));
    EXPECT_EQ(plugin.FindResource(Vant::StringHash("g2")), g2) << "a rejected definition keeps the old object";
    EXPECT_TRUE(plugin.FindResource(Vant::StringHash("g3"))) << "a new name is simply created";
    EXPECT_EQ(listener.calls, RPT::Lines{"replaced g1"});
    plugin.RemoveListener(&listener);
}

TEST(SoundDefPlugin, APlaylistBecomesOneSoundDefinitionWithItsTracksInOrder) {
    RPT::RecordingAudio audio;
    Vant::SoundDefPlugin<Vant::MusicPlaylist> plugin("playlist", "playlist", audio);
    Vant::MemoryStream file =
        RPT::StreamOf("// menu music\nplaylist music/menu\n{\n  track m3.ogg\n  track m1.ogg\n  track m2.ogg\n}\n");
    plugin.Parse(file, "music/menu.playlist", false);
    const auto playlist = plugin.GetOrCreate("music/menu");
    ASSERT_EQ(playlist->m_tracks.size(), 3u);
    playlist->m_value = 0.25f;
    plugin.Load(playlist, nullptr);
    EXPECT_EQ(audio.calls, RPT::Lines{"define music/menu playlist 0.25 m3.ogg m1.ogg m2.ogg"});
    // GetOrCreate makes an empty one for a new name, once.
    const auto made = plugin.GetOrCreate("music/other");
    EXPECT_TRUE(made->m_tracks.empty());
    EXPECT_EQ(plugin.GetOrCreate("music/other"), made);
}

TEST(SoundDefPlugin, TextThatIsNoBlockEndsTheFileWithoutHangingOrCrashing) {
    RPT::RecordingAudio audio;
    Vant::SoundDefPlugin<Vant::SoundDefResource> plugin("ess", "sound", audio);
    const std::string inputs[] = {"", "\n\n   \n", "}}}}", "sound\n{\n", "sound x {", "{\n}\n", "\"unterminated"};
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);
        Vant::MemoryStream file = RPT::StreamOf(input);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(plugin.Parse(file, "sound/broken.ess", false));
        testing::internal::GetCapturedStdout();
    }
}

TEST(AudioSettings, EachVolumeSettingDrivesItsBusAtOnceAndWhenItChanges) {
    AppTest::EventLog log;
    AppTest::SpyApplication application(&log);
    AppTest::SpyEnvironment environment(&log);
    Vant::Framework framework(nullptr, &application, Vant::SharedPtr<Vant::AppState>(), &environment);
    Vant::FrameworkPorts ports;
    ports.audio = Vant::MakeUnique<RPT::RecordingAudio>(Vant::GetAllocatorCore());
    framework.SetPorts(std::move(ports));
    auto& audio = static_cast<RPT::RecordingAudio&>(framework.GetAudio());

    framework.InitAudioSettings();
    EXPECT_EQ(audio.calls, (RPT::Lines{"mixer ../data_samples/conf/sound_mixer.emx", "master 1", "bus sfx 1",
                                       "bus music 1", "bus voiceover 1", "bus event 1", "bus announcement 1"}));
    audio.calls.clear();

    Vant::AudioConfigVariables& volumes = Vant::GetAudioConfigVariables();
    struct Case {
        Vant::ConfigVariable<float>* variable;
        const char* call;
    };
    const Case cases[] = {
        {&volumes.volumeMaster, "master 0.3"},   {&volumes.volumeSfx, "bus sfx 0.3"},
        {&volumes.volumeMusic, "bus music 0.3"}, {&volumes.volumeDialog, "bus voiceover 0.3"},
        {&volumes.volumeEvent, "bus event 0.3"}, {&volumes.volumeAnnouncement, "bus announcement 0.3"},
    };
    for (const Case& c : cases) {
        c.variable->Set(0.3f);
        c.variable->ResetToDefault();
        EXPECT_EQ(audio.calls,
                  (RPT::Lines{c.call, std::string(c.call).substr(0, std::string(c.call).size() - 3) + "1"}));
        audio.calls.clear();
    }
}

TEST(AudioSettings, TheFileListenerRereadsAddedAndChangedAudioFilesAndIgnoresRemovals) {
    RPT::RecordingAudio audio;
    Vant::AudioLoaderModifiedFilesListener listener(audio);
    const Vant::UtfString paths[] = {"sound/a.wav", "sound/b.ogg", "sound/c.ess",
                                     "sound/d.WAV", "sound.ogg/e", "music/f.ogg"};
    listener.OnFilesAdded(paths, nullptr, std::size(paths));
    listener.OnFilesChanged(paths, nullptr, 3);
    listener.OnFilesRemoved(paths, nullptr, std::size(paths));
    const Vant::UtfString text[] = {"sound/c.ess"};
    listener.OnFilesChanged(text, nullptr, 1);
    EXPECT_EQ(audio.calls, (RPT::Lines{"drop sound/a.wav sound/b.ogg music/f.ogg", "rewind sound/a.wav sound/b.ogg",
                                       "library sound/a.wav sound/b.ogg sound/c.ess", "library sound/c.ess"}));
}

namespace ResourcePluginsTest {

class FontResource final : public Vant::Resource {
public:
    using Resource::Resource;
    Vant::TypeHash GetResourceTypeHash() const override { return Vant::MakeTypeHash("Font"); }
};

class FontPlugin final : public Vant::ResourcePlugin {
public:
    FontPlugin() : ResourcePlugin(Vant::MakeTypeHash("Font"), kFlagLoadWithoutStream) {}
    bool Parse(Vant::SeekableStream&, Vant::UtfStringView, bool) override { return true; }
};

// An environment whose resource manager the test holds, never started.
class ManagerEnvironment final : public AppTest::SpyEnvironment {
public:
    using SpyEnvironment::SpyEnvironment;
    Vant::ResourceManager* GetResourceManager() override { return &manager; }
    Vant::ResourceManager manager;
};

} // namespace ResourcePluginsTest

TEST(Precache, FontsAreRequestedOnlyOnceTheirPluginIsRegisteredAndAMissingGuiDefinitionIsReported) {
    AppTest::EventLog log;
    AppTest::SpyApplication application(&log);
    RPT::ManagerEnvironment environment(&log);
    Vant::Framework framework(nullptr, &application, Vant::SharedPtr<Vant::AppState>(), &environment);
    framework.PrecacheFonts(true);

    auto plugin = Vant::MakeUnique<RPT::FontPlugin>(Vant::GetAllocatorCore());
    Vant::ResourcePlugin* fonts = environment.manager.AddPlugin(std::move(plugin));
    ASSERT_NE(fonts, nullptr);
    const char* names[] = {"fonts/a.ttf", "fonts/b.ttf"};
    for (const char* name : names)
        fonts->AddResourceWithoutPath(Vant::MakeShared<RPT::FontResource>(Vant::GetAllocatorCore(), name));
    framework.PrecacheFonts(true);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const auto font = fonts->FindResource(Vant::StringHash(name));
        ASSERT_TRUE(font);
        EXPECT_NE(font->GetState(), Vant::Resource::kStateUnloaded) << "requested";
    }

    testing::internal::CaptureStdout();
    framework.PrecacheGuiMaterials("gui/loading", true);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("GUI definition `gui/loading` not found"), std::string::npos);
}
