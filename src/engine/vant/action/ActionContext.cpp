#include "engine/vant/action/ActionContext.h"

#include <algorithm>
#include <cmath>

#include "engine/vant/action/ActionListener.h"
#include "engine/vant/action/ActionMapper.h"
#include "engine/vant/action/ActionMapperStack.h"

namespace Vant {

namespace {

struct ActionDispatchEntry {
    SharedPtr<ActionMapper> mapper;
    std::int32_t priority;
};

// The mappers of the stacks, the first stack's first, in one list ordered by priority.
Vector<ActionDispatchEntry> CollectActionDispatchEntries(const Vector<SharedPtr<ActionMapperStack>>& stacks) {
    Vector<ActionDispatchEntry> entries;
    for (const SharedPtr<ActionMapperStack>& stack : stacks)
        for (const ActionMapperStack::Entry& entry : stack->GetMappers())
            if (entry.mapper)
                entries.push_back(ActionDispatchEntry{entry.mapper, entry.priority});
    std::stable_sort(entries.begin(), entries.end(), [](const ActionDispatchEntry& a, const ActionDispatchEntry& b) {
        return a.priority < b.priority;
    });
    return entries;
}

// Walks the mappers from the highest priority down and stops after one that consumed the input, or
// that is active and exclusive, when `mayStop` (releases and zero values reach every mapper).
template <class Handler>
void DispatchByPriority(const Vector<SharedPtr<ActionMapperStack>>& stacks, bool mayStop, Handler handler) {
    const Vector<ActionDispatchEntry> entries = CollectActionDispatchEntries(stacks);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        ActionMapper& mapper = *it->mapper;
        const bool consumed = handler(mapper);
        if (mayStop && (consumed || (mapper.IsActive() && mapper.IsExclusive())))
            return;
    }
}

// The mappers of a stack in stack order; a copy, since mappers may push and pop mappers.
Vector<SharedPtr<ActionMapper>> ActionStackMappers(const ActionMapperStack& stack) {
    Vector<SharedPtr<ActionMapper>> mappers;
    for (const ActionMapperStack::Entry& entry : stack.GetMappers())
        if (entry.mapper)
            mappers.push_back(entry.mapper);
    return mappers;
}

} // namespace

ActionContext::ActionContext() {
    m_eventQueue.reserve(kEventQueueCapacity);
    AddStack(User());
}

ActionContext::~ActionContext() = default;

ActionContext* ActionContext::GetInstance() {
    static ActionContext instance;
    return &instance;
}

SharedPtr<ActionMapperStack> ActionContext::GetStack(const UtfString& name) const {
    for (const StackEntry& entry : m_stacks)
        if (entry.name == name)
            return entry.stack;
    return {};
}

SharedPtr<ActionMapperStack> ActionContext::GetDefaultMapper() const { return GetStack(UtfString()); }

SharedPtr<ActionMapperStack> ActionContext::AddStack(const User& user) {
    if (GetStack(user.m_id))
        return {};
    SharedPtr<ActionMapperStack> stack = MakeShared<ActionMapperStack>(GetAllocatorCore());
    m_stacks.push_back(StackEntry{stack, user.m_id});
    return stack;
}

Vector<SharedPtr<ActionMapperStack>> ActionContext::GetStacksForDevice(const ControllerId& device) const {
    Vector<SharedPtr<ActionMapperStack>> stacks;
    if (SharedPtr<ActionMapperStack> defaultStack = GetDefaultMapper())
        stacks.push_back(std::move(defaultStack));
    for (const User& user : m_users) {
        if (std::find(user.m_controllers.begin(), user.m_controllers.end(), device) == user.m_controllers.end())
            continue;
        if (!user.m_id.empty())
            if (SharedPtr<ActionMapperStack> own = GetStack(user.m_id))
                stacks.push_back(std::move(own));
        break;
    }
    return stacks;
}

void ActionContext::ForEachStack(
    const std::function<void(const UtfString& name, ActionMapperStack& stack)>& function) const {
    // A copy: the function may add or remove stacks.
    const Vector<StackEntry> stacks = m_stacks;
    for (auto it = stacks.rbegin(); it != stacks.rend(); ++it)
        function(it->name, *it->stack);
}

void ActionContext::DispatchKey(const ControllerId& device, std::int32_t keyCode, bool pressed) {
    DispatchByPriority(GetStacksForDevice(device), pressed,
                       [&](ActionMapper& mapper) { return mapper.OnKey(keyCode, pressed); });
}

