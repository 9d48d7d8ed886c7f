#pragma once

// Processing of component observers: include where a system runs its handler over them.

#include "engine/vant/entity/ComponentObserver.h"
#include "engine/vant/entity/WorldQuery.h"

namespace Vant {

template <class... T, class Fn> void ComponentCreateObserver::Process(Fn&& fn) {
    Vector<Entity>& entities = EntitiesToProcess();
    m_world->ForEachListed<T...>(entities, fn);
    entities.clear();
}

template <class... T, class Fn> void ComponentRemoveObserver::Process(Fn&& fn) {
    Vector<Entity>& entities = EntitiesToProcess();
    m_world->ForEachListed<T...>(entities, fn);
    entities.clear();
}

} // namespace Vant
