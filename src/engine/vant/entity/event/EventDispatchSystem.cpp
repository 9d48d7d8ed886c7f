#include "engine/vant/entity/event/EventDispatchSystem.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "engine/vant/entity/World.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/reflection/EntityEventBase.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeName.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {

void EventDispatchSystem::Update(WorldEventBuses& buses, float dt) { buses.Update(dt); }

const char* EventDispatchSystem::GetTypeName() const { return "EventDispatchSystem"; }

TypeHash EventDispatchSystem::GetTypeHash() const { return MakeTypeHash("EventDispatchSystem"); }

void EventDispatchSystem::Update(float dt) {
    if (m_world)
        Update(m_world->GetEntityEventBus(), dt);
}

void EventDispatchSystem::Pack(Serializer& serializer) {
    if (m_world)
        Pack(m_world->GetEntityEventBus(), serializer);
}

void EventDispatchSystem::Unpack(Serializer& serializer) { Pack(serializer); }

const Type* EventDispatchSystem::FindSaveableType(std::uint32_t id, bool report) {
    const Type* type = TypeRegistry::GetInstance()->FindType(TypeHash(id));
    if (!type) {
        if (report && IsLoggingEnabled())
            Log("SaveAddressableEventBus: event with no reflection",
                "engine/vant/entity/event/EventDispatchSystem:156");
        return nullptr;
    }
    if (type->HasFlags(TypeFlags::LayoutExempt))
        return nullptr;
    const Type* base = type->GetBase();
    if (!base || base->GetHash() != TypeHashOf<EntityEventBase>()) {
        if (report && IsLoggingEnabled()) {
            const std::string text =
                std::string("SaveAddressableEventBus: invalid event inheritance  ") + type->GetName();
            Log(text.c_str(), "engine/vant/entity/event/EventDispatchSystem:169");
        }
        return nullptr;
    }
    return type;
}

const Type& EventDispatchSystem::FindLoadableType(std::uint32_t id) {
    if (const Type* type = TypeRegistry::GetInstance()->FindType(TypeHash(id)))
        return *type;
    char text[96];
    std::snprintf(text, sizeof(text), "Saved event of unknown type 0x%08X: the rest of the events cannot be read",
                  static_cast<unsigned>(id));
    throw SerializeException(text);
}

bool EventDispatchSystem::IsDelayedRecord(float delay) { return delay != 0.0f && !std::isnan(delay); }

void EventDispatchSystem::FailRead(const char* what) {
    throw SerializeException(std::string("Saved events: could not read the ") + what);
}

EventDispatchSystem::EventValue::EventValue(const Type& type) : m_type(type) {
    const std::uint64_t size = type.GetSize() ? type.GetSize() : 1;
    m_object =
        GetAllocatorCore()->Allocate(static_cast<std::size_t>(size), static_cast<std::size_t>(type.GetAlignment()),
                                     "EventDispatchSystem", "engine/vant/entity/event/EventDispatchSystem");
    if (!m_object)
        throw std::bad_alloc();
    try {
        type.Construct(m_object);
    } catch (...) {
        GetAllocatorCore()->Free(m_object);
        throw;
    }
}

EventDispatchSystem::EventValue::~EventValue() {
    m_type.Destroy(m_object);
    GetAllocatorCore()->Free(m_object);
}

} // namespace Vant
