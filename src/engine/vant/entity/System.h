#pragma once

#include <cstdint>
#include <string_view>

#include "engine/vant/entity/ComponentMask.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/event/WorldEventNode.h"
#include "vuz/vant/reflection/SelfAwareType.h"

namespace Vant {

class EntityCommandBuffer;
class Serializer;
class SystemExecutionContext;
class TypeRegistry;
class World;
class WorldExecutor;

// The unit of logic that runs over a world's entities once per logic step. A system declares the
// components it reads and writes (all of them until it narrows its masks in Init), records its
// structural changes into a command buffer, and may adopt sub-systems that executors find by task
// name. Its event node is attached to the world's buses when it joins the world.
class System : public SelfAwareType, public WorldEventNode {
public:
    System();
    ~System() override;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;
    // Called on every top-level system after a snapshot was restored into its world.
    virtual void ReservedHook();
    // Once, when the system joins a world (its world is set and its node attached).
    virtual void Init(World& world);
    // Once, from the first Start.
    virtual void OnStart();
    virtual void Pack(Serializer& serializer);
    virtual void Unpack(Serializer& serializer);
    virtual ComponentMask GetReadMask() const;
    virtual ComponentMask GetWriteMask() const;
    // The name executors and dependency lists know the system by; the type name unless overridden.
    virtual const char* GetTaskName() const;
    // Adds the system to the executor: after the systems its dependency names resolve to in the
    // world (a name that resolves to nothing still counts as a listed dependency) and after
    // `dependencies`; with neither, after the system added just before it.
    virtual void ScheduleTasks(WorldExecutor& executor, Vector<System*> dependencies);
    // How many other tasks report to this system's task before it may finish.
    virtual int GetSubTaskCount() const;
    // Raises the world's change version, so that this run's writes carry a stamp no earlier run used.
    virtual void PreUpdate();
    // Forwards to Update(dt).
    virtual void Update(float dt, SystemExecutionContext& context);
    virtual void Update(float dt);
    // When the own buffer holds commands: raises the change version and plays them back. Commands in
    // an override buffer wait for the buffer's owner.
    virtual void PostUpdate();
    // The one-time start: OnStart, then the commands recorded so far into the current buffer; later
    // calls change nothing.
    virtual void Start();
    // Adopts a system: gives it this system's world, attaches its node, binds its buffer, runs its
    // Init and keeps it. When Init throws, the child is destroyed and nothing is kept.
    virtual System* AddSubSystem(UniquePtr<System> system);

    World* GetWorld() const { return m_world; }
    void SetWorld(World* world) { m_world = world; }
    System* GetParent() const { return m_parent; }
    const Vector<UniquePtr<System>>& GetSubSystems() const { return m_subSystems; }

    // The first sub-system, in adoption order, whose task name has exactly these bytes; with
    // `recursive`, a sub-system's own sub-systems are searched before its next sibling.
    System* FindSubSystem(std::string_view name, bool recursive) const;

    void AddDependency(const char* name, std::size_t length);
    const Vector<UtfString>& GetDependencyNames() const { return m_dependencyNames; }

    // Records go to the override buffer when one is set, else to the own buffer.
    EntityCommandBuffer& GetCommandBuffer() const;
    EntityCommandBuffer& GetOwnCommandBuffer() const { return *m_commandBuffer; }
    // Records into `buffer` from now on, bound to this system's world. Another owner keeps it alive.
    void SetCommandBuffer(SharedPtr<EntityCommandBuffer> buffer);

    const ComponentMask& GetRequiredComponents() const { return m_requiredComponents; }
    std::uint32_t GetLastRunVersion() const { return m_lastRunVersion; }
    void SetLastRunVersion(std::uint32_t version) { m_lastRunVersion = version; }
    bool IsStarted() const { return m_started; }

protected:
    // For Init. Makes sure each type has a component manager in the world (a plain one is registered
    // for a type that has none), then declares exactly these types as the ones the system writes.
    // Defined in SystemComponents.h.
    template <class... T> void OwnComponents(World& world);
    // For Init: the types an entity must hold for handlers bound with SubscribeForRequired to run.
    template <class... T> void RequireComponents(World& world);
    // Binds a handler of entity event E that runs only when the event's entity holds every required
    // type; other events are dropped for it.
    template <class E, class Handler> void SubscribeForRequired(Handler handler);

    // The steps of AddSubSystem after the child's parent link is set.
    System* AdoptSubSystem(UniquePtr<System> system);
    // Makes `child` report to `parent`'s task under the task executor; a system that counts its own
    // sub-systems in GetSubTaskCount links each one it adopts.
    static void SetParentOf(System& child, System* parent) { child.m_parent = parent; }

    World* m_world = nullptr;
    System* m_parent = nullptr;
    Vector<UniquePtr<System>> m_subSystems;
    ComponentMask m_requiredComponents;
    std::uint32_t m_lastRunVersion = 0;
    ComponentMask m_readMask;
    ComponentMask m_writeMask;
    Vector<UtfString> m_dependencyNames;
    SharedPtr<EntityCommandBuffer> m_commandBuffer;
    EntityCommandBuffer* m_commandBufferOverride = nullptr;
    bool m_started = false;
};

// Files "System" (no fields). Queued at static initialisation.
void RegisterSystemType(TypeRegistry& registry);

} // namespace Vant
