// Our side of the entity store comparison: a world's store with plain managers and typed queries.
#include "engine/vant/entity/ComponentManager.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/event/EventDispatchSystem.h"
#include "vuz/vant/reflection/TypeName.h"

#include "workload.hpp"

namespace EcsPeerVant {

using namespace EcsPeer; // NOLINT: the harness's own names
using Vant::Entity;

class VantSide {
public:
    // Variants: S6 through the store with the id resolved once; S7 with the world's component
    // events on and dispatched after every pass; S8 destroying in shuffled order (bit 0) and
    // adding the two components one by one instead of one signature change (bit 1).
    VantSide(Workload workload, int variant) : m_variant(variant) {
        const bool events = workload == Workload::S7 && variant == 1;
        m_events = events;
        m_position = Register<Position>(events);
        m_velocity = Register<Velocity>(events);
        m_orientation = Register<Orientation>(events);
        m_health = Register<Health>(events);
        m_tags[0] = Register<Tag0>(events);
        m_tags[1] = Register<Tag1>(events);
        m_tags[2] = Register<Tag2>(events);
        m_tags[3] = Register<Tag3>(events);
        m_blob = Register<Blob>(events);
        m_pair.Set(static_cast<std::uint32_t>(m_position));
        m_pair.Set(static_cast<std::uint32_t>(m_velocity));
    }

    static const char* VariantName(Workload w, int variant) {
        static const char* const kS8[] = {"", "_shuffled", "_twoadds", "_twoadds_shuffled"};
        if (variant == 0)
            return "";
        if (w == Workload::S6 && variant == 1)
            return "_untyped";
        if (w == Workload::S7 && variant == 1)
            return "_world";
        if (w == Workload::S8 && variant < 4)
            return kS8[variant];
        return nullptr;
    }

    void Populate(Population p, std::uint32_t n) {
        Vant::Ecs& ecs = m_world.GetEcs();
        m_entities.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            const EntityPlan plan = PlanOf(p, i);
            Vant::ComponentMask signature = m_pair;
            if (plan.orientation)
                signature.Set(static_cast<std::uint32_t>(m_orientation));
            if (plan.health)
                signature.Set(static_cast<std::uint32_t>(m_health));
            if (plan.blob)
                signature.Set(static_cast<std::uint32_t>(m_blob));
            for (unsigned k = 0; k < 4; ++k)
                if (plan.tags & (1u << k))
                    signature.Set(static_cast<std::uint32_t>(m_tags[k]));
            const Entity e = ecs.CreateEntity();
            m_entities[i] = e;
            ecs.ApplySignature(e, signature);
            *Write<Position>(e, m_position) = InitialPosition(i);
            *Write<Velocity>(e, m_velocity) = InitialVelocity();
            if (plan.orientation)
                *Write<Orientation>(e, m_orientation) = InitialOrientation();
            if (plan.health)
                *Write<Health>(e, m_health) = InitialHealth();
            for (unsigned k = 0; k < 4; ++k)
                if (plan.tags & (1u << k))
                    Write<Tag0>(e, m_tags[k])->v = k;
        }
        Dispatch();
    }

