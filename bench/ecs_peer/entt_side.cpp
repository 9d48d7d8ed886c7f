// The peer's side of the entity store comparison: views, and an owning group for S2.
#include <entt.hpp>

#include "workload.hpp"

namespace EcsPeerEntt {

using namespace EcsPeer; // NOLINT: the harness's own names

class EnttSide {
public:
    EnttSide(Workload, int variant) : m_variant(variant) {}

    static const char* VariantName(Workload w, int variant) {
        if (variant == 0)
            return "";
        if (w == Workload::S2 && variant == 1)
            return "_group";
        if (w == Workload::S8 && variant == 1)
            return "_shuffled";
        return nullptr;
    }

    void Populate(Population p, std::uint32_t n) {
        if (m_variant == 1)
            m_registry.group<Position, Velocity>();
        m_entities.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            const entt::entity e = m_registry.create();
            m_entities[i] = e;
            const EntityPlan plan = PlanOf(p, i);
            m_registry.emplace<Position>(e, InitialPosition(i));
            m_registry.emplace<Velocity>(e, InitialVelocity());
            if (plan.orientation)
                m_registry.emplace<Orientation>(e, InitialOrientation());
            if (plan.health)
                m_registry.emplace<Health>(e, InitialHealth());
            if (plan.blob)
                m_registry.emplace<Blob>(e, Blob{});
            if (plan.tags & 1)
                m_registry.emplace<Tag0>(e, Tag0{0});
            if (plan.tags & 2)
                m_registry.emplace<Tag1>(e, Tag1{1});
            if (plan.tags & 4)
                m_registry.emplace<Tag2>(e, Tag2{2});
            if (plan.tags & 8)
                m_registry.emplace<Tag3>(e, Tag3{3});
        }
    }

    double SumX() {
        double sum = 0;
        m_registry.view<const Position>().each([&sum](const Position& p) { sum += p.x; });
        return sum;
    }
    void Integrate() {
        if (m_variant == 1)
            m_registry.group<Position, Velocity>().each(
                [](Position& p, const Velocity& v) { EcsPeer::Integrate(p, v); });
        else
            m_registry.view<Position, const Velocity>().each(
                [](Position& p, const Velocity& v) { EcsPeer::Integrate(p, v); });
    }
    void IntegrateRotated() {
        m_registry.view<Position, const Velocity, const Orientation>().each(
            [](Position& p, const Velocity& v, const Orientation& q) { EcsPeer::IntegrateRotated(p, v, q); });
    }
    void Heal() {
        m_registry.view<Position, const Health>().each([](Position& p, const Health& h) { EcsPeer::Heal(p, h); });
    }
    double RandomRead(const std::vector<std::uint32_t>& indices) {
        float sum = 0;
        for (std::uint32_t i : indices)
            sum += m_registry.get<Position>(m_entities[i]).x;
        return sum;
    }
    void AddHealthEven() {
        for (std::size_t i = 0; i < m_entities.size(); i += 2)
            m_registry.emplace<Health>(m_entities[i], InitialHealth());
    }
    void RemoveHealthEven() {
        for (std::size_t i = 0; i < m_entities.size(); i += 2)
            m_registry.remove<Health>(m_entities[i]);
    }
    void CreateAndDestroy(std::uint32_t n, const std::vector<std::uint32_t>* order) {
        m_scratch.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            const entt::entity e = m_registry.create();
            m_scratch[i] = e;
            m_registry.emplace<Position>(e, InitialPosition(i));
            m_registry.emplace<Velocity>(e, InitialVelocity());
        }
        for (std::uint32_t i = 0; i < n; ++i)
            m_registry.destroy(m_scratch[order ? (*order)[i] : i]);
    }
    Sums Collect() {
        Sums sums;
        for (entt::entity e : m_entities) {
            sums.Add(m_registry.get<Position>(e));
            if (const Health* h = m_registry.try_get<Health>(e))
                sums.hp += h->hp;
        }
        return sums;
    }

private:
    int m_variant;
    entt::registry m_registry;
    std::vector<entt::entity> m_entities;
    std::vector<entt::entity> m_scratch;
};

} // namespace EcsPeerEntt

int main(int argc, char** argv) { return EcsPeer::HarnessMain<EcsPeerEntt::EnttSide>(argc, argv); }
