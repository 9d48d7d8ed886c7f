#include "engine/vant/app/harness/BootHarnessState.h"

#include "engine/vant/app/framework/InitResourcesState.h"
#include "engine/vant/app/harness/HarnessInput.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/vfs/Vfs.h"

namespace Vant {

BootHarnessState::BootHarnessState(Vfs* vfs, UtfStringView baseFolder, HarnessInput& input,
                                   std::function<void()> requestQuit)
    : m_vfs(vfs), m_baseFolder(baseFolder), m_input(input), m_requestQuit(std::move(requestQuit)) {}

BootHarnessState::~BootHarnessState() = default;

std::int32_t BootHarnessState::OnEnter() {
    Vector<InitResourcesLocation> locations;
    locations.push_back({UtfString("data"), UtfString(), 0});
    m_resources = MakeShared<InitResourcesState>(GetAllocatorCore(), m_vfs, m_baseFolder, locations);
    if (AppMsm* msm = GetMsm())
        msm->Push(m_resources);
    return 0;
}

void BootHarnessState::OnUpdate(float) {
    // Left by itself: its leave has run once it is no longer active.
    if (!m_mounted && m_resources && m_resources->GetRunState() == kLeaving && !m_resources->IsActive()) {
        m_mounted = true;
        Vector<UtfString> files;
        if (m_vfs)
            m_vfs->ListAllFiles(files);
        const UtfString line = UtfString::Format("Boot: mounted files: %u", static_cast<unsigned>(files.size()));
        Log(line.c_str(), "engine/vant/app/harness/BootHarnessState");
    }
    if (!m_inputEnded) {
        UtfString arrived;
        m_inputEnded = !m_input.Read(arrived);
    }
    if (m_mounted && m_inputEnded && !m_quitRequested) {
        m_quitRequested = true;
        if (m_requestQuit)
            m_requestQuit();
    }
}

} // namespace Vant
