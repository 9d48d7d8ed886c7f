#include "engine/vant/app/harness/ResourcesHarnessState.h"

#include "engine/vant/app/framework/InitResourcesState.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/vfs/Vfs.h"

namespace Vant {

ResourcesHarnessState::ResourcesHarnessState(Vfs* vfs, UtfStringView baseFolder, std::function<void()> requestQuit)
    : m_vfs(vfs), m_baseFolder(baseFolder), m_requestQuit(std::move(requestQuit)) {}

ResourcesHarnessState::~ResourcesHarnessState() = default;

std::int32_t ResourcesHarnessState::OnEnter() {
    Vector<InitResourcesLocation> locations;
    locations.push_back({UtfString("data"), UtfString(), 0});
    m_resources = MakeShared<InitResourcesState>(GetAllocatorCore(), m_vfs, m_baseFolder, locations);
    if (AppMsm* msm = GetMsm())
        msm->Push(m_resources);
    return 0;
}

void ResourcesHarnessState::OnUpdate(float) {
    // Left by itself: its leave has run once it is no longer active.
    if (m_quitRequested || !m_resources || m_resources->GetRunState() != kLeaving || m_resources->IsActive())
        return;
    m_quitRequested = true;
    Vector<UtfString> files;
    if (m_vfs)
        m_vfs->ListAllFiles(files);
    const UtfString line = UtfString::Format("Resources: mounted files: %u", static_cast<unsigned>(files.size()));
    Log(line.c_str(), "engine/vant/app/harness/ResourcesHarnessState");
    if (m_requestQuit)
        m_requestQuit();
}

} // namespace Vant
