#include "engine/vant/app/framework/RenderingAccess.h"

#include <atomic>

namespace Vant {
namespace {

std::atomic<RenderingState*> g_accessRenderingState{nullptr};
std::atomic<BaseFrameworkState*> g_accessOwner{nullptr};

} // namespace

RenderingState* RenderingAccess::Acquire(BaseFrameworkState* state) {
    RenderingState* renderingState = g_accessRenderingState.load();
    if (!renderingState || !state)
        return nullptr;
    BaseFrameworkState* expected = nullptr;
    if (g_accessOwner.compare_exchange_strong(expected, state) || expected == state)
        return renderingState;
    return nullptr;
}

void RenderingAccess::Release(BaseFrameworkState* state) {
    BaseFrameworkState* expected = state;
    g_accessOwner.compare_exchange_strong(expected, nullptr);
}

BaseFrameworkState* RenderingAccess::GetOwner() { return g_accessOwner.load(); }

RenderingState* RenderingAccess::GetRenderingState() { return g_accessRenderingState.load(); }

void RenderingAccess::Register(RenderingState* renderingState) { g_accessRenderingState.store(renderingState); }

void RenderingAccess::Unregister(RenderingState* renderingState) {
    RenderingState* expected = renderingState;
    if (g_accessRenderingState.compare_exchange_strong(expected, nullptr))
        g_accessOwner.store(nullptr);
}

} // namespace Vant
