#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/vant/app/framework/port/FrameworkPorts.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "engine/vant/app/msm/FrameworkEventBusFwd.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UniquePtr.h"

namespace Vant {

class AppState;
class ApplicationPort;
class AudioLoaderModifiedFilesListener;
class AudioPort;
class CommandLineArgs;
class CompositorPort;
class Config;
class ConfigSources;
class ControllerActivityWatcher;
class FrameworkEnvironment;
class GuiPort;
class GuiScenePort;
class OverlayPort;
class PhysicsPort;
class RenderBackendPort;
class RenderWindowPort;
class RenderingState;
class ResourcePluginSink;
class SaveGuiHandler;
class SaveRequestProcessor;
class TypeIds;
class ScopedConfigCallbacks;
class Vfs;

// The spine of the running application: it owns the application-state machine with the framework
// bus, the rendering state, the debug overlays, the controller activity watcher and the change
// callbacks it registers on settings. The application builds one, initialises it once, updates it
// once per main-loop tick and shuts it down before destroying it, all on the main thread.
// Init starts the engine in a fixed order, the first application state last; everything later in
// the program's life happens in application states. The steps whose subsystems are not here yet
// are virtual and do nothing.
class Framework : public FrameworkEventNode {
public:
    // The application and the file system outlive the framework. Without an environment the
    // framework starts and stops the process's own services.
    Framework(Vfs* vfs, ApplicationPort* application, SharedPtr<AppState> initialState,
              FrameworkEnvironment* environment = nullptr);
    ~Framework() override;
    Framework(const Framework&) = delete;
    Framework& operator=(const Framework&) = delete;

    // Passed on to the rendering state, when there is one.
    virtual void OnFocusChanged(bool gained);
    virtual void OnSuspend();
    virtual void OnResume();

    // Steps of Init.
    // Configures the mixer from `sound_mixer_config`, binds the six volume settings to the audio
    // backend and lets changed audio files be read again on their next use.
    virtual void InitAudioSettings();
    // Gathers the settings from their sources into the store and applies them to the variables
    // (highest first): the command line, the file named by `config`, "developer.cfg" and "local.cfg"
    // of the "config" save container, "initial_config_win.cfg" and "initial_config.cfg" in the base
    // folder's "config" folder, the built-in defaults.
    virtual void LoadConfig();
    // Chooses the render system ("dx12" only when asked for and supported) and the adapter (the
    // configured one while it is present), stores both, and has the application create the render
    // system.
    virtual void SelectRenderSystem();
    // Chooses the display (the configured one while it is present, else the primary one) and the
    // video mode (the configured one when the display shows it, else the display's size), stores
    // both, has the application create the window, and keeps `mouse_clamp` applied to the mouse.
    virtual void CreateRenderWindow();
    virtual void InitLampSettings();
    // The rendering state with its render thread, for this framework.
    virtual SharedPtr<RenderingState> CreateRenderingState();

    // Before Init: whether the controller activity watcher runs.
    void SetControllerWatch(bool enabled);
    // The application's argument list as keys with values.
    CommandLineArgs ParseCommandLine() const;
    // The render and window settings, as a block of log lines.
    void LogDisplayConfig() const;
    // The start-up sequence; a non-empty first state replaces the initial one and is entered at
    // the next Update. Steps report their own problems and the sequence goes on.
    void Init(SharedPtr<AppState> firstState);
    // Once per main-loop tick, dt in seconds since the previous one.
    void Update(float dt);
    // Once, after the main loop: the rendering state leaves first, then every other state, newest
    // first; then the task scheduler closes and the shared services are released.
    void Shutdown();
    // 1 game pad, 2 keyboard and mouse, 4 not yet known.
    std::uint8_t GetControllerDevice() const;

    // Before Init: fills the framework's services from the given ports; empty members keep the
    // current ones.
    void SetPorts(FrameworkPorts ports);
    RenderBackendPort& GetRenderBackend() const { return *m_ports.renderBackend; }
    RenderWindowPort& GetRenderWindow() const { return *m_ports.renderWindow; }
    CompositorPort& GetCompositor() const { return *m_ports.compositor; }
    GuiPort& GetGui() const { return *m_ports.gui; }
    AudioPort& GetAudio() const { return *m_ports.audio; }
    PhysicsPort& GetPhysics() const { return *m_ports.physics; }

