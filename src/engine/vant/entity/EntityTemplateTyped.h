#pragma once

// The typed forms of EntityTemplate::AddComponentAndUnremove. Include only where components are
// packed into templates.

#include <new>

#include "engine/vant/entity/EntityTemplate.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeName.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

namespace Detail {

template <class T> void TemplateComponentConstruct(void* slot, const void* source) {
    if (source)
        ::new (slot) T(*static_cast<const T*>(source));
    else
        ::new (slot) T();
}

} // namespace Detail

// The template destroys and copies its components through the process registry, so T is filed
// there before an instance of it is made (a lookup once T is known).
template <class T> T* EntityTemplate::AddComponentAndUnremove() {
    TypeRegistry::GetInstance()->GetType<T>();
    return static_cast<T*>(
        AddComponentAndUnremove(TypeHashOf<T>(), sizeof(T), &Detail::TemplateComponentConstruct<T>, nullptr));
}

template <class T> T* EntityTemplate::AddComponentAndUnremove(const T& value) {
    TypeRegistry::GetInstance()->GetType<T>();
    return static_cast<T*>(
        AddComponentAndUnremove(TypeHashOf<T>(), sizeof(T), &Detail::TemplateComponentConstruct<T>, &value));
}

} // namespace Vant
