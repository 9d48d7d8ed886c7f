#include "marrowlance/app/GameControllerServices.h"

#include <string_view>

#include "engine/vant/app/framework/Framework.h"
#include "engine/vant/app/framework/FrameworkEnvironment.h"
#include "engine/vant/app/framework/InitResourcesState.h"
#include "engine/vant/app/framework/ResourcePluginTable.h"
#include "engine/vant/app/framework/UserGameProfile.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "marrowlance/app/CampaignState.h"
#include "marrowlance/app/GameResourcePlugins.h"
#include "marrowlance/app/GameplayState.h"
#include "marrowlance/app/StartupStates.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderKvp.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsFileInfo.h"
#include "vuz/vant/vfs/VfsResult.h"

namespace Marrowlance {

namespace {

constexpr const char* kServicesLocation = "marrowlance/app/GameControllerServices";

void CollectMaterialValues(const Vant::PTree& node, Vant::Vector<Vant::UtfString>& materials) {
    for (const Vant::PTree::Entry& entry : node) {
        if (entry.first == "material" && !entry.second.GetValue().empty())
            materials.push_back(entry.second.GetValue());
        CollectMaterialValues(entry.second, materials);
    }
}

} // namespace

bool CollectGuiDefinitionMaterials(Vant::UtfStringView text, Vant::UtfStringView source,
                                   Vant::Vector<Vant::UtfString>& materials) {
    Vant::MemoryStream stream;
    stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
    stream.Seek(0, 0);
    Vant::PTree tree;
    Vant::PTreeReaderKvp<Vant::PTree> reader;
    reader.SetSourceName(source);
    reader.Read(stream, tree);
    const Vant::PTree* gui = tree.FindChild("GUI");
    if (!gui || !gui->FindChild("id"))
        return false;
    CollectMaterialValues(*gui, materials);
    return true;
}

bool IsLocalizationTable(Vant::UtfStringView table) {
    const std::string_view text(table.data(), table.size());
    const std::string_view header = text.substr(0, text.find_first_of("\r\n"));
    const std::size_t separator = header.find(';');
    return separator != std::string_view::npos && separator > 0 && separator + 1 < header.size();
}

GameControllerServices::GameControllerServices(Vant::Framework& framework, Vant::Vfs& vfs,
                                               Vant::UtfStringView baseFolder)
    : m_framework(framework), m_vfs(vfs), m_baseFolder(baseFolder) {}

GameControllerServices::~GameControllerServices() = default;

void GameControllerServices::PushState(Vant::SharedPtr<Vant::AppState> state) {
    m_framework.GetMsm().Push(std::move(state));
}

void GameControllerServices::LeaveState(Vant::SharedPtr<Vant::AppState> state) {
    m_framework.GetMsm().Leave(std::move(state));
}

Vant::SharedPtr<Vant::AppState>
GameControllerServices::CreateInitStartupResourcesState(Vant::Vector<Vant::InitResourcesLocation> locations) {
    return Vant::MakeShared<InitStartupResourcesState>(Vant::GetAllocatorCore(), &m_vfs, m_baseFolder, locations);
}

Vant::SharedPtr<Vant::AppState>
GameControllerServices::CreateInitMainResourcesState(Vant::Vector<Vant::InitResourcesLocation> locations) {
    return Vant::MakeShared<InitMainResourcesState>(Vant::GetAllocatorCore(), &m_vfs, m_baseFolder, locations);
}

Vant::SharedPtr<Vant::AppState> GameControllerServices::CreateStartupLogosState(Vant::UtfStringView guiDefinition) {
    return Vant::MakeShared<StartupLogosState>(Vant::GetAllocatorCore(), guiDefinition);
}

Vant::SharedPtr<Vant::AppState> GameControllerServices::CreateSignInState() {
    return Vant::MakeShared<SignInState>(Vant::GetAllocatorCore());
}

Vant::SharedPtr<Vant::AppState> GameControllerServices::CreateLoadingState(Vant::UtfStringView guiDefinition) {
    return Vant::MakeShared<LoadingState>(Vant::GetAllocatorCore(), guiDefinition);
}

Vant::SharedPtr<Vant::AppState> GameControllerServices::CreateMenuState(const Vant::UserGameProfile* profile) {
    return Vant::MakeShared<MenuState>(Vant::GetAllocatorCore(), profile);
}

Vant::SharedPtr<Vant::AppState> GameControllerServices::CreateGameplayState(const Vant::UserGameProfile* profile,
                                                                            const CampaignState& campaign,
                                                                            Vant::SharedPtr<Vant::AppState>&) {
    return Vant::MakeShared<GameplayState>(Vant::GetAllocatorCore(), profile, campaign, nullptr);
}

void GameControllerServices::PostInitialize() {
    // The game's plugins join in the framework's one registration pass, so the mounted files are
    // listed once for all of them.
    m_framework.SetApplicationPlugins([](Vant::ResourcePluginSink& sink) { RegisterResourcePlugins(sink); });
    m_framework.PostInit();
}

bool GameControllerServices::GetGuiDefinitionMaterials(Vant::UtfStringView name,
                                                       Vant::Vector<Vant::UtfString>& materials) {
    const Vant::UtfString path = Vant::UtfString(name) + ".gui";
    Vant::UtfString text;
    if (!ReadTextFile(path, text) || !CollectGuiDefinitionMaterials(text, path, materials)) {
        const Vant::UtfString line = "[ERROR] Unable to find gui definition by name: " + Vant::UtfString(name);
        Vant::Log(line.c_str(), kServicesLocation);
        return false;
    }
    return true;
}

void GameControllerServices::RequestMaterial(Vant::UtfStringView) {}

void GameControllerServices::InitGui() {}

bool GameControllerServices::HasLocalizationDictionary() {
    if (m_hasDictionary.load())
        return true;
    Vant::Vector<Vant::UtfString> paths;
    m_vfs.ListAllFiles(paths);
    for (const Vant::UtfString& path : paths) {
        if (std::string_view(path.c_str(), path.size()).find("localizations.csv") == std::string_view::npos)
            continue;
        Vant::UtfString text;
        if (ReadTextFile(path, text) && IsLocalizationTable(text)) {
            m_hasDictionary.store(true);
            return true;
        }
    }
    return false;
}

void GameControllerServices::PreloadLoadingScreen() {
    Vant::Vector<Vant::UtfString> materials;
    if (GetGuiDefinitionMaterials("gui/loading", materials))
        for (const Vant::UtfString& material : materials)
            RequestMaterial(material);
}

bool GameControllerServices::ReadTextFile(Vant::UtfStringView path, Vant::UtfString& text) {
    Vant::MemoryStream stream;
    if (!m_vfs.ReadSync(path, stream).Succeeded())
        return false;
    text.assign(reinterpret_cast<const char*>(stream.GetData()), static_cast<std::size_t>(stream.GetSize()));
    return true;
}

bool GameControllerServices::PrecacheBlueprint(Vant::UtfStringView name) {
    const Vant::UtfString line = "[WARNING] Precache: no blueprint `" + Vant::UtfString(name) + "`";
    Vant::Log(line.c_str(), kServicesLocation);
    return false;
}

bool GameControllerServices::MissionDefExists(Vant::UtfStringView resourceName) {
    Vant::VfsFileInfo info;
    return m_vfs.GetFileInfo(resourceName, info);
}

bool GameControllerServices::CreateCampaignState(const Vant::UserGameProfile* profile,
                                                 Vant::UtfStringView campaignResource, Vant::UtfStringView missionName,
                                                 CampaignState& out) {
    return Marrowlance::CreateCampaignState(profile, campaignResource, missionName, out);
}

const Vant::UserGameProfile* GameControllerServices::GetCurrentUserProfile() {
    return Vant::GetCurrentUserGameProfile();
}

void GameControllerServices::AddListeners(ControllerState&) {}

void GameControllerServices::RemoveListeners(ControllerState&) {}

bool GameControllerServices::SignInPairsControllers() { return true; }

Vant::Vector<SignInUserEntry> GameControllerServices::GetSignInUsers() { return {}; }

void GameControllerServices::UpdateSignInUser(const SignInUserEntry&) {}

Vant::Vector<Vant::ControllerId> GameControllerServices::GetInputControllerIds() { return {}; }

} // namespace Marrowlance
