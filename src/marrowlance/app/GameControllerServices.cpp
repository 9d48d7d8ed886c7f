#include "marrowlance/app/GameControllerServices.h"

#include <string_view>

#include "engine/vant/app/framework/DefaultSignIn.h"
#include "engine/vant/app/framework/Framework.h"
#include "engine/vant/app/framework/FrameworkEnvironment.h"
#include "engine/vant/app/framework/InitResourcesState.h"
#include "engine/vant/app/framework/ResourcePluginTable.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "marrowlance/app/CampaignState.h"
#include "marrowlance/app/GameResourcePlugins.h"
#include "marrowlance/app/GameplayGameServices.h"
#include "marrowlance/app/GameplayState.h"
#include "marrowlance/app/StartupStates.h"
#include "marrowlance/app/VfsScriptFileReloader.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderKvp.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/user/UserGameProfile.h"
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

// The headless machine's one input device: a keyboard that is never pressed. The sign-in takes
// its user with it.
class GameHeadlessKeyboard final : public Vant::InputDevicePort {
public:
    Vant::Vector<Vant::ControllerId> GetDevices() const override {
        Vant::Vector<Vant::ControllerId> devices;
        devices.push_back(Vant::ControllerId{Vant::ControllerType::KEYBOARD, 0});
        return devices;
    }
    void AddListener(Vant::InputDeviceListener*) override {}
    void RemoveListener(Vant::InputDeviceListener*) override {}
};

} // namespace

bool CollectGuiDefinitionMaterials(Vant::UtfStringView text, Vant::UtfStringView source,
                                   Vant::Vector<Vant::UtfString>& materials) {
    Vant::PTree tree;
    Vant::ReadKvpText(text, source, tree);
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
    : m_framework(framework), m_vfs(vfs), m_baseFolder(baseFolder),
      m_signIn(Vant::MakeUnique<Vant::DefaultSignIn>(Vant::GetAllocatorCore())),
      m_input(Vant::MakeUnique<GameHeadlessKeyboard>(Vant::GetAllocatorCore())),
      m_gameplayServices(Vant::MakeUnique<GameGameplayServices>(Vant::GetAllocatorCore(), &framework.GetEnvironment())) {}

// The main resources leave the script file reloader listening to the file system.
GameControllerServices::~GameControllerServices() { VfsScriptFileReloader::GetInstance().DetachFromVfs(m_vfs); }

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
    Vant::SignInState::Services services;
    services.signIn = m_signIn.get();
    services.input = m_input.get();
    services.config = &m_framework.GetEnvironment().GetConfigStore();
    services.registry = &m_framework.GetEnvironment().GetConfigRegistry();
    // No campaign saves yet: the user's list is empty as soon as it is asked for.
    SignInState::CampaignListLoader noCampaigns = [](const Vant::User&, std::function<void()> ended) { ended(); };
    return Vant::MakeShared<SignInState>(Vant::GetAllocatorCore(), services, nullptr, std::move(noCampaigns));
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
    return Vant::MakeShared<GameplayState>(Vant::GetAllocatorCore(), profile, campaign, m_gameplayServices.get());
}

void GameControllerServices::PostInitialize() {
    m_framework.PostInit();
    Vant::ResourceManager* manager = m_framework.GetEnvironment().GetResourceManager();
    if (!manager)
        return;
    Vant::ResourceManagerPluginSink sink(*manager);
    RegisterResourcePlugins(sink);
    // The game's plugins join the file system and read what is mounted, as the engine's did.
    manager->InitializePlugins();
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

void GameControllerServices::InitGui() {
    m_framework.InitGui();
    m_framework.InitRenderResources();
}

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
    // The profile lives on after a new sign-in replaces it only while someone holds it; the states
    // are handed the current one, which a new sign-in replaces only after they are left.
    return Vant::UserGameProfile::GetCurrent().get();
}

void GameControllerServices::AddListeners(ControllerState&) {}

void GameControllerServices::RemoveListeners(ControllerState&) {}

bool GameControllerServices::SignInPairsControllers() { return true; }

Vant::Vector<SignInUserEntry> GameControllerServices::GetSignInUsers() {
    Vant::Vector<SignInUserEntry> entries;
    for (const Vant::User& user : m_signIn->GetUsers()) {
        SignInUserEntry entry;
        entry.id = user.m_id;
        entry.name = user.m_name;
        entry.controllers = user.m_controllers;
        entry.flags = user.m_status;
        entry.platformData = user.m_platformData;
        entries.push_back(std::move(entry));
    }
    return entries;
}

void GameControllerServices::UpdateSignInUser(const SignInUserEntry&) {}

Vant::Vector<Vant::ControllerId> GameControllerServices::GetInputControllerIds() { return m_input->GetDevices(); }

void GameControllerServices::SetCurrentUser(const SignInUserEntry& entry) {
    const Vant::SharedPtr<Vant::UserGameProfile> profile = Vant::UserGameProfile::GetCurrent();
    if (!profile)
        return;
    Vant::User user;
    user.m_id = entry.id;
    user.m_name = entry.name;
    user.m_controllers = entry.controllers;
    user.m_platformData = entry.platformData;
    user.m_status = entry.flags;
    profile->SetUser(user);
}

} // namespace Marrowlance