void ActionContext::DispatchStickAxis(const ControllerId& device, std::int32_t stickNo, std::int32_t axis,
                                      float value) {
    DispatchByPriority(GetStacksForDevice(device), value != 0.0f,
                       [&](ActionMapper& mapper) { return mapper.OnStick(stickNo, axis, value); });
}

void ActionContext::DispatchTrigger(const ControllerId& device, std::int32_t triggerCode, float value) {
    DispatchByPriority(GetStacksForDevice(device), value != 0.0f,
                       [&](ActionMapper& mapper) { return mapper.OnTrigger(triggerCode, value); });
}

void ActionContext::DispatchMouseWheel(float value) {
    DispatchByPriority(GetStacksForDevice(ControllerId{ControllerType::MOUSE, 0}), true,
                       [&](ActionMapper& mapper) { return mapper.OnMouseWheel(value); });
}

void ActionContext::DispatchMouseMove(float x, float y, float deltaX, float deltaY) {
    // Stacks are walked one after the other here, the default stack first, not merged.
    for (const SharedPtr<ActionMapperStack>& stack : GetStacksForDevice(ControllerId{ControllerType::MOUSE, 0})) {
        const Vector<SharedPtr<ActionMapper>> mappers = ActionStackMappers(*stack);
        for (auto it = mappers.rbegin(); it != mappers.rend(); ++it) {
            ActionMapper& mapper = **it;
            bool consumed = mapper.OnMouseAxis(0, deltaX * m_mouseScale);
            consumed = mapper.OnMouseAxis(1, deltaY * m_mouseScale) || consumed;
            consumed = mapper.OnMouseAbsolute(0, x) || consumed;
            consumed = mapper.OnMouseAbsolute(1, y) || consumed;
            if (consumed || (mapper.IsActive() && mapper.IsExclusive()))
                return;
        }
    }
}

void ActionContext::UpdateStickDirectionKeys(const ControllerId& device, std::int32_t stickNo, float x, float y) {
    const std::int32_t stick = std::clamp(stickNo, 0, 1);
    // +x, -x, +y, -y of the left stick, then of the right stick.
    static constexpr std::int32_t kDirectionCodes[2][4] = {{275, 276, 277, 278}, {270, 271, 272, 273}};
    const DirectionKey key{device.m_type, device.m_id, stick};
    auto found = m_directionKeys.find(key);
    const std::int32_t held = found == m_directionKeys.end() ? kNoDirectionKey : found->second;
    // Hysteresis: a held direction lets go later than a new one starts.
    const float threshold = held == kNoDirectionKey ? 0.5f : 0.3f;
    std::int32_t next = kNoDirectionKey;
    if (x > threshold + std::fabs(y))
        next = kDirectionCodes[stick][0];
    else if (-x > threshold + std::fabs(y))
        next = kDirectionCodes[stick][1];
    else if (y > threshold + std::fabs(x))
        next = kDirectionCodes[stick][2];
    else if (-y > threshold + std::fabs(x))
        next = kDirectionCodes[stick][3];
    if (next == held)
        return;
    if (held != kNoDirectionKey)
        DispatchKey(device, held, false);
    if (next != kNoDirectionKey)
        DispatchKey(device, next, true);
    m_directionKeys[key] = next;
}

void ActionContext::OnMouseMove(float x, float y, float dx, float dy) {
    m_mouseX = x;
    m_mouseY = y;
    m_mouseDeltaX += dx;
    m_mouseDeltaY += dy * m_verticalFactor;
}

void ActionContext::OnMouseWheel(float delta) { m_wheel += delta; }

void ActionContext::OnKeyDown(const ControllerId& device, std::int32_t code) { DispatchKey(device, code, true); }

void ActionContext::OnKeyUp(const ControllerId& device, std::int32_t code) { DispatchKey(device, code, false); }

void ActionContext::OnStick(const ControllerId& device, std::int32_t stick, float x, float y) {
    if (std::sqrt(x * x + y * y) < m_stickDeadZone) {
        x = 0.0f;
        y = 0.0f;
    }
    DispatchStickAxis(device, stick, 0, x);
    DispatchStickAxis(device, stick, 1, y);
    UpdateStickDirectionKeys(device, stick, x, y);
}

void ActionContext::OnTrigger(const ControllerId& device, std::int32_t trigger, float value) {
    DispatchTrigger(device, trigger, value);
}

void ActionContext::PostEvent(const InputEvent& event) {
    std::lock_guard<std::mutex> lock(m_queueLock);
    if (m_eventQueue.size() >= kEventQueueCapacity)
        m_eventQueue.pop_back();
    m_eventQueue.push_back(event);
}

