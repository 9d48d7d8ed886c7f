#pragma once

#include <new>
#include <type_traits>
#include <utility>

#include "gameplay/vant/entity/lua/LuaSystem.h"
#include "gameplay/vant/entity/lua/service/Service.h"
#include "vuz/vant/base/Allocator.h"

namespace Vant {

template <class T, class... Args> void LuaSystem::AddService(Args&&... args) {
    static_assert(std::is_base_of_v<Service, T>, "AddService makes services");
    // A service made for a system without a state could never be bound: refused before it is made.
    if (!GetLuaState())
        InstallService(TypeHashOf<T>(), SharedPtr<Service>(), GetStaticTypeName<T>());
    SharedPtr<T> service = MakeShared<T>(GetAllocatorCore(), std::forward<Args>(args)...);
    InstallService(TypeHashOf<T>(), std::move(service), GetStaticTypeName<T>());
}

} // namespace Vant
