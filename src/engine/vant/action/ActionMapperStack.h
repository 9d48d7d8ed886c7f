#pragma once

#include <cstdint>
#include <functional>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class ActionListener;
class ActionMapper;

// One user's mappers, ordered by priority (ascending; equal priorities in insertion order).
// Input is offered from the highest priority down.
class ActionMapperStack {
public:
    struct Entry {
        SharedPtr<ActionMapper> mapper;
        UtfString name;
        std::int32_t priority = 0;
    };

    // May replace an action's value; true when it left a value to store.
    using ValueFilter = std::function<bool(ActionMapper& mapper, const UtfString& action, float& value)>;

    ActionMapperStack();
    ~ActionMapperStack();
    ActionMapperStack(const ActionMapperStack&) = delete;
    ActionMapperStack& operator=(const ActionMapperStack&) = delete;

    // False when a mapper of that name stands on the stack already.
    bool AddMapper(const UtfString& name, SharedPtr<ActionMapper> mapper, std::int32_t priority);
    bool Push(const UtfString& name, SharedPtr<ActionMapper> mapper, std::int32_t priority) {
        return AddMapper(name, std::move(mapper), priority);
    }
    ActionMapper* FindMapper(const UtfString& name) const;
    ActionMapper* Find(const UtfString& name) const { return FindMapper(name); }
    // The first entry whose name has the same hash.
    void RemoveMapper(const UtfString& name);
    void Remove(const UtfString& name) { RemoveMapper(name); }
    void RemoveMapper(const ActionMapper* mapper);

    void SetValueFilter(ValueFilter filter);
    const ValueFilter& GetValueFilter() const { return m_valueFilter; }

    // Not owned; no duplicate check.
    void AddListener(ActionListener* listener);
    void RemoveListener(ActionListener* listener);
    const Vector<ActionListener*>& GetListeners() const { return m_listeners; }

    const Vector<Entry>& GetMappers() const { return m_mappers; }

private:
    Vector<Entry> m_mappers;
    ValueFilter m_valueFilter;
    Vector<ActionListener*> m_listeners;
};

} // namespace Vant