void ActionContext::DispatchQueuedEvents() {
    Vector<InputEvent> events;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        events.swap(m_eventQueue);
        m_eventQueue.reserve(kEventQueueCapacity);
    }
    for (const InputEvent& event : events) {
        switch (event.kind) {
        case InputEvent::kMouseMove:
            OnMouseMove(event.x, event.y, event.dx, event.dy);
            break;
        case InputEvent::kMouseWheel:
            OnMouseWheel(event.x);
            break;
        case InputEvent::kKeyDown:
            OnKeyDown(event.device, event.code);
            break;
        case InputEvent::kKeyUp:
            OnKeyUp(event.device, event.code);
            break;
        case InputEvent::kStick:
            OnStick(event.device, event.code, event.x, event.y);
            break;
        case InputEvent::kTrigger:
            OnTrigger(event.device, event.code, event.x);
            break;
        }
    }
}

void ActionContext::Update(float frameTime) {
    m_mouseDeltaX = 0.0f;
    m_mouseDeltaY = 0.0f;
    m_wheel = 0.0f;

    ForEachStack([&](const UtfString&, ActionMapperStack& stack) {
        for (const SharedPtr<ActionMapper>& mapper : ActionStackMappers(stack))
            mapper->Update(frameTime);
    });

    // Changes made by the previous update, highest priority first.
    ForEachStack([&](const UtfString&, ActionMapperStack& stack) {
        const Vector<SharedPtr<ActionMapper>> mappers = ActionStackMappers(stack);
        for (auto it = mappers.rbegin(); it != mappers.rend(); ++it) {
            const ActionMapper& mapper = **it;
            for (const auto& value : mapper.GetCurrentValues()) {
                float previous = 0.0f;
                mapper.TryGetActionValue(value.first, 1, previous);
                const bool differs = previous < value.second || previous > value.second;
                if (!differs)
                    continue;
                const Vector<ActionListener*> listeners = stack.GetListeners();
                for (ActionListener* listener : listeners)
                    listener->OnActionChanged(stack, value.first, previous, value.second);
            }
        }
    });

    ForEachStack([&](const UtfString&, ActionMapperStack& stack) {
        for (const SharedPtr<ActionMapper>& mapper : ActionStackMappers(stack))
            mapper->StorePreviousValues();
    });

    DispatchQueuedEvents();

    ForEachStack([&](const UtfString&, ActionMapperStack& stack) {
        for (const SharedPtr<ActionMapper>& mapper : ActionStackMappers(stack))
            mapper->ApplyInputs();
    });
    ForEachStack([&](const UtfString&, ActionMapperStack& stack) {
        for (const SharedPtr<ActionMapper>& mapper : ActionStackMappers(stack))
            mapper->AdvanceAndEvaluateComposites(frameTime);
    });
    ForEachStack([&](const UtfString&, ActionMapperStack& stack) {
        const ActionMapperStack::ValueFilter filter = stack.GetValueFilter();
        for (const SharedPtr<ActionMapper>& mapper : ActionStackMappers(stack)) {
            Vector<std::pair<UtfString, float>> filtered;
            for (const auto& value : mapper->GetCurrentValues()) {
                float result = value.second;
                if (filter(*mapper, value.first, result))
                    filtered.emplace_back(value.first, result);
            }
            for (const auto& value : filtered)
                mapper->SetActionValue(value.first, value.second);
        }
    });

    DispatchMouseMove(m_mouseX, m_mouseY, m_mouseDeltaX, m_mouseDeltaY);
    DispatchMouseWheel(m_wheel);
}

void ActionContext::OnUserEvent(const User& user, std::int32_t kind) {
    if (kind == kUserSignedIn) {
        AddStack(user);
        auto known =
            std::find_if(m_users.begin(), m_users.end(), [&](const User& other) { return other.m_id == user.m_id; });
        if (known != m_users.end())
            *known = user;
        else
            m_users.push_back(user);
    } else if (kind == kUserSignedOut) {
        // The empty id names the default stack, which no user owns.
        if (user.m_id.empty())
            return;
        auto stack = std::find_if(m_stacks.begin(), m_stacks.end(),
                                  [&](const StackEntry& entry) { return entry.name == user.m_id; });
        if (stack != m_stacks.end())
            m_stacks.erase(stack);
        auto known =
            std::find_if(m_users.begin(), m_users.end(), [&](const User& other) { return other.m_id == user.m_id; });
        if (known != m_users.end())
            m_users.erase(known);
    }
}

} // namespace Vant
