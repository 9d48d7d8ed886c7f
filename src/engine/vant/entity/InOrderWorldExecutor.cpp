#include "engine/vant/entity/InOrderWorldExecutor.h"

#include <string>
#include <string_view>
#include <utility>

#include <boost/thread/future.hpp>

#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/ProfilerScope.h"

namespace Vant {

namespace {

constexpr const char* kInOrderExecutorLocation = "engine/vant/entity/InOrderWorldExecutor";
constexpr std::size_t kInOrderNoPosition = ~std::size_t(0);

bool InOrderIsNamedIn(const Vector<UtfString>& names, std::string_view taskName) {
    for (const UtfString& name : names)
        if (std::string_view(name.data(), name.size()) == taskName)
            return true;
    return false;
}

} // namespace

void InOrderWorldExecutor::ImmediateExecutionContext::RunJob(std::function<void()> job) { job(); }

void InOrderWorldExecutor::ImmediateExecutionContext::AwaitFuture(boost::future<void> future) { future.get(); }

void InOrderWorldExecutor::AddSystem(System* system) { m_systems.push_back(system); }

void InOrderWorldExecutor::AddSystemWithDependencies(System* system, Vector<System*>) { m_systems.push_back(system); }

void InOrderWorldExecutor::Order() {
    const std::size_t n = m_systems.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A system brought to position i more often than there are systems is going round a cycle.
        for (std::size_t swaps = 0;; ++swaps) {
            System* system = m_systems[i];
            const Vector<UtfString>& names = system->GetDependencyNames();
            std::size_t k = names.size();
            if (k == 0)
                break;
            std::size_t j = kInOrderNoPosition;
            std::size_t last = kInOrderNoPosition;
            for (std::size_t p = 0; p < n; ++p) {
                if (!InOrderIsNamedIn(names, m_systems[p]->GetTaskName()))
                    continue;
                last = p;
                if (--k == 0) {
                    j = p;
                    break;
                }
            }
            if (j == kInOrderNoPosition) {
                // Not every name is held here: order behind the ones that are.
                if (!m_reportedMissing) {
                    m_reportedMissing = true;
                    const std::string text = std::string("InOrderWorldExecutor: ") + system->GetTaskName() +
                                             " depends on a task this executor does not hold";
                    Log(text.c_str(), kInOrderExecutorLocation);
                }
                j = last;
            }
            if (j == kInOrderNoPosition || j <= i)
                break;
            if (swaps == n) {
                if (!m_reportedCycle) {
                    m_reportedCycle = true;
                    const std::string text = std::string("InOrderWorldExecutor: dependency cycle through ") +
                                             system->GetTaskName() + "; left in place";
                    Log(text.c_str(), kInOrderExecutorLocation);
                }
                break;
            }
            std::swap(m_systems[i], m_systems[j]);
        }
    }
}

void InOrderWorldExecutor::Execute(float dt) {
    Order();
    for (System* system : m_systems)
        system->Start();
    ImmediateExecutionContext context;
    for (System* system : m_systems) {
        ProfilerScope scope(system->GetTaskName());
        system->PreUpdate();
        system->Update(dt, context);
        if (World* world = system->GetWorld())
            system->SetLastRunVersion(world->GetEcs().GetChangeVersion());
        system->PostUpdate();
    }
}

} // namespace Vant
