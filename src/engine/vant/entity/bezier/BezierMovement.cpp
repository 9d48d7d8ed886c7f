#include <cmath>
#include <cstddef>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/bezier/BezierMovementComponent.h"
#include "engine/vant/entity/bezier/BezierMovementSystem.h"
#include "engine/vant/entity/event/MoveEndEvent.h"
#include "engine/vant/entity/transform/HierarchyComponents.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/event/WorldEventBuses.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The engine vector makes the records non-standard-layout; they have no bases, so the offsets are exact.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

namespace {

constexpr float kBezierEpsilon = 1.1920929e-7f;
// Steps of the curve parameter when measuring and when walking a curve.
constexpr int kBezierChords = 1000;
constexpr float kBezierParameterStep = 0.001f;

float BezierChordLength(const Math::Transform& a, const Math::Transform& b) {
    return (b.position - a.position).Length();
}

float MeasureBezierCurve(const Math::TransformBezierCurve& curve) {
    float length = 0.0f;
    for (int j = 0; j < kBezierChords; ++j) {
        const float t = static_cast<float>(j) * kBezierParameterStep;
        length += BezierChordLength(curve.Evaluate(t), curve.Evaluate(t + kBezierParameterStep));
    }
    return length;
}

// Normalised only when long enough to divide by.
Math::Vector3 NormalisedIfLong(Math::Vector3 v) {
    const float length = v.Length();
    if (length > kBezierEpsilon)
        v = v / length;
    return v;
}

// The entity's X axis along the direction of travel, Y level with the ground beside it.
Math::Quaternion FacingAlong(const Math::Vector3& direction) {
    const Math::Vector3 d = NormalisedIfLong(direction);
    const Math::Vector3 side = NormalisedIfLong(Math::Vector3(-d.y, d.x, 0.0f));
    const Math::Vector3 up = NormalisedIfLong(d.Cross(side));
    const float columns[9] = {d.x, side.x, up.x, d.y, side.y, up.y, d.z, side.z, up.z};
    Math::Quaternion q = Math::Quaternion::FromRotationMatrix(columns);
    q.Normalize();
    return q;
}

} // namespace

BezierMovementComponent::BezierMovementComponent(const Math::TransformBezierPath& path, bool isLooped,
                                                 float movementSpeed, bool calculateDirection)
    : speed(movementSpeed), max_speed(movementSpeed), start_speed(movementSpeed), moving(true), looped(isLooped),
      calculate_dir(calculateDirection) {
    SetPath(path);
}

void BezierMovementComponent::SetPath(const Math::TransformBezierPath& path) {
    if (&path != &bezier_path)
        bezier_path.curves = path.curves;
    const std::size_t n = GetCurveCount();
    curve_length.resize(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i)
        curve_length[i] = MeasureBezierCurve(bezier_path.curves[i]);
    current_curve_idx = 0;
    current_curve_interp = 0.0f;
    current_curve_distance = 0.0f;
}

float BezierMovementComponent::GetProgress() const {
    const std::size_t n = GetCurveCount() < curve_length.size() ? GetCurveCount() : curve_length.size();
    float before = 0.0f;
    float total = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        if (i < current_curve_idx)
            before += curve_length[i];
        total += curve_length[i];
    }
    return (before + current_curve_distance) / total;
}

std::optional<Math::Transform> BezierMovementComponent::Advance(float distance) {
    float x = distance;
    if (!(x > kBezierEpsilon))
        return std::nullopt;
    const std::size_t n = GetCurveCount();
    // Only measured curves are walked.
    if (curve_length.size() < n)
        return std::nullopt;
    float lap = 0.0f;
    if (looped) {
        // A loop without length would never use the step up.
        for (std::size_t i = 0; i < n; ++i)
            lap += curve_length[i];
        if (!(lap > kBezierEpsilon))
            return std::nullopt;
    }
    for (;;) {
        if (current_curve_idx >= n) {
            if (!looped || n == 0)
                return std::nullopt;
            current_curve_idx = 0;
            // Whole laps end where they start: a step of many laps is not walked lap by lap.
            if (x >= lap)
                x = std::fmod(x, lap);
        }
        const float length = curve_length[current_curve_idx];
        if (x + current_curve_distance > length) {
            // The step leaves this curve: carry what remains past its end onto the next one.
            x = x + current_curve_distance - length;
            current_curve_interp = 0.0f;
            current_curve_distance = 0.0f;
            ++current_curve_idx;
            continue;
        }
        const Math::TransformBezierCurve& curve = bezier_path.curves[current_curve_idx];
        while (current_curve_interp < 1.0f) {
            const Math::Transform a = curve.Evaluate(current_curve_interp);
            const Math::Transform b = curve.Evaluate(current_curve_interp + kBezierParameterStep);
            const float g = BezierChordLength(a, b);
            if (g >= x) {
                current_curve_interp += kBezierParameterStep * x / g;
                const Math::Transform c = curve.Evaluate(current_curve_interp);
                current_curve_distance += BezierChordLength(a, c);
                return c;
            }
            current_curve_interp += kBezierParameterStep;
            x -= g;
            current_curve_distance += g;
        }
        ++current_curve_idx;
        current_curve_interp = 0.0f;
        current_curve_distance = 0.0f;
    }
}

