#pragma once

// The component declarations of systems: include it in the source of a system that owns component
// types or filters its entity events by them.

#include <utility>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/reflection/TypeName.h"

namespace Vant {

template <class... T> void System::OwnComponents(World& world) {
    static_assert(sizeof...(T) >= 1, "name at least one type");
    // Several systems may own a type: the first one initialised registers its manager.
    (
        [&world] {
            if (!world.GetEcs().FindComponentManager(TypeHashOf<T>()))
                world.RegisterComponentManager<T>(ComponentManagerBase::Create());
        }(),
        ...);
    m_writeMask = world.MakeSignature<T...>();
}

template <class... T> void System::RequireComponents(World& world) {
    static_assert(sizeof...(T) >= 1, "name at least one type");
    m_requiredComponents = world.MakeSignature<T...>();
}

template <class E, class Handler> void System::SubscribeForRequired(Handler handler) {
    Subscribe<E>([this, handler = std::move(handler)](E& event) mutable {
        if (m_world && m_world->GetEcs().GetSignature(event.GetEntity()).ContainsAll(m_requiredComponents))
            handler(event);
    });
}

} // namespace Vant
