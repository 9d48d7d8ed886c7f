#include "engine/vant/entity/lifetime/LifeTimeSystem.h"

#include <cstddef>
#include <cstring>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/camera/CameraComponent.h"
#include "engine/vant/entity/camera/CameraQueries.h"
#include "engine/vant/entity/component/IsVisibleComponent.h"
#include "engine/vant/entity/event/DissolveEntityRequest.h"
#include "engine/vant/entity/event/FadeEntityOutRequest.h"
#include "engine/vant/entity/lifetime/LifeTimeComponent.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/script/Timer.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {

namespace {

constexpr std::uint32_t kFadeEntityOutRequestId = 0x8E8686B1u;

// The limit is not above the time passed; also when either is not a number.
bool LifeTimeIsUp(const LifeTimeComponent& life) { return !(life.timeLimit > life.timePassed); }

} // namespace

std::int32_t ParseLifeTimeType(UtfStringView text) {
    if (text == "camera")
        return LifeTimeType_Camera;
    if (text == "effect")
        return LifeTimeType_Effect;
    if (text == "pre_dissolve")
        return LifeTimeType_PreDissolve;
    if (text == "post_dissolve")
        return LifeTimeType_PostDissolve;
    return LifeTimeType_Normal;
}

const char* FormatLifeTimeType(std::int32_t type) {
    switch (type) {
    case LifeTimeType_Normal:
        return "normal";
    case LifeTimeType_Camera:
        return "camera";
    case LifeTimeType_PreDissolve:
        return "pre_dissolve";
    case LifeTimeType_PostDissolve:
        return "post_dissolve";
    default:
        return "effect";
    }
}

LifeTimeSystem::LifeTimeSystem() = default;
LifeTimeSystem::~LifeTimeSystem() = default;

const char* LifeTimeSystem::GetTypeName() const { return "LifeTimeSystem"; }

TypeHash LifeTimeSystem::GetTypeHash() const { return MakeTypeHash("LifeTimeSystem"); }

void LifeTimeSystem::Init(World& world) {
    RegisterLifeTimeTypes(*TypeRegistry::GetInstance());
    Subscribe<DissolveEntityRequest>([this](DissolveEntityRequest& request) { OnDissolveRequest(request); });
    world.CreateComponentManager<LifeTimeComponent>();
    m_writeMask = world.MakeSignature<LifeTimeComponent>();
    world.CreateComponentManager<CameraComponent>();
    world.CreateComponentManager<TransformComponent>();
    m_readMask = world.MakeSignature<CameraComponent, TransformComponent>();
}

void LifeTimeSystem::OnDissolveRequest(DissolveEntityRequest& request) {
    DissolveEntity(request.GetEntity(), request.m_duration, request.m_delay);
}

void LifeTimeSystem::Update(float dt) {
    World& world = *m_world;
    EntityCommandBuffer& buffer = GetCommandBuffer();
    const ComponentMask withTransform = world.MakeSignature<TransformComponent>();

    // Without a transform there is no fade-out: a delay that ends destroys the entity.
    world.ForEach<LifeTimeComponent>([&](Entity e, LifeTimeComponent& life) {
        if (!(world.GetEcs().GetSignature(e) & withTransform).IsEmpty())
            return;
        if (life.type == LifeTimeType_Normal || life.type == LifeTimeType_Effect ||
            life.type == LifeTimeType_PreDissolve || life.type == LifeTimeType_PostDissolve)
            life.timePassed += dt;
        if (LifeTimeIsUp(life))
            buffer.DestroyEntity(e);
    });

    const CameraFrustums frustums = CollectActiveCameraFrustums(world);
    world.ForEach<LifeTimeComponent, const TransformComponent>(
        [&](Entity e, LifeTimeComponent& life, const TransformComponent& transform) {
            switch (life.type) {
            case LifeTimeType_Camera:
                if (frustums.IsSphereVisible(transform.world.position, 0.1f))
                    life.timePassed = 0.0f;
                else
                    life.timePassed += dt;
                break;
            case LifeTimeType_Normal:
            case LifeTimeType_Effect:
            case LifeTimeType_PostDissolve:
                life.timePassed += dt;
                break;
            case LifeTimeType_PreDissolve:
                life.timePassed += dt;
                if (life.timePassed >= life.timeLimit) {
                    if (FadeEntityOutRequest* fade = buffer.SendEvent<FadeEntityOutRequest>(kFadeEntityOutRequestId)) {
                        fade->m_entity = e;
                        fade->m_duration = life.dissolveTime;
                    }
                    life.timeLimit = life.dissolveTime;
                    life.timePassed = 0.0f;
                    life.dissolveTime = 0.0f;
                    life.type = LifeTimeType_PostDissolve;
                }
                break;
            default:
                break;
            }
            if (LifeTimeIsUp(life))
                buffer.DestroyEntity(e);
        });
}