BezierMovementSystem::BezierMovementSystem() = default;
BezierMovementSystem::~BezierMovementSystem() = default;

const char* BezierMovementSystem::GetTypeName() const { return "BezierMovementSystem"; }

TypeHash BezierMovementSystem::GetTypeHash() const { return MakeTypeHash("BezierMovementSystem"); }

void BezierMovementSystem::Init(World& world) {
    TypeRegistry& registry = *TypeRegistry::GetInstance();
    RegisterHierarchyComponentTypes(registry);
    RegisterBezierMovementTypes(registry);
    world.CreateComponentManager<TransformComponent>();
    world.CreateComponentManager<BezierMovementComponent>();
    m_writeMask = world.MakeSignature<TransformComponent, BezierMovementComponent>();
    m_readMask = ComponentMask();
}

void BezierMovementSystem::Update(float dt) {
    World& world = *m_world;
    world.ForEach<TransformComponent, BezierMovementComponent>(
        [&](Entity e, TransformComponent& transform, BezierMovementComponent& movement) {
            if (!movement.moving)
                return;
            const std::size_t n = movement.GetCurveCount();
            // Data that brought a path without its lengths is measured first.
            if (movement.curve_length.size() != n)
                movement.SetPath(movement.bezier_path);
            if (n == 0) {
                // Nothing to travel: the movement ends where the entity stands.
                movement.moving = false;
                MoveEndEvent ended;
                ended.m_entity = e;
                world.GetEntityEventBus().GetSystemBus().Post<MoveEndEvent>(NullBusAddress{}, &ended, 1);
                return;
            }

            float v = movement.speed;
            if (movement.max_speed != movement.start_speed) {
                const float p = movement.GetProgress();
                const float s = (3.0f - 2.0f * p) * p * p;
                v = movement.start_speed * (1.0f - s) + movement.max_speed * s;
            }
            const std::optional<Math::Transform> reached = movement.Advance(v * dt);
            const Math::Transform target = reached ? *reached : movement.bezier_path.curves[n - 1].end_point;
            const Math::Vector3 from = reached ? transform.world.position : target.position;

            Math::Vector3 d = target.position - from;
            const float length = d.Length();
            if (length > kBezierEpsilon) {
                d = d / length;
            } else if (!(length > 0.0f)) {
                MoveEndEvent ended;
                ended.m_entity = e;
                world.GetEntityEventBus().GetSystemBus().Post<MoveEndEvent>(NullBusAddress{}, &ended, 1);
                movement.current_curve_idx = 0;
                movement.current_curve_interp = 0.0f;
                movement.current_curve_distance = 0.0f;
                movement.moving = false;
            }

            transform.local.position = target.position;
            if (movement.calculate_dir && reached) {
                transform.local.orientation = FacingAlong(d);
            } else {
                Math::Quaternion q = target.orientation;
                q.Normalize();
                transform.local.orientation = q;
            }
            transform.local.scale = target.scale;
        });
}

void RegisterBezierMovementTypes(TypeRegistry& registry) {
    registry.GetType<BezierMovementSystem>();
    Type* curve = registry.GetType<Math::TransformBezierCurve>();
    if (curve->GetFields().empty()) {
        curve->AddField<Math::Transform>("start_point", offsetof(Math::TransformBezierCurve, start_point));
        curve->AddField<Math::Vector3>("start_handle", offsetof(Math::TransformBezierCurve, start_handle));
        curve->AddField<Math::Transform>("end_point", offsetof(Math::TransformBezierCurve, end_point));
        curve->AddField<Math::Vector3>("end_handle", offsetof(Math::TransformBezierCurve, end_handle));
        TypeRegistry::RefreshTypeFlags(*curve);
    }
    Type* path = registry.GetType<Math::TransformBezierPath>();
    if (path->GetFields().empty()) {
        path->AddField<Vector<Math::TransformBezierCurve>>("curves", offsetof(Math::TransformBezierPath, curves));
        TypeRegistry::RefreshTypeFlags(*path);
    }
    Type* component = registry.GetType<BezierMovementComponent>();
    if (component->GetFields().empty()) {
        using C = BezierMovementComponent;
        component->AddField<std::uint64_t>("current_curve_idx", offsetof(C, current_curve_idx));
        component->AddField<float>("current_curve_interp", offsetof(C, current_curve_interp));
        component->AddField<float>("current_curve_distance", offsetof(C, current_curve_distance));
        component->AddField<Vector<float>>("curve_length", offsetof(C, curve_length));
        component->AddField<Math::TransformBezierPath>("bezier_path", offsetof(C, bezier_path));
        component->AddField<bool>("moving", offsetof(C, moving));
        component->AddField<bool>("looped", offsetof(C, looped));
        component->AddField<bool>("calculate_dir", offsetof(C, calculate_dir));
        component->AddField<float>("speed", offsetof(C, speed));
        component->AddField<float>("max_speed", offsetof(C, max_speed));
        component->AddField<float>("start_speed", offsetof(C, start_speed));
        TypeRegistry::RefreshTypeFlags(*component);
    }
}

namespace BezierMovementRegistration {
VANT_QUEUE_TYPE_REGISTRATION(BezierMovementSystem, &RegisterBezierMovementTypes);
} // namespace BezierMovementRegistration

} // namespace Vant

#pragma GCC diagnostic pop
