#include "engine/vant/app/harness/ResourcesHarnessState.h"

#include "engine/vant/app/framework/InitResourcesState.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/vfs/Vfs.h"

namespace Vant {

ResourcesHarnessState::ResourcesHarnessState(Vfs* vfs, UtfStringView baseFolder, std::function<void()> requestQuit)
    : ResourcesHarnessState(vfs, baseFolder, std::move(requestQuit), "Resources",
                            "engine/vant/app/harness/ResourcesHarnessState") {}

ResourcesHarnessState::ResourcesHarnessState(Vfs* vfs, UtfStringView baseFolder, std::function<void()> requestQuit,
                                             const char* label, const char* location)
    : m_vfs(vfs), m_baseFolder(baseFolder), m_requestQuit(std::move(requestQuit)), m_label(label),
      m_location(location) {}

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
    const bool doneWaiting = IsDoneWaiting();
    // Left by itself: its leave has run once it is no longer active.
    if (!m_mounted && m_resources && m_resources->GetRunState() == kLeaving && !m_resources->IsActive()) {
        m_mounted = true;
        Vector<UtfString> files;
        if (m_vfs)
            m_vfs->ListAllFiles(files);
        const UtfString line =
            UtfString::Format("%s: mounted files: %u", m_label, static_cast<unsigned>(files.size()));
        Log(line.c_str(), m_location);
    }
    if (m_mounted && doneWaiting && !m_quitRequested) {
        m_quitRequested = true;
        if (m_requestQuit)
            m_requestQuit();
    }
}

} // namespace Vant