void LifeTimeSystem::DissolveEntity(Entity e, float duration, float delay) {
    World& world = *m_world;
    if (!world.IsAlive(e))
        return;
    if (!world.GetEcs().FindComponentManager(TypeHashOf<IsVisibleComponent>()) ||
        !world.GetComponent<IsVisibleComponent>(e)) {
        if (!(delay > 0.0f)) {
            world.DestroyEntity(e);
            return;
        }
    }
    LifeTimeComponent* life = world.GetComponentForWrite<LifeTimeComponent>(e);
    if (!life)
        life = world.AddComponent<LifeTimeComponent>(e, LifeTimeComponent());
    if (!life || life->type == LifeTimeType_PreDissolve || life->type == LifeTimeType_PostDissolve)
        return;
    life->timeLimit = delay;
    life->dissolveTime = duration;
    life->timePassed = 0.0f;
    life->type = LifeTimeType_PreDissolve;
}

namespace {

// "type" is written as its text; unknown texts read as normal.
template <class T> bool SerializeLifeTimeTypeText(Serializer& serializer, void* value, const char* name, const Field&) {
    auto* type = static_cast<T*>(value);
    UtfString text(FormatLifeTimeType(static_cast<std::int32_t>(*type)));
    serializer.Serialize<UtfString>(name, text);
    if (serializer.IsReading())
        *type = static_cast<T>(ParseLifeTimeType(UtfStringView(text)));
    return true;
}

} // namespace

void RegisterLifeTimeTypes(TypeRegistry& registry) {
    registry.GetType<LifeTimeSystem>();
    Type* component = registry.GetType<LifeTimeComponent>();
    if (component->GetFields().empty()) {
        // The time passed and its limit are filed as one timer.
        static_assert(offsetof(LifeTimeComponent, timeLimit) - offsetof(LifeTimeComponent, timePassed) ==
                      offsetof(Timer, timeLimit) - offsetof(Timer, timePassed));
        RegisterTimerType(registry);
        component->AddField<Timer>("time", offsetof(LifeTimeComponent, timePassed));
        component->AddField<float>("dissolveTime", offsetof(LifeTimeComponent, dissolveTime));
        component->AddField<std::int32_t>("type", offsetof(LifeTimeComponent, type))
            .SetCustomSerializer(&SerializeLifeTimeTypeText<std::int32_t>);
    }
    Type* desc = registry.GetType<LifeTimeDesc>();
    if (desc->GetFields().empty()) {
        desc->AddField<float>("time", offsetof(LifeTimeDesc, time));
        desc->AddField<std::uint32_t>("type", offsetof(LifeTimeDesc, type))
            .SetCustomSerializer(&SerializeLifeTimeTypeText<std::uint32_t>);
    }
}

namespace LifeTimeSystemRegistration {
VANT_QUEUE_TYPE_REGISTRATION(LifeTimeSystem, &RegisterLifeTimeTypes);
} // namespace LifeTimeSystemRegistration

} // namespace Vant
