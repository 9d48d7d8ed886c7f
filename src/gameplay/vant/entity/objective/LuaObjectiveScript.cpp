#include "gameplay/vant/entity/objective/LuaObjectiveScript.h"

#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

void RegisterLuaObjectiveScriptType(TypeRegistry& registry) {
    Type* type = registry.GetType<LuaObjectiveScript>();
    if (type->GetBase())
        return;
    RegisterLuaEntityObjectType(registry);
    type->AddBase<LuaEntityObject>();
    TypeRegistry::RefreshTypeFlags(*type);
}

namespace {

const StaticTypeRegistration g_luaObjectiveScriptQueued(TypeHashOf<LuaObjectiveScript>(),
                                                        &RegisterLuaObjectiveScriptType);

} // namespace
} // namespace Vant
