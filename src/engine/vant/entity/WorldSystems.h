#pragma once

#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

// The world's first top-level system with T's type hash, or null. T's reflected type is filed in
// the process registry on the first call, found there on later ones.
template <class T> T* World::GetSystem() {
    const Type* type = TypeRegistry::GetInstance()->GetType<T>();
    return static_cast<T*>(GetSystem(type->GetHash()));
}

} // namespace Vant
