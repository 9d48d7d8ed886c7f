#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/vant/entity/System.h"
#include "gameplay/vant/entity/lua/LuaEventHandlerContainer.h"
#include "gameplay/vant/entity/lua/service/ServiceRegistry.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Random.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/resource/ResourceManagerListener.h"
#include "vuz/vant/script/Lua.h"
#include "vuz/vant/script/LuaObject.h"

namespace Vant {

class LuaComponent;
class LuaEntityObject;
class LuaScript;
class ResourceManager;
class Service;
struct TransformComponent;

// Runs the scripts of a world's entities. Owns the world's Lua state, one prototype per script (the class
// the script returns), and the queues of script objects to make and to release. An entity's LuaComponent
// becomes a live script object in the update after it was created (its "init", or "OnLoad" when it carries
// a snapshot), the object's state machines run every update, and the object gets "OnRelease" in the update
// after its component went. It is also the world's receiver of entity events for script handlers.
class LuaSystem : public System, public LuaEntityEventHandlerStorage, public ResourceManagerListener {
public:
    // Scripts draw their random numbers from a generator of this seed. Scripts are found through
    // `resources`; null means the process's resource manager at the time of use.
    explicit LuaSystem(std::uint64_t seed = 0, ResourceManager* resources = nullptr);
    // Only a system that was initialised tears anything down: the handler containers, the objects
    // waiting for release (without their "OnRelease"), the prototypes, its place on the entity bus and
    // among the resource listeners, and last the Lua state.
    ~LuaSystem() override;

    VANT_SELF_AWARE_TYPE(LuaSystem)

    // Makes the state (globals, every Lua registration), joins the world's entity bus and its queues of
    // every entity event type, observes LuaComponent and DatabaseComponent, and listens for changed
    // scripts. A second Init is fatal.
    void Init(World& world) override;
    // Makes the pending objects, then runs the objects (see UpdateObjects); while "r_show_lua_names" is
    // set, shows the script names of the entities that have a place.
    void Update(float dt) override;
    // "Entity: <handle>\n Script name: <script>" in yellow at the entity's world position ("-" without
    // a script).
    void DrawScriptNames(Entity entity, const TransformComponent& transform, const LuaComponent& component);

    // Changed scripts drop their prototypes, instance requests are answered, pending entities get their
    // objects.
    void InitializeObjects();
    // The state machines of every live object, then the release of the objects given up, first given
    // up first.
    void UpdateObjects(float dt);

    // The cached prototype of the script, run and cached (even when nil) on first use.
    LuaObject GetPrototype(const SharedPtr<LuaScript>& script);
    // A new instance of the script's prototype; a nil prototype or instance is fatal.
    LuaObject CreateInstance(const SharedPtr<LuaScript>& script);
    // An instance made during the next InitializeObjects.
    std::future<LuaObject> RequestInstance(const SharedPtr<LuaScript>& script);
    // The object of one pending entity: its script loaded (a missing one is fatal), its database made
    // and merged with the component's defaults (the entity's values win), then the component
    // initialised with the prototype.
    void CreateEntityScript(Entity entity, LuaComponent& component);
    // Appends the component's object when it is initialised and has state machines.
    static void CollectUpdatableObject(Vector<LuaEntityObject*>& list, const LuaComponent& component);

    // A changed script: queued for the next update. Any thread.
    void OnResourceReplaced(const SharedPtr<Resource>& previous, const SharedPtr<Resource>& replacement) override;

    // Makes a T from the arguments on the allocator core and files it under T's type hash unless a
    // service holds that hash (the new one is then dropped at once); the filed service gets this
    // system's world, is bound into the Lua state and initialised. Before Init (no Lua state) it is
    // fatal. Defined in LuaSystemAddService.h.
    template <class T, class... Args> void AddService(Args&&... args);
    // Drops the entry under the service's type hash and sets the global of that name to nil, so that
    // no script reaches a freed service; nothing when no entry has that hash.
    void RemoveService(const Service& service);
    // The service filed under T's type hash, or null.
    template <class T> T* GetService() const { return static_cast<T*>(m_services.Find(TypeHashOf<T>())); }
    const ServiceRegistry& GetServices() const { return m_services; }
    // The steps of AddService that are the same for every class.
    void InstallService(TypeHash hash, SharedPtr<Service> service, const char* className);

    lua_State* GetLuaState() const { return m_luaState.get(); }
    // Where the system finds its scripts.
    ResourceManager* GetResourceManager() const { return GetResources(); }
    bool IsInitialized() const { return m_initialized; }
    std::size_t GetPrototypeCount() const { return m_prototypes.size(); }
    std::size_t GetPendingEntityCount() const { return m_pendingEntities.size(); }
    std::size_t GetReleasedObjectCount() const { return m_releasedObjects.size(); }

private:
    class PendingCreator;
    using ScriptPair = std::pair<SharedPtr<Resource>, SharedPtr<Resource>>;

    ResourceManager* GetResources() const;
    void SetGlobals(World& world);
    void InstallObservers(World& world);
    void ReloadPrototypes();
    void ReleaseObject(LuaComponent& component);
    void OnDatabaseCreated(Entity entity, void* component);
    void OnDatabaseRemoved(Entity entity);
    // The component of the entity when it is initialised; null otherwise.
    LuaComponent* FindInitializedComponent(Entity entity);

    LuaStateHolder m_luaState;
    // Emptied before the state closes: a service may still release Lua references.
    ServiceRegistry m_services;
    UnorderedMap<std::uint32_t, LuaObject> m_prototypes;
    std::mutex m_reloadLock;
    Vector<ScriptPair> m_reloadQueue;
    World* m_observedWorld = nullptr;
    std::int32_t m_luaComponentId = -1;
    std::int32_t m_databaseComponentId = -1;
    Vector<Entity> m_pendingEntities;
    Vector<std::pair<SharedPtr<Resource>, std::promise<LuaObject>>> m_objectRequests;
    Vector<UniquePtr<LuaEntityObject>> m_releasedObjects;
    Random m_random;
    ResourceManager* m_resources;
    // What the component observers reach the system through: cleared when the system goes, so that a
    // manager outliving it calls nothing.
    std::shared_ptr<LuaSystem*> m_observerLink;
    bool m_initialized = false;
};

} // namespace Vant
