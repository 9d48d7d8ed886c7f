#include <string>
#include <utility>

#include <lua.hpp>

#include "gameplay/vant/entity/lua/LuaSystem.h"
#include "gameplay/vant/entity/lua/service/Service.h"
#include "vuz/vant/base/Errors.h"

namespace Vant {

namespace {

constexpr const char* kLuaServicesLocation = "gameplay/vant/entity/lua/service/LuaSystemServices";

[[noreturn]] void AbortLuaService(const char* className, const char* reason) {
    std::string message = "ERROR: service `";
    message += className;
    message += "` ";
    message += reason;
    Abort(message.c_str(), kLuaServicesLocation);
}

} // namespace

void LuaSystem::InstallService(TypeHash hash, SharedPtr<Service> service, const char* className) {
    if (!GetLuaState())
        AbortLuaService(className, "added to a Lua system without a Lua state (not initialised)");
    if (!service)
        AbortLuaService(className, "could not be made: no memory");
    Service* filed = m_services.Insert(hash, std::move(service));
    filed->SetWorld(GetWorld());
    filed->RegisterLua(GetLuaState());
    filed->Init();
}

void LuaSystem::RemoveService(const Service& service) {
    // The name is read before the entry goes: `service` may be the one destroyed with it.
    const std::string name = service.GetTypeName();
    if (!m_services.Remove(service.GetTypeHash()) || !GetLuaState())
        return;
    lua_pushnil(GetLuaState());
    lua_setglobal(GetLuaState(), name.c_str());
}

} // namespace Vant
