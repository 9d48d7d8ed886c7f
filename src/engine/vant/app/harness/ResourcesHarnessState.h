#pragma once

#include <functional>

#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

class InitResourcesState;
class Vfs;

// The harness's "resources" state: it mounts the data location "data" of the base folder in the
// `load_order` the settings give (through a resource initialisation state it pushes on entry), logs
// how many files the file system then holds, and asks the application to quit without waiting for
// any input, so that a run checks the data alone.
class ResourcesHarnessState : public BaseFrameworkState {
public:
    // The file system outlives the state.
    ResourcesHarnessState(Vfs* vfs, UtfStringView baseFolder, std::function<void()> requestQuit);
    ~ResourcesHarnessState() override;

    VANT_SELF_AWARE_TYPE(ResourcesHarnessState)

    std::int32_t OnEnter() override;
    void OnUpdate(float dt) override;

protected:
    // `label` starts the mounted-files line, logged at `location`.
    ResourcesHarnessState(Vfs* vfs, UtfStringView baseFolder, std::function<void()> requestQuit, const char* label,
                          const char* location);

    // Asked on every update; the state quits once the data is mounted and this holds.
    virtual bool IsDoneWaiting() { return true; }

private:
    Vfs* m_vfs;
    UtfString m_baseFolder;
    std::function<void()> m_requestQuit;
    const char* m_label;
    const char* m_location;
    SharedPtr<InitResourcesState> m_resources;
    bool m_mounted = false;
    bool m_quitRequested = false;
};

} // namespace Vant
