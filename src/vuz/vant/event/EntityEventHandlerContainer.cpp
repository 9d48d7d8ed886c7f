#include "vuz/vant/event/EntityEventHandlerContainer.h"

#include <cstring>

#include "vuz/vant/event/EntityEventTypes.h"
#include "vuz/vant/reflection/Type.h"

namespace Vant {

void EntityEventHandlerContainer::RemoveHandler(const EventNodeBase*) {}

void EntityEventHandlerContainer::DispatchQueueRange(EventQueueInterface<NullBusAddress>& queue, int first, int count) {
    if (!FindEntityEventType(queue.GetEventTypeId()))
        return;
    ForwardRange(queue, first, count);
}

void EntityEventHandlerContainer::Dispatch(EventTypeId id, NullBusAddress, void* events, int count) {
    const Type* type = FindEntityEventType(id);
    if (!type)
        return;
    const std::size_t size = static_cast<std::size_t>(type->GetSize());
    for (int i = 0; i < count; ++i)
        Forward(id, static_cast<char*>(events) + static_cast<std::size_t>(i) * size);
}

void EntityEventHandlerContainer::DispatchQueue(EventQueueInterface<NullBusAddress>& queue) {
    ForwardRange(queue, 0, 0x7FFFFFFF);
}

void EntityEventHandlerContainer::ForwardRange(EventQueueInterface<NullBusAddress>& queue, int first, int count) {
    const EventTypeId id = queue.GetEventTypeId();
    auto forward = [this, id](const void*, void* event, float) { Forward(id, event); };
    const EventQueueCallbackRef callback = EventQueueCallbackRef::Of(forward);
    queue.DispatchRange(&callback, first, count);
}

void EntityEventHandlerContainer::Forward(EventTypeId id, void* event) {
    std::uint32_t handle;
    std::memcpy(&handle, event, sizeof(handle));
    const Entity entity(handle);
    const auto& storages = m_entityBus->GetStorages();
    for (std::size_t i = 0; i < storages.size(); ++i)
        if (EventHandlerContainerInterface<Entity>* container = storages[i]->GetContainer(id))
            container->Dispatch(id, entity, event, 1);
}

} // namespace Vant