    double SumX() {
        double sum = 0;
        m_world.ForEach<const Position>([&sum](Entity, const Position& p) { sum += p.x; });
        return sum;
    }
    void Integrate() {
        m_world.ForEach<Position, const Velocity>(
            [](Entity, Position& p, const Velocity& v) { EcsPeer::Integrate(p, v); });
    }
    void IntegrateRotated() {
        m_world.ForEach<Position, const Velocity, const Orientation>(
            [](Entity, Position& p, const Velocity& v, const Orientation& q) { EcsPeer::IntegrateRotated(p, v, q); });
    }
    void Heal() {
        m_world.ForEach<Position, const Health>([](Entity, Position& p, const Health& h) { EcsPeer::Heal(p, h); });
    }
    double RandomRead(const std::vector<std::uint32_t>& indices) {
        float sum = 0;
        if (m_variant == 1) {
            Vant::Ecs& ecs = m_world.GetEcs();
            const auto id =
                static_cast<std::int32_t>(ecs.GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<Position>()));
            for (std::uint32_t i : indices)
                sum +=
                    static_cast<const Position*>(ecs.GetComponent(m_entities[i], id, Vant::ComponentAccess::Read))->x;
        } else {
            for (std::uint32_t i : indices)
                sum += m_world.GetComponent<Position>(m_entities[i])->x;
        }
        return sum;
    }
    void AddHealthEven() {
        Vant::Ecs& ecs = m_world.GetEcs();
        for (std::size_t i = 0; i < m_entities.size(); i += 2)
            *static_cast<Health*>(ecs.AddComponentDefault(m_entities[i], m_health)) = InitialHealth();
        Dispatch();
    }
    void RemoveHealthEven() {
        Vant::Ecs& ecs = m_world.GetEcs();
        for (std::size_t i = 0; i < m_entities.size(); i += 2)
            ecs.RemoveComponent(m_entities[i], m_health);
        Dispatch();
    }
    void CreateAndDestroy(std::uint32_t n, const std::vector<std::uint32_t>* order) {
        Vant::Ecs& ecs = m_world.GetEcs();
        m_scratch.resize(n);
        const bool twoAdds = (m_variant & 2) != 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            const Entity e = ecs.CreateEntity();
            m_scratch[i] = e;
            if (twoAdds) {
                *static_cast<Position*>(ecs.AddComponentDefault(e, m_position)) = InitialPosition(i);
                *static_cast<Velocity*>(ecs.AddComponentDefault(e, m_velocity)) = InitialVelocity();
            } else {
                ecs.ApplySignature(e, m_pair);
                *Write<Position>(e, m_position) = InitialPosition(i);
                *Write<Velocity>(e, m_velocity) = InitialVelocity();
            }
        }
        for (std::uint32_t i = 0; i < n; ++i)
            ecs.DestroyEntity(m_scratch[order ? (*order)[i] : i]);
    }
    Sums Collect() {
        Sums sums;
        for (Entity e : m_entities) {
            sums.Add(*m_world.GetComponent<Position>(e));
            if (const Health* h = m_world.GetComponent<Health>(e))
                sums.hp += h->hp;
        }
        return sums;
    }

private:
    template <class T> std::int32_t Register(bool events) {
        Vant::Ecs& ecs = m_world.GetEcs();
        const Vant::TypeHash hash = Vant::TypeHashOf<T>();
        const auto id = static_cast<std::int32_t>(ecs.GetComponentIdRegistry().GetOrAddId(hash));
        auto manager = Vant::MakeShared<Vant::ComponentManager<T>>(Vant::GetAllocatorCore());
        Vant::WorldEventNode::AttachToBus(&m_world.GetEntityEventBus(), manager.get());
        manager->SetTypeOps(Vant::MakeComponentTypeOps<T>(), hash, id);
        if (events) {
            Vant::World* world = &m_world;
            manager->GetCreatedObservers().Add(
                [world, id](Entity e, void* data) { world->OnComponentCreated(e, id, data); });
            manager->GetRemovedObservers().Add(
                [world, id](Entity e, void* data) { world->OnComponentRemoved(e, id, data); });
        }
        ecs.RegisterComponentManager(id, hash, manager->GetComponentSize(), manager);
        return id;
    }
    template <class T> T* Write(Entity e, std::int32_t id) {
        return static_cast<T*>(m_world.GetEcs().GetComponent(e, id, Vant::ComponentAccess::Write));
    }
    void Dispatch() {
        if (m_events)
            Vant::EventDispatchSystem::Update(m_world.GetEntityEventBus(), kDt);
    }

    int m_variant;
    bool m_events = false;
    Vant::World m_world;
    std::int32_t m_position, m_velocity, m_orientation, m_health, m_tags[4], m_blob;
    Vant::ComponentMask m_pair;
    std::vector<Entity> m_entities;
    std::vector<Entity> m_scratch;
};

} // namespace EcsPeerVant

int main(int argc, char** argv) { return EcsPeer::HarnessMain<EcsPeerVant::VantSide>(argc, argv); }