    // The first step of post-initialisation, once the start-up data is mounted: reads
    // "scripts/physics/collision_matrix.csv" and "scripts/physics/physics_materials.kvp" and makes
    // the physics object from them. A file that cannot be read leaves its tables built in.
    void InitPhysics(Vfs& vfs);

    // The rest of the engine's start, once the game's start-up data is mounted (in the game's
    // handler of that event): physics, entity types, the GUI and localisation loaders, the
    // resource plugins and the console's completion.
    void PostInit();
    // Registers every line of "scripts/types.kvp" as an entity type name; no file, no names.
    void LoadEntityTypes(Vfs& vfs);
    // The resource plugins, in their fixed order, then the application's, handed to the resource
    // manager, which then registers them with the file system (one listing of what is mounted).
    void RegisterResourcePlugins();
    // After the game has set up its start-up GUI: queues the GUI's initialisation on the render
    // thread, makes the rendering state an active state (from the next Update) and has it follow
    // changes of the input device. Nothing without a rendering state.
    void InitGui();
    // Before PostInit: adds the application's resource plugins after the engine's.
    void SetApplicationPlugins(std::function<void(ResourcePluginSink&)> addPlugins);
    // After the game's GUI is set up: the compositor descriptions, and the fallback texture
    // "materials/textures/error.dds" loaded and kept by the resource manager.
    void InitRenderResources();
    // Requests the materials a GUI definition uses: queued only, or each waited for. A definition
    // the GUI database cannot find is reported and requests nothing.
    void PrecacheGuiMaterials(UtfStringView definition, bool asynchronous);
    // Requests every font resource: queued only, or each waited for; nothing without a font plugin.
    void PrecacheFonts(bool asynchronous);
    // Before PostInit: the registry the entity type names go to; the process's by default. It
    // outlives the framework.
    void SetEntityTypeIds(TypeIds* ids);

    // The debug overlays, under the hashes of their names; made by Init.
    void CreateOverlays();
    const OverlayPort* FindOverlay(StringHash name) const;
    OverlayPort* FindOverlay(StringHash name);
    std::size_t GetOverlayCount() const;
    // Every overlay, in the order of their name hashes, updates its items in the scene.
    void UpdateOverlays(float dt, GuiScenePort& scene);

    AppMsm& GetMsm() { return m_msm; }
    // Performs the save requests sent on the framework bus; started by Init.
    SaveRequestProcessor& GetSaveRequestProcessor() { return *m_saveProcessor; }
    // Shows the save popups; initialised by Init, updated after the state machine each tick.
    SaveGuiHandler& GetSaveGuiHandler() { return *m_saveGuiHandler; }
    Vfs* GetVfs() const { return m_vfs; }
    ApplicationPort* GetApplication() const { return m_application; }
    const SharedPtr<RenderingState>& GetRenderingState() const { return m_renderingState; }
    // The values of the initial configuration files, once LoadConfig ran.
    const Config& GetInitialConfig() const;
    // The sources LoadConfig read; null before.
    ConfigSources* GetConfigSources() const { return m_configSources.get(); }
    FrameworkEnvironment& GetEnvironment() const { return *m_environment; }

private:
    struct Overlays;

    void InitMouseSensitivity();
    void RemoveAudioFilesListener();
    void ReleaseConsoleInput();
    void InitMouseClamp();
    void WaitForExecutors();

    FrameworkEnvironment* m_environment;
    // Declared before the states and overlays, which may hold what they made.
    FrameworkPorts m_ports;
    SharedPtr<AppState> m_initialState;
    AppMsm m_msm;
    // After the machine: it leaves the machine's bus before the bus goes.
    UniquePtr<SaveRequestProcessor> m_saveProcessor;
    UniquePtr<SaveGuiHandler> m_saveGuiHandler;
    Vfs* m_vfs;
    ApplicationPort* m_application;
    UniquePtr<Overlays> m_overlays;
    UniquePtr<ControllerActivityWatcher> m_watcher;
    UniquePtr<ScopedConfigCallbacks> m_configCallbacks;
    SharedPtr<RenderingState> m_renderingState;
    UniquePtr<ConfigSources> m_configSources;
    UniquePtr<Config> m_emptyConfig;
    // In the file system's listeners from InitAudioSettings to Shutdown.
    UniquePtr<AudioLoaderModifiedFilesListener> m_audioFilesListener;
    TypeIds* m_entityTypeIds;
    std::function<void(ResourcePluginSink&)> m_applicationPlugins;
};

} // namespace Vant
