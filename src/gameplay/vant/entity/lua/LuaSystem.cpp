#include "gameplay/vant/entity/lua/LuaSystem.h"

#include <cstdint>
#include <limits>
#include <utility>

#include <lua.hpp>

#include "engine/vant/debug/DebugScreenText.h"
#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/LambdaSystem.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/event/SetTimerRequest.h"
#include "engine/vant/entity/event/TimerElapsedEvent.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "engine/vant/script/lua/LuaScript.h"
#include "engine/vant/script/lua/LuaStateMachine.h"
#include "gameplay/vant/entity/component/DatabaseComponent.h"
#include "gameplay/vant/entity/lua/LuaComponent.h"
#include "gameplay/vant/entity/lua/LuaEntityObject.h"
#include "gameplay/vant/entity/lua/LuaPendingObjects.h"
#include "gameplay/vant/entity/lua/LuaScriptSettings.h"
#include "gameplay/vant/entity/lua/LuaSystemEventQueues.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/event/EntityEventQueueRegistry.h"
#include "vuz/vant/event/EntityEventTypes.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/script/LuaRegistry.h"

namespace Vant {
namespace {

constexpr const char* kLuaSystemLocation = "gameplay/vant/entity/lua/LuaSystem";
// Where reports of a missing script have always pointed.
constexpr const char* kLuaMissingScriptLocation = "gameplay/vant/entity/lua/LuaSystem:356";
// Ordinary worlds collect without growing the list.
constexpr std::size_t kLuaCollectReserve = 2048;

[[noreturn]] void AbortWithScriptName(const char* before, StringHash name, const char* location = kLuaSystemLocation) {
    UtfString message(before);
    const char* text = name.GetString();
    message += text ? text : "";
    message += "`";
    Abort(message.c_str(), location);
}

Random& LuaRandomOf(lua_State* state) { return *static_cast<Random*>(lua_touserdata(state, lua_upvalueindex(1))); }

// The random functions of scripts, over the system's own generator.
int LuaRandInt(lua_State* state) {
    const auto low = static_cast<std::int32_t>(luaL_checkinteger(state, 1));
    const auto high = static_cast<std::int32_t>(luaL_checkinteger(state, 2));
    lua_pushinteger(state, LuaRandomOf(state).GetInt(low, high));
    return 1;
}

int LuaRandFloat(lua_State* state) {
    const auto low = static_cast<float>(luaL_checknumber(state, 1));
    const auto high = static_cast<float>(luaL_checknumber(state, 2));
    lua_pushnumber(state, LuaRandomOf(state).GetFloat(low, high));
    return 1;
}

int LuaRandBool(lua_State* state) {
    const std::int32_t drawn =
        LuaRandomOf(state).GetInt(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    lua_pushboolean(state, drawn >= 0 ? 1 : 0);
    return 1;
}

int LuaIsEntityEvent(lua_State* state) {
    std::size_t length = 0;
    const char* name = luaL_checklstring(state, 1, &length);
    lua_pushboolean(state, FindEntityEventType(StringHash::CalcHash(UtfStringView(name, length))) ? 1 : 0);
    return 1;
}

void SetLuaGlobalNumber(lua_State* state, const char* name, lua_Number value) {
    lua_pushnumber(state, value);
    lua_setglobal(state, name);
}

void SetLuaGlobalFunction(lua_State* state, const char* name, lua_CFunction function, void* upvalue) {
    lua_pushlightuserdata(state, upvalue);
    lua_pushcclosure(state, function, 1);
    lua_setglobal(state, name);
}

} // namespace

// Hands the entities of the pending list to the system.
class LuaSystem::PendingCreator final : public LuaEntityScriptCreator {
public:
    explicit PendingCreator(LuaSystem& system) : m_system(system) {}
    void CreateEntityScript(Entity entity, LuaComponent& component) override {
        m_system.CreateEntityScript(entity, component);
    }

private:
    LuaSystem& m_system;
};

LuaSystem::LuaSystem(std::uint64_t seed, ResourceManager* resources)
    : m_random(seed), m_resources(resources), m_observerLink(std::make_shared<LuaSystem*>(this)) {
    m_prototypes.rehash(16);
    m_prototypes.max_load_factor(1.0f);
}

LuaSystem::~LuaSystem() {
    *m_observerLink = nullptr;
    if (!m_initialized)
        return;
    ClearContainers();
    m_releasedObjects.clear();
    m_prototypes.clear();
    m_observedWorld->GetEntityEventBus().GetEntityBus().RemoveHandlerStorage(this);
    if (ResourceManager* resources = GetResources())
        resources->RemoveListener(this, LuaScript::GetStaticType());
    m_objectRequests.clear();
    m_services.Clear();
    m_luaState.reset();
}

ResourceManager* LuaSystem::GetResources() const { return m_resources ? m_resources : ResourceManager::GetInstance(); }

void LuaSystem::Init(World& world) {
    System::Init(world);
    // An executor that schedules sub-systems as tasks runs the two steps through these instead of Update.
    AddSubSystem(MakeUnique<LambdaSystem>(GetAllocatorCore(), "update", [this](float dt) { UpdateObjects(dt); }));
    AddSubSystem(MakeUnique<LambdaSystem>(GetAllocatorCore(), "initialize", [this](float) { InitializeObjects(); }));
    if (m_observedWorld)
        Abort("ERROR: ComponentCreateObserver was already initialized!", kLuaSystemLocation);
    m_luaState = CreateLuaState(m_resources);
    SetStorageLuaState(m_luaState.get());
    SetGlobals(world);
    LuaRegistry::GetInstance().RegisterAll(m_luaState.get(), *TypeRegistry::GetInstance());
    world.GetEntityEventBus().GetEntityBus().AddHandlerStorage(this);
    EntityEventQueueRegistry::GetInstance()->CreateQueues(world.GetEntityEventBus());
    InstallObservers(world);
    if (ResourceManager* resources = GetResources())
        resources->AddListener(this, LuaScript::GetStaticType());
    m_initialized = true;
}

void LuaSystem::SetGlobals(World& world) {
    lua_State* state = m_luaState.get();
    SetLuaGlobalNumber(state, "INVALID_ID", -1);
    // Exact in a double: user-space addresses take 47 bits.
    SetLuaGlobalNumber(state, "world", static_cast<lua_Number>(reinterpret_cast<std::uintptr_t>(&world)));
    SetLuaGlobalNumber(state, "event_sink", -1);
    SetLuaGlobalFunction(state, "RandInt", &LuaRandInt, &m_random);
    SetLuaGlobalFunction(state, "RandFloat", &LuaRandFloat, &m_random);
    SetLuaGlobalFunction(state, "RandBool", &LuaRandBool, &m_random);
    lua_pushcfunction(state, &LuaIsEntityEvent);
    lua_setglobal(state, "IsEntityEvent");
}

void LuaSystem::InstallObservers(World& world) {
    m_observedWorld = &world;
    Ecs& ecs = world.GetEcs();
    // A world whose registration did not file the two types gets plain managers for them.
    m_luaComponentId = ecs.RegisterComponentType(TypeHashOf<LuaComponent>());
    m_databaseComponentId = ecs.RegisterComponentType(TypeHashOf<DatabaseComponent>());
    ComponentManagerBase* scripts = m_luaComponentId < 0 ? nullptr : ecs.GetComponentManager(m_luaComponentId);
    ComponentManagerBase* databases =
        m_databaseComponentId < 0 ? nullptr : ecs.GetComponentManager(m_databaseComponentId);
    if (!scripts || !databases)
        Abort("ERROR: no component manager of LuaComponent or DatabaseComponent", kLuaSystemLocation);
    std::shared_ptr<LuaSystem*> link = m_observerLink;
    scripts->GetCreatedObservers().Add([link](Entity entity, void*) {
        if (LuaSystem* system = *link)
            system->m_pendingEntities.push_back(entity);
    });
    scripts->GetRemovedObservers().Add([link](Entity, void* component) {
        if (LuaSystem* system = *link)
            system->ReleaseObject(*static_cast<LuaComponent*>(component));
    });
    databases->GetCreatedObservers().Add([link](Entity entity, void* component) {
        if (LuaSystem* system = *link)
            system->OnDatabaseCreated(entity, component);
    });
    databases->GetRemovedObservers().Add([link](Entity entity, void*) {
        if (LuaSystem* system = *link)
            system->OnDatabaseRemoved(entity);
    });
}

LuaComponent* LuaSystem::FindInitializedComponent(Entity entity) {
    if (!m_observedWorld)
        return nullptr;
    auto* component = static_cast<LuaComponent*>(
        m_observedWorld->GetEcs().GetComponent(entity, m_luaComponentId, ComponentAccess::Read));
    return component && component->is_initialized ? component : nullptr;
}

void LuaSystem::OnDatabaseCreated(Entity entity, void* component) {
    if (LuaComponent* script = FindInitializedComponent(entity))
        script->SetObjectMember("data", static_cast<DatabaseComponent*>(component)->database.get());
}

void LuaSystem::OnDatabaseRemoved(Entity entity) {
    if (LuaComponent* script = FindInitializedComponent(entity))
        script->SetObjectMember("data", script->database.get());
}

void LuaSystem::ReleaseObject(LuaComponent& component) {
    if (!component.is_initialized)
        return;
    component.is_initialized = false;
    UniquePtr<LuaEntityObject> object = std::move(component.object);
    if (!object)
        return;
    object->GetEventHandlers().UnregisterAll();
    object->SetReleased(true);
    m_releasedObjects.push_back(std::move(object));
}

void LuaSystem::Update(float dt) {
    InitializeObjects();
    UpdateObjects(dt);
    if (GetShowLuaNamesVariable().Get())
        m_observedWorld->ForEach<const TransformComponent, const LuaComponent>(
            [this](Entity entity, const TransformComponent& transform, const LuaComponent& component) {
                DrawScriptNames(entity, transform, component);
            });
}

void LuaSystem::DrawScriptNames(Entity entity, const TransformComponent& transform, const LuaComponent& component) {
    static constexpr float kScriptNameColour[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    const SharedPtr<Resource>& script = component.script.GetResource();
    const UtfString text = UtfString::Format("Entity: %d\n Script name: %s", static_cast<int>(entity.GetHandle()),
                                             script ? script->GetName().c_str() : "-");
    DebugScreenText::GetInstance().AddWorldText(transform.world.position, UtfStringView(text.c_str(), text.size()),
                                                kScriptNameColour, "");
}

void LuaSystem::OnResourceReplaced(const SharedPtr<Resource>& previous, const SharedPtr<Resource>& replacement) {
    if (!replacement || replacement->GetResourceTypeHash() != LuaScript::GetStaticType())
        return;
    std::lock_guard<std::mutex> guard(m_reloadLock);
    m_reloadQueue.emplace_back(previous, replacement);
}

void LuaSystem::ReloadPrototypes() {
    ProfilerScope scope("ReloadPrototypes");
    for (;;) {
        ScriptPair pair;
        {
            std::lock_guard<std::mutex> guard(m_reloadLock);
            if (m_reloadQueue.empty())
                break;
            pair = std::move(m_reloadQueue.front());
            m_reloadQueue.erase(m_reloadQueue.begin());
        }
        const StringHash name = pair.second->GetNameHash();
        if (m_prototypes.find(name.GetHash()) == m_prototypes.end())
            continue;
        SharedPtr<MemoryStream> chunk = static_cast<LuaScript&>(*pair.second).GetChunk();
        if (!chunk)
            continue;
        MemoryStream copy(*chunk);
        // A script that no longer runs keeps the class that did.
        if (!RunLuaScriptForResult(m_luaState.get(), copy, name).IsNil())
            m_prototypes.erase(name.GetHash());
    }
}

void LuaSystem::InitializeObjects() {
    ProfilerScope scope("LuaSystem::InitializeObjects");
    if (!m_observedWorld)
        Abort("ERROR: ComponentCreateObserver was not initialized!", kLuaSystemLocation);
    ReloadPrototypes();
    // Requests made by scripts during this loop wait for the next update.
    auto requests = std::move(m_objectRequests);
    m_objectRequests.clear();
    for (auto& request : requests)
        request.second.set_value(CreateInstance(std::static_pointer_cast<LuaScript>(request.first)));
    PendingCreator creator(*this);
    InitializePendingLuaObjects(*m_observedWorld, m_pendingEntities, creator);
}

void LuaSystem::CollectUpdatableObject(Vector<LuaEntityObject*>& list, const LuaComponent& component) {
    if (component.is_initialized && component.object && !component.object->GetStateMachines().empty())
        list.push_back(component.object.get());
}

void LuaSystem::UpdateObjects(float dt) {
    Vector<LuaEntityObject*> objects;
    {
        ProfilerScope scope("LuaSystem::CollectObjects");
        objects.reserve(kLuaCollectReserve);
        m_observedWorld->ForEach<const LuaComponent>(
            [&objects](Entity, const LuaComponent& component) { CollectUpdatableObject(objects, component); });
    }
    {
        ProfilerScope scope("LuaSystem::UpdateObjects");
        for (LuaEntityObject* object : objects) {
            if (!object->IsReleased())
                object->Update(dt);
        }
    }
    {
        ProfilerScope scope("LuaSystem::FinalizeObjects");
        while (!m_releasedObjects.empty()) {
            UniquePtr<LuaEntityObject> object = std::move(m_releasedObjects.front());
            m_releasedObjects.erase(m_releasedObjects.begin());
            object->Release();
        }
    }
}

LuaObject LuaSystem::GetPrototype(const SharedPtr<LuaScript>& script) {
    const StringHash name = script ? script->GetNameHash() : StringHash();
    auto found = m_prototypes.find(name.GetHash());
    if (found != m_prototypes.end())
        return found->second;
    LuaObject prototype;
    if (SharedPtr<MemoryStream> chunk = script ? script->GetChunk() : SharedPtr<MemoryStream>()) {
        MemoryStream copy(*chunk);
        prototype = RunLuaScriptForResult(m_luaState.get(), copy, name);
    }
    prototype.SetScriptName(IdString(name.GetHash()));
    m_prototypes.emplace(name.GetHash(), prototype);
    return prototype;
}

LuaObject LuaSystem::CreateInstance(const SharedPtr<LuaScript>& script) {
    const StringHash name = script ? script->GetNameHash() : StringHash();
    LuaObject prototype = GetPrototype(script);
    if (prototype.IsNil())
        AbortWithScriptName("ERROR: invalid lua prototype used: `", name);
    LuaObject instance = prototype.Call();
    if (instance.IsNil())
        AbortWithScriptName("ERROR: failed to create script instance from prototype: `", name);
    return instance;
}

std::future<LuaObject> LuaSystem::RequestInstance(const SharedPtr<LuaScript>& script) {
    std::promise<LuaObject> promise;
    std::future<LuaObject> future = promise.get_future();
    m_objectRequests.emplace_back(script, std::move(promise));
    return future;
}

void LuaSystem::CreateEntityScript(Entity entity, LuaComponent& component) {
    const SharedPtr<Resource>& held = component.script.GetResource();
    const StringHash name = held ? held->GetNameHash() : StringHash();
    ResourceManager* resources = GetResources();
    SharedPtr<Resource> found =
        resources && held ? resources->GetResource(name, LuaScript::GetStaticType(), true) : SharedPtr<Resource>();
    component.script.SetResource(found);
    if (!found)
        AbortWithScriptName("ERROR: missing Lua script: `", name, kLuaMissingScriptLocation);

    Ecs& ecs = m_observedWorld->GetEcs();
    auto* databases =
        static_cast<DatabaseComponent*>(ecs.GetComponent(entity, m_databaseComponentId, ComponentAccess::Write));
    if (!databases) {
        DatabaseComponent made;
        made.CreateDatabase();
        databases =
            static_cast<DatabaseComponent*>(m_observedWorld->AddComponent(entity, m_databaseComponentId, &made, true));
        if (!databases)
            return;
    }
    if (!databases->database)
        databases->CreateDatabase();
    // Adding the database moved the entity's components: find the script's again.
    auto* script = static_cast<LuaComponent*>(ecs.GetComponent(entity, m_luaComponentId, ComponentAccess::Write));
    if (!script)
        return;
    if (script->database) {
        // The script's values are defaults: what the entity holds already wins.
        Database merged(*script->database);
        merged.MergeFrom(*databases->database);
        *databases->database = std::move(merged);
    }
    LuaObject prototype = GetPrototype(std::static_pointer_cast<LuaScript>(found));
    script->Initialize(prototype, m_observedWorld, entity, databases->database.get(), this);
}

} // namespace Vant

// Scripts set timers and hear them run out in every world that runs scripts, whether or not native
// code has used the two types yet.
#define VANT_LUA_SYSTEM_QUEUES_OF(Type) VANT_REGISTER_ENTITY_EVENT_QUEUES(Type);
VANT_LUA_SYSTEM_ENTITY_EVENT_TYPES(VANT_LUA_SYSTEM_QUEUES_OF)
#undef VANT_LUA_SYSTEM_QUEUES_OF
