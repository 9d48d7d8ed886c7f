#include "engine/vant/entity/System.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldExecutor.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

namespace {

// Both access masks of a new system: every id, so that it runs beside nothing that declares access.
const ComponentMask kSystemFullMask = ComponentMask::Full();

} // namespace

System::System()
    : m_readMask(kSystemFullMask), m_writeMask(kSystemFullMask),
      m_commandBuffer(MakeShared<EntityCommandBuffer>(GetAllocatorCore(), static_cast<World*>(nullptr))) {}

// The members go first; the node part detaches last, while the world's buses still exist.
System::~System() = default;

const char* System::GetTypeName() const { return "System"; }

TypeHash System::GetTypeHash() const { return MakeTypeHash("System"); }

void System::ReservedHook() {}

void System::Init(World&) {}

void System::OnStart() {}

// The reflected "System" has no fields: nothing to write or read.
void System::Pack(Serializer&) {}

void System::Unpack(Serializer&) {}

ComponentMask System::GetReadMask() const { return m_readMask; }

ComponentMask System::GetWriteMask() const { return m_writeMask; }

const char* System::GetTaskName() const { return GetTypeName(); }

void System::ScheduleTasks(WorldExecutor& executor, Vector<System*> dependencies) {
    Vector<System*> list;
    for (const UtfString& name : m_dependencyNames)
        list.push_back(m_world ? m_world->FindSystem(std::string_view(name.data(), name.size()), true) : nullptr);
    list.insert(list.end(), dependencies.begin(), dependencies.end());
    std::sort(list.begin(), list.end(), [](System* a, System* b) { return std::less<System*>()(a, b); });
    list.erase(std::unique(list.begin(), list.end()), list.end());
    if (list.empty())
        executor.AddSystem(this);
    else
        executor.AddSystemWithDependencies(this, std::move(list));
}

int System::GetSubTaskCount() const { return 0; }

void System::PreUpdate() {
    if (m_world)
        m_world->GetEcs().RaiseChangeVersion();
}

void System::Update(float dt, SystemExecutionContext&) { Update(dt); }

void System::Update(float) {}

void System::PostUpdate() {
    if (m_commandBuffer->IsEmpty())
        return;
    if (m_world)
        m_world->GetEcs().RaiseChangeVersion();
    m_commandBuffer->Execute();
}

void System::Start() {
    if (!m_started) {
        OnStart();
        GetCommandBuffer().Execute();
    }
    m_started = true;
}

System* System::AddSubSystem(UniquePtr<System> system) { return AdoptSubSystem(std::move(system)); }

System* System::AdoptSubSystem(UniquePtr<System> system) {
    System* child = system.get();
    child->m_world = m_world;
    if (m_world) {
        WorldEventNode::AttachToBus(&m_world->GetEntityEventBus(), child);
        child->m_commandBuffer->SetWorld(m_world);
        child->Init(*m_world);
    }
    m_subSystems.push_back(std::move(system));
    return child;
}

System* System::FindSubSystem(std::string_view name, bool recursive) const {
    for (const UniquePtr<System>& sub : m_subSystems) {
        if (std::string_view(sub->GetTaskName()) == name)
            return sub.get();
        if (recursive)
            if (System* found = sub->FindSubSystem(name, true))
                return found;
    }
    return nullptr;
}

void System::AddDependency(const char* name, std::size_t length) {
    m_dependencyNames.push_back(UtfString(name, length));
}

EntityCommandBuffer& System::GetCommandBuffer() const {
    return m_commandBufferOverride ? *m_commandBufferOverride : *m_commandBuffer;
}

void System::SetCommandBuffer(SharedPtr<EntityCommandBuffer> buffer) {
    m_commandBufferOverride = buffer.get();
    m_commandBufferOverride->SetWorld(m_world);
}

void RegisterSystemType(TypeRegistry& registry) { registry.GetType<System>(); }

namespace SystemRegistration {
VANT_QUEUE_TYPE_REGISTRATION(System, &RegisterSystemType);
} // namespace SystemRegistration

} // namespace Vant
