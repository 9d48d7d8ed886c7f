#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

class TypeRegistry;

// Blends every active time warp effect, once per logic step, into one world time factor and one
// set of post-processing values, writes those into every SceneParamsComponent, and ends effects
// whose time is over. The factor (1 normal speed, smaller slower, never above 1) is read by the
// gameplay state, which scales the world's step by it; effect timers run in real time.
class TimeWarpSystem : public System {
public:
    // The slowest the world is ever made: a world stopped outright could never run an effect's
    // timer to its end.
    static constexpr float kMinTimeFactor = 0.001f;

    TimeWarpSystem();
    ~TimeWarpSystem() override;

    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;
    // Reads LifeTimeComponent; writes TimeWarpComponent and SceneParamsComponent.
    void Init(World& world) override;
    void Pack(Serializer& serializer) override;
    // A stored factor outside kMinTimeFactor..1 is brought back into it (not a number reads as 1).
    void Unpack(Serializer& serializer) override;
    void Update(float dt) override;

    float GetTimeFactor() const { return m_timeFactor; }

private:
    float m_timeFactor = 1.0f;
};

// Files "TimeWarpSystem". Queued at static initialisation.
void RegisterTimeWarpSystemType(TypeRegistry& registry);

} // namespace Vant
