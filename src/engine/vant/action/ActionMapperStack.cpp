#include "engine/vant/action/ActionMapperStack.h"

#include <algorithm>

#include "engine/vant/action/ActionListener.h"
#include "engine/vant/action/ActionMapper.h"
#include "vuz/vant/base/StringHash.h"

namespace Vant {

ActionListener::~ActionListener() = default;

ActionMapperStack::ActionMapperStack() : m_valueFilter([](ActionMapper&, const UtfString&, float&) { return false; }) {}

ActionMapperStack::~ActionMapperStack() = default;

bool ActionMapperStack::AddMapper(const UtfString& name, SharedPtr<ActionMapper> mapper, std::int32_t priority) {
    for (const Entry& entry : m_mappers)
        if (entry.name == name)
            return false;
    m_mappers.push_back(Entry{std::move(mapper), name, priority});
    std::stable_sort(m_mappers.begin(), m_mappers.end(),
                     [](const Entry& a, const Entry& b) { return a.priority < b.priority; });
    return true;
}

ActionMapper* ActionMapperStack::FindMapper(const UtfString& name) const {
    for (const Entry& entry : m_mappers)
        if (entry.name == name)
            return entry.mapper.get();
    return nullptr;
}

void ActionMapperStack::RemoveMapper(const UtfString& name) {
    const std::uint32_t hash = StringHash::CalcHash(name);
    auto found = std::find_if(m_mappers.begin(), m_mappers.end(),
                              [&](const Entry& entry) { return StringHash::CalcHash(entry.name) == hash; });
    if (found != m_mappers.end())
        m_mappers.erase(found);
}

void ActionMapperStack::RemoveMapper(const ActionMapper* mapper) {
    auto found = std::find_if(m_mappers.begin(), m_mappers.end(),
                              [&](const Entry& entry) { return entry.mapper.get() == mapper; });
    if (found != m_mappers.end())
        m_mappers.erase(found);
}

void ActionMapperStack::SetValueFilter(ValueFilter filter) {
    // An empty filter would be called every update: keep the one that leaves values alone.
    if (!filter)
        filter = [](ActionMapper&, const UtfString&, float&) { return false; };
    m_valueFilter = std::move(filter);
}

void ActionMapperStack::AddListener(ActionListener* listener) {
    if (listener)
        m_listeners.push_back(listener);
}

void ActionMapperStack::RemoveListener(ActionListener* listener) {
    auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end())
        m_listeners.erase(found);
}

} // namespace Vant
