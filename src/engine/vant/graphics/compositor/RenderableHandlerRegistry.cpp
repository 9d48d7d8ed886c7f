#include "engine/vant/graphics/compositor/RenderableHandlerRegistry.h"

namespace Vant {

RenderableHandlerRegistry::RenderableHandlerRegistry() : m_current(&m_empty) {}

RenderableHandlerRegistry& RenderableHandlerRegistry::GetInstance() {
    static RenderableHandlerRegistry registry;
    return registry;
}

const RenderableHandlerTable* RenderableHandlerRegistry::SetCurrentTable(const RenderableHandlerTable* table) {
    const RenderableHandlerTable* previous = m_current;
    m_current = table ? table : &m_empty;
    return previous;
}

} // namespace Vant
