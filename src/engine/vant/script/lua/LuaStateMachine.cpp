#include "engine/vant/script/lua/LuaStateMachine.h"

#include <cstdio>

#include "engine/vant/script/lua/LuaState.h"

namespace Vant {
namespace {

StringHash HashOfAddress(const void* address) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", address);
    // Registered: archives write a hash as its text, and saved data refers to the machine by it.
    return StringHash(UtfStringView(text));
}

} // namespace

LuaStateMachine::LuaStateMachine() : m_hash(HashOfAddress(this)) {}

LuaStateMachine::LuaStateMachine(const LuaObject& context) : m_hash(HashOfAddress(this)), m_context(context) {}

LuaStateMachine::LuaStateMachine(const LuaStateMachine& other)
    : StateMachine(other), m_hash(other.m_hash), m_context(other.m_context) {}

LuaStateMachine::LuaStateMachine(LuaStateMachine&& other) noexcept
    : StateMachine(std::move(other)), m_hash(other.m_hash), m_context(other.m_context) {}

LuaStateMachine::~LuaStateMachine() { m_context.Reset(); }

void LuaStateMachine::SetContext(const LuaObject& context) {
    m_context = context;
    for (auto& entry : m_states) {
        if (entry.second && entry.second->GetTypeHash() == TypeHashOf<LuaState>())
            static_cast<LuaState*>(entry.second.get())->SetContext(context);
    }
}

} // namespace Vant
