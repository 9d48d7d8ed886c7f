#pragma once

#include "engine/vant/entity/SingletonSet.h"

namespace Vant {

class TypeRegistry;

// A world's singleton objects as one reflected value, for saving them with other save data: copy a
// world's singleton set in, write it; read one back and build a world from its set. Copies copy
// every instance through its type.
struct EcsContext {
    // Reflected as "variable_set", the only field.
    SingletonSet variable_set;
};

// Files "EcsContext" with its field "variable_set" ("UnorderedSet_TypeInstanceHolder"), and the set
// and holder types it needs. Queued at static initialisation; safe to call again.
void RegisterEcsContextType(TypeRegistry& registry);

} // namespace Vant
