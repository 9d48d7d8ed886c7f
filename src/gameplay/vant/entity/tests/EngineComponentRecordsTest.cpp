#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/vant/entity/timewarp/TimeWarpComponent.h"
#include "gameplay/vant/entity/component/AirNavigationComponent.h"
#include "gameplay/vant/entity/component/DecalComponent.h"
#include "gameplay/vant/entity/component/DecalLinkComponent.h"
#include "gameplay/vant/entity/component/GroundNavigationComponent.h"
#include "gameplay/vant/entity/component/HealthComponent.h"
#include "gameplay/vant/entity/component/HighlightComponent.h"
#include "gameplay/vant/entity/component/LogicTimeDelta.h"
#include "gameplay/vant/entity/component/LogicTimer.h"
#include "gameplay/vant/entity/component/NodeCullerComponent.h"
#include "gameplay/vant/entity/component/RegenerationComponent.h"
#include "gameplay/vant/entity/component/StaticNavigationComponent.h"
#include "gameplay/vant/entity/component/TimerComponent.h"
#include "gameplay/vant/entity/objective/MoveToTargetComponent.h"
#include "gameplay/vant/entity/objective/RibbonComponent.h"
#include "gameplay/vant/entity/state/SpawnerComponent.h"
#include "gameplay/vant/entity/tests/RecordTestSupport.h"
#include "gameplay/vant/entity/timeofday/TimeOfDayComponent.h"
#include "gameplay/vant/entity/timeofday/TimeOfDayEmitterComponent.h"
#include "gameplay/vant/entity/timeofday/TimeOfDaySystemDataComponent.h"
#include "vuz/vant/reflection/LifecycleOps.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/script/LogicTime.h"

namespace EngineComponentRecordsTest {

using Vant::Type;
using Vant::TypeRegistry;

using RecordTestSupport::CountingCore;
using RecordTestSupport::Poisoned;

// Runs the static registration queued for a type on another registry.
void RunQueuedRegistration(Vant::TypeHash hash, TypeRegistry& registry) {
    for (const Vant::TypeRegistrar::Entry& entry : Vant::TypeRegistrar::GetInstance()->GetEntries()) {
        if (entry.hash == hash && entry.function) {
            entry.function(registry);
            return;
        }
    }
    ADD_FAILURE() << "no registration queued for " << std::hex << Vant::ToUint(hash);
}

// ---------------------------------------------------------------------------------------------
// The records a builder leaves, before any registration adds fields.

struct BuilderRow {
    const char* name;
    std::uint32_t hash;
    void (*check)(const BuilderRow& row);
    // Trivially copyable: copy and move are one copy of the bytes, destroy does nothing.
    bool bytewise;
    bool empty;
};

template <class X> void CheckBuilder(const BuilderRow& row) {
    SCOPED_TRACE(row.name);
    TypeRegistry registry;
    const std::size_t before = registry.GetTypeCount();
    alignas(Type) unsigned char storage[sizeof(Type)];
    Type* built = ::new (storage) Type(registry, Vant::TypeTag<X>{});

    EXPECT_EQ(registry.GetTypeCount(), before) << "a builder never files its record";
    EXPECT_EQ(built->GetRegistry(), &registry);
    EXPECT_STREQ(built->GetName(), row.name);
    EXPECT_EQ(Vant::ToUint(built->GetHash()), row.hash);
    EXPECT_EQ(built->GetSize(), sizeof(X));
    EXPECT_EQ(built->GetAlignment(), alignof(X));
    EXPECT_EQ(built->GetFlags(), Vant::TypeFlags::Composite);
    EXPECT_EQ(built->GetTraits(), Vant::TraitBits::DefaultConstructible);
    EXPECT_EQ(built->GetVersion(), 0);
    EXPECT_TRUE(built->GetFields().empty());
    EXPECT_EQ(built->GetBase(), nullptr);
    EXPECT_EQ(built->GetAccessor(), nullptr);
    EXPECT_EQ(built->GetCompare(), &Type::CompareFields);
    EXPECT_EQ(built->GetCustomSerializer(), nullptr);
    EXPECT_EQ(built->GetPostSerializeHook(), nullptr);
    EXPECT_NE(built->GetConstruct(), nullptr);
    EXPECT_NE(built->GetMakeShared(), nullptr);
    EXPECT_EQ(built->GetMakeUnique(), &Vant::Lifecycle::MakeUnique);
    if (row.empty) {
        EXPECT_EQ(sizeof(X), 1u);
        EXPECT_EQ(alignof(X), 1u);
    }
    if (row.bytewise) {
        EXPECT_EQ(built->GetCopyConstruct(), &Vant::Lifecycle::ByteCopy<sizeof(X)>);
        EXPECT_EQ(built->GetMoveConstruct(), &Vant::Lifecycle::ByteMove<sizeof(X)>);
        EXPECT_EQ(built->GetDestroy(), &Vant::Lifecycle::NoOp);
    } else {
        EXPECT_EQ(built->GetCopyConstruct(), &Vant::Lifecycle::CopyConstruct<X>);
        EXPECT_EQ(built->GetMoveConstruct(), &Vant::Lifecycle::MoveConstruct<X>);
        EXPECT_EQ(built->GetDestroy(), &Vant::Lifecycle::Destroy<X>);
    }
    // Without fields a structure compares equal to any other instance.
    X a, b;
    EXPECT_EQ(built->Compare(&a, &b), 0);
    built->~Type();
}

const BuilderRow kBuilderRows[] = {
    {"AirNavigationComponent", 0x4FDE3FC4u, &CheckBuilder<Vant::AirNavigationComponent>, true, false},
    {"DecalComponent", 0xE364649Du, &CheckBuilder<Vant::DecalComponent>, true, false},
    {"DecalLinkComponent", 0x0258EC75u, &CheckBuilder<Vant::DecalLinkComponent>, false, false},
    {"GroundNavigationComponent", 0x929AF0B3u, &CheckBuilder<Vant::GroundNavigationComponent>, true, true},
    {"HealthComponent", 0xBDD8D10Au, &CheckBuilder<Vant::HealthComponent>, true, false},
    {"HighlightComponent", 0x277FC2E2u, &CheckBuilder<Vant::HighlightComponent>, false, false},
    {"LogicTimeDelta", 0xAE0A946Eu, &CheckBuilder<Vant::LogicTimeDelta>, true, false},
    {"MoveToTargetComponent", 0x53C9D34Fu, &CheckBuilder<Vant::MoveToTargetComponent>, false, false},
    {"NodeCullerComponent", 0xD407F2EDu, &CheckBuilder<Vant::NodeCullerComponent>, false, false},
    {"RegenerationComponent", 0x1F111B05u, &CheckBuilder<Vant::RegenerationComponent>, true, false},
    {"RibbonComponent", 0x3F7B45E4u, &CheckBuilder<Vant::RibbonComponent>, false, false},
    {"SpawnerComponent", 0x3A901E2Au, &CheckBuilder<Vant::SpawnerComponent>, false, false},
    {"StaticNavigationComponent", 0xA1481848u, &CheckBuilder<Vant::StaticNavigationComponent>, true, true},
    {"TimeOfDayComponent", 0xB4343208u, &CheckBuilder<Vant::TimeOfDayComponent>, false, false},
    {"TimeOfDayEmitterComponent", 0x463E41E0u, &CheckBuilder<Vant::TimeOfDayEmitterComponent>, false, false},
    {"TimeOfDaySystemDataComponent", 0x12B4196Bu, &CheckBuilder<Vant::TimeOfDaySystemDataComponent>, true, false},
    {"TimeWarpComponent", 0x02FC3B29u, &CheckBuilder<Vant::TimeWarpComponent>, true, false},
    {"TimerComponent", 0xE7368D41u, &CheckBuilder<Vant::TimerComponent>, false, false},
};

TEST(EngineComponentRecords, BuildersLeaveAStructureRecordWithTheComponentsOwnOperations) {
    for (const BuilderRow& row : kBuilderRows)
        row.check(row);
}

// ---------------------------------------------------------------------------------------------
// The component's own registration: find or build the record, then add the reflected fields.

struct FieldRow {
    const char* record;
    // In the order they are added; the table itself is sorted by field key.
    std::vector<std::pair<std::string, std::string>> fields;
};

const FieldRow kFieldRows[] = {
    {"AirNavigationComponent", {{"dynamic_height", "float"}, {"keep_height_speed", "float"}}},
    {"DecalComponent",
     {{"blueprint", "IdString"}, {"scale", "Vector3"}, {"always_up", "bool"}, {"created", "bool"}, {"attach", "bool"}}},
    {"DecalLinkComponent", {{"childreen", "Vector_Entity"}}},
    {"GroundNavigationComponent", {}},
    {"HealthComponent",
     {{"status", "int"}, {"health", "float"}, {"max_health", "float"}, {"immortal_counter", "uint"}}},
    {"HighlightComponent",
     {{"hits", "Vector_float"},
      {"factor", "float"},
      {"current_time", "float"},
      {"last_hit_time", "float"},
      {"flash_time", "float"},
      {"last_damage", "float"},
      {"mode", "int"}}},
    {"LogicTimeDelta", {{"logic_dt", "float"}, {"logic_time", "int64"}}},
    {"MoveToTargetComponent", {{"tag", "String"}}},
    {"NodeCullerComponent", {{"timer", "Timer"}}},
    {"RegenerationComponent",
     {{"cooldown", "Timer"},
      {"regeneration", "float"},
      {"regeneration_ent", "Entity"},
      {"regeneration_timer", "float"},
      {"regeneration_cooldown", "float"},
      {"regeneration_effect", "IdString"},
      {"regeneration_end_effect", "IdString"}}},
    {"RibbonComponent",
     {{"Ribbons", "Vector_Ribbon"},
      {"last_transform", "Transform"},
      {"last_aabb", "Aabb"},
      {"material", "IdString"},
      {"uv_scroll", "Vector2"},
      {"fade_out_time", "float"},
      {"tesselation_step", "float"},
      {"tiling_distance", "float"},
      {"keep_local", "bool"},
      {"update_bounds", "bool"},
      {"manual_fade", "bool"}}},
    {"SpawnerComponent", {}},
    {"StaticNavigationComponent", {}},
    {"TimeOfDayComponent",
     {{"timeofday_presets", "Vector_TimeOfDayPresetHolder"},
      {"current_preset", "int"},
      {"next_preset", "int"},
      {"initial_hour", "int"}}},
    {"TimeOfDayEmitterComponent",
     {{"timeofday_preset", "TimeOfDayPresetHolder"},
      {"timeofday_weight", "float"},
      {"override_light", "bool"},
      {"override_fog", "bool"},
      {"override_skybox", "bool"},
      {"override_sound", "bool"},
      {"override_effect", "bool"}}},
    {"TimeOfDaySystemDataComponent", {{"time", "int64"}, {"initialized", "bool"}}},
    {"TimeWarpComponent",
     {{"desaturation", "float"},
      {"red_tone", "float"},
      {"brightness", "float"},
      {"contrast", "float"},
      {"bloom_scale", "float"},
      {"time_factor", "float"},
      {"duration", "float"},
      {"fade_in_time", "float"},
      {"fade_out_time", "float"},
      {"delay", "float"},
      {"timer", "float"}}},
    {"TimerComponent", {{"timer_vec", "SmallVector_1TimerData"}}},
    {"Timer", {{"timePassed", "float"}, {"timeLimit", "float"}}},
    {"LogicTimer", {{"limit", "int64"}}},
    {"Ribbon", {{"attachment", "IdString"}, {"parent_attachment", "IdString"}, {"offset", "Vector3"}}},
    {"TimerData", {{"name", "String"}, {"initial_time", "float"}, {"timer", "float"}, {"elapsed", "bool"}}},
};

TEST(EngineComponentRecords, RegistrationsAddTheReflectedFieldsUnderTheirNames) {
    TypeRegistry registry;
    // The element records come with their owners' registrations.
    for (const FieldRow& row : kFieldRows)
        if (std::string(row.record) != "TimerData")
            RunQueuedRegistration(Vant::MakeTypeHash(row.record), registry);
    for (const FieldRow& row : kFieldRows) {
        SCOPED_TRACE(row.record);
        const Type* type = registry.FindTypeByName(row.record);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->GetFields().size(), row.fields.size());
        for (const auto& [name, typeName] : row.fields) {
            const Vant::Field* field = type->FindField(name.c_str());
            ASSERT_NE(field, nullptr) << name;
            EXPECT_STREQ(field->GetName(), name.c_str());
            EXPECT_STREQ(field->GetType()->GetName(), typeName.c_str()) << name;
        }
        const std::uint32_t fieldFlag = row.fields.empty() ? 0 : Vant::TypeFlags::HasFields;
        EXPECT_EQ(type->GetFlags(), Vant::TypeFlags::Composite | fieldFlag);
    }
}

// Each reflected field reads the member it is named after.
TEST(EngineComponentRecords, FieldOffsetsReachTheirMembers) {
    TypeRegistry registry;
    RunQueuedRegistration(Vant::TypeHashOf<Vant::RegenerationComponent>(), registry);
    RunQueuedRegistration(Vant::TypeHashOf<Vant::TimeWarpComponent>(), registry);
    RunQueuedRegistration(Vant::TypeHashOf<Vant::RibbonComponent>(), registry);

    Vant::RegenerationComponent regeneration;
    regeneration.regeneration_timer = 7.5f;
    regeneration.cooldown.timeLimit = 3.0f;
    const Type* type = registry.GetType<Vant::RegenerationComponent>();
    EXPECT_EQ(*static_cast<const float*>(type->FindField("regeneration_timer")->GetValuePtr(&regeneration)), 7.5f);
    EXPECT_EQ(static_cast<const Vant::Timer*>(type->FindField("cooldown")->GetValuePtr(&regeneration))->timeLimit,
              3.0f);

    Vant::TimeWarpComponent warp;
    warp.fade_out_time = 2.0f;
    EXPECT_EQ(*static_cast<const float*>(
                  registry.GetType<Vant::TimeWarpComponent>()->FindField("fade_out_time")->GetValuePtr(&warp)),
              2.0f);

    Vant::RibbonComponent ribbon;
    ribbon.tiling_distance = 4.0f;
    EXPECT_EQ(*static_cast<const float*>(
                  registry.GetType<Vant::RibbonComponent>()->FindField("tiling_distance")->GetValuePtr(&ribbon)),
              4.0f);
}

// Whoever asks first builds the record; the type's registration then completes that same record.
TEST(EngineComponentRecords, ARecordBuiltBeforeItsRegistrationIsCompletedNotRebuilt) {
    TypeRegistry registry;
    Type* early = registry.GetType<Vant::DecalComponent>();
    EXPECT_TRUE(early->GetFields().empty());
    EXPECT_FALSE(early->HasFlags(Vant::TypeFlags::HasFields));
    const std::size_t count = registry.GetTypeCount();

    RunQueuedRegistration(Vant::TypeHashOf<Vant::DecalComponent>(), registry);
    EXPECT_EQ(registry.FindType(Vant::TypeHashOf<Vant::DecalComponent>()), early);
    EXPECT_EQ(early->GetFields().size(), 5u);
    EXPECT_TRUE(early->HasFlags(Vant::TypeFlags::HasFields));
    // Only the field types were added.
    EXPECT_GE(registry.GetTypeCount(), count);
    EXPECT_NE(registry.FindTypeByName("Vector3"), nullptr);

    // A second run finds everything in place.
    const std::size_t afterFirst = registry.GetTypeCount();
    RunQueuedRegistration(Vant::TypeHashOf<Vant::DecalComponent>(), registry);
    EXPECT_EQ(registry.GetTypeCount(), afterFirst);
    EXPECT_EQ(early->GetFields().size(), 5u);
}

// A record built for a hash the registry already holds loses: the filed record stays as it is and
// the caller destroys the new one.
TEST(EngineComponentRecords, ABuiltRecordForAFiledHashLeavesTheFiledOneUntouched) {
    TypeRegistry registry;
    RunQueuedRegistration(Vant::TypeHashOf<Vant::NodeCullerComponent>(), registry);
    Type* filed = registry.FindType(Vant::TypeHashOf<Vant::NodeCullerComponent>());
    ASSERT_NE(filed, nullptr);
    const std::size_t count = registry.GetTypeCount();

    alignas(Type) unsigned char storage[sizeof(Type)];
    Type* loser = ::new (storage) Type(registry, Vant::TypeTag<Vant::NodeCullerComponent>{});
    EXPECT_EQ(registry.GetOrRegister(*loser), filed);
    loser->~Type();

    EXPECT_EQ(registry.GetTypeCount(), count);
    EXPECT_EQ(registry.FindType(Vant::TypeHashOf<Vant::NodeCullerComponent>()), filed);
    ASSERT_EQ(filed->GetFields().size(), 1u);
    EXPECT_NE(filed->FindField("timer"), nullptr);
    EXPECT_TRUE(filed->HasFlags(Vant::TypeFlags::HasFields));
}

// ---------------------------------------------------------------------------------------------
// Defaults and the lifecycle operations the records run.

template <class C> bool OnProcessAllocator(const C& container) {
    return container.get_allocator().GetCore() == Vant::GetAllocatorCore();
}

TEST(EngineComponentRecords, DefaultsOfEveryRecord) {
    const Poisoned<Vant::AirNavigationComponent> air;
    const Poisoned<Vant::DecalComponent> decal;
    const Poisoned<Vant::DecalLinkComponent> link;
    const Poisoned<Vant::HighlightComponent> highlight;
    const Poisoned<Vant::LogicTimeDelta> delta;
    const Poisoned<Vant::MoveToTargetComponent> move;
    const Poisoned<Vant::NodeCullerComponent> culler;
    const Poisoned<Vant::RegenerationComponent> regeneration;
    const Poisoned<Vant::RibbonComponent> ribbon;
    const Poisoned<Vant::SpawnerComponent> spawner;
    const Poisoned<Vant::TimeOfDayComponent> timeOfDay;
    const Poisoned<Vant::TimeOfDayEmitterComponent> emitter;
    const Poisoned<Vant::TimeOfDaySystemDataComponent> clock;
    const Poisoned<Vant::TimeWarpComponent> warp;
    const Poisoned<Vant::TimerComponent> timers;

    struct Row {
        const char* name;
        double actual;
        double expected;
    } const rows[] = {
        {"AirNavigation.dynamic_height", air->dynamic_height, 11.0},
        {"AirNavigation.keep_height_speed", air->keep_height_speed, 0.0},
        {"Decal.blueprint", double(decal->blueprint.GetHash()), 0.0},
        {"Decal.scale.x", decal->scale.x, 1.0},
        {"Decal.scale.y", decal->scale.y, 1.0},
        {"Decal.scale.z", decal->scale.z, 1.0},
        {"Decal.always_up", double(decal->always_up), 1.0},
        {"Decal.created", double(decal->created), 0.0},
        {"Decal.attach", double(decal->attach), 0.0},
        {"Highlight.factor", highlight->factor, 0.0},
        {"Highlight.current_time", highlight->current_time, 0.0},
        {"Highlight.last_hit_time", highlight->last_hit_time, 0.0},
        {"Highlight.flash_time", highlight->flash_time, 0.0},
        {"Highlight.last_damage", highlight->last_damage, 0.0},
        {"Highlight.mode", double(highlight->mode), 0.0},
        {"LogicTimeDelta.logic_dt", delta->logic_dt, 0.0},
        {"LogicTimeDelta.logic_time", double(delta->logic_time), 0.0},
        {"NodeCuller.cost_type", double(culler->cost_type), 0.0},
        {"NodeCuller.nav_mesh_cull_type", double(culler->nav_mesh_cull_type), 0.0},
        {"NodeCuller.multiplayer", culler->multiplayer, 1.0},
        {"NodeCuller.flow_field_size", culler->flow_field_size, double(1.2f)},
        {"NodeCuller.current_node_index", double(culler->current_node_index), 0.0},
        {"NodeCuller.size", double(culler->size), 0.0},
        {"NodeCuller.manual", double(culler->manual), 0.0},
        {"NodeCuller.is_multi_dimension", double(culler->is_multi_dimension), 0.0},
        {"NodeCuller.timer.timePassed", culler->timer.timePassed, 0.0},
        {"NodeCuller.timer.timeLimit", culler->timer.timeLimit, double(0.1f)},
        {"Regeneration.cooldown.timePassed", regeneration->cooldown.timePassed, 0.0},
        {"Regeneration.cooldown.timeLimit", regeneration->cooldown.timeLimit, 0.0},
        {"Regeneration.regeneration", regeneration->regeneration, 0.0},
        {"Regeneration.regeneration_cooldown", regeneration->regeneration_cooldown, 0.0},
        {"Regeneration.regeneration_timer", regeneration->regeneration_timer, 0.0},
        {"Regeneration.regeneration_ent", double(regeneration->regeneration_ent.GetHandle()), double(0xFFFFFFFFu)},
        {"Regeneration.regeneration_effect", double(regeneration->regeneration_effect.GetHash()), 0.0},
        {"Regeneration.regeneration_end_effect", double(regeneration->regeneration_end_effect.GetHash()), 0.0},
        {"Ribbon.last_transform.orientation.w", ribbon->last_transform.orientation.w, 1.0},
        {"Ribbon.last_transform.orientation.x", ribbon->last_transform.orientation.x, 0.0},
        {"Ribbon.last_transform.position.x", ribbon->last_transform.position.x, 0.0},
        {"Ribbon.last_transform.scale.y", ribbon->last_transform.scale.y, 1.0},
        {"Ribbon.last_aabb.center.x", ribbon->last_aabb.center.x, 0.0},
        {"Ribbon.last_aabb.halfExtents.x", ribbon->last_aabb.halfExtents.x, -1.0},
        {"Ribbon.last_aabb.halfExtents.z", ribbon->last_aabb.halfExtents.z, -1.0},
        {"Ribbon.material", double(ribbon->material.GetHash()), 0.0},
        {"Ribbon.uv_scroll.x", ribbon->uv_scroll.x, 0.0},
        {"Ribbon.fade_out_time", ribbon->fade_out_time, 0.0},
        {"Ribbon.tesselation_step", ribbon->tesselation_step, 0.25},
        {"Ribbon.tiling_distance", ribbon->tiling_distance, 0.0},
        {"Ribbon.keep_local", double(ribbon->keep_local), 0.0},
        {"Ribbon.update_bounds", double(ribbon->update_bounds), 0.0},
        {"Ribbon.manual_fade", double(ribbon->manual_fade), 0.0},
        {"Spawner.timer.timePassed", spawner->timer.timePassed, 0.0},
        {"Spawner.timer.timeLimit", spawner->timer.timeLimit, 0.0},
        {"Spawner.cooldown", spawner->cooldown, 0.0},
        {"Spawner.spawns_left", double(spawner->spawns_left), 1.0},
        {"Spawner.ignore_orientation", double(spawner->ignore_orientation), 0.0},
        {"TimeOfDay.current_preset", double(timeOfDay->current_preset), 0.0},
        {"TimeOfDay.next_preset", double(timeOfDay->next_preset), 0.0},
        {"TimeOfDay.initial_hour", double(timeOfDay->initial_hour), 12.0},
        {"TimeOfDayEmitter.timeofday_weight", emitter->timeofday_weight, 1.0},
        {"TimeOfDayEmitter.override_light", double(emitter->override_light), 1.0},
        {"TimeOfDayEmitter.override_fog", double(emitter->override_fog), 1.0},
        {"TimeOfDayEmitter.override_skybox", double(emitter->override_skybox), 1.0},
        {"TimeOfDayEmitter.override_sound", double(emitter->override_sound), 1.0},
        {"TimeOfDayEmitter.override_effect", double(emitter->override_effect), 1.0},
        {"TimeOfDaySystemData.initialized", double(clock->initialized), 0.0},
        {"TimeOfDaySystemData.time", double(clock->time), 0.0},
        {"TimeWarp.desaturation", warp->desaturation, 0.0},
        {"TimeWarp.red_tone", warp->red_tone, 0.0},
        {"TimeWarp.brightness", warp->brightness, 1.0},
        {"TimeWarp.contrast", warp->contrast, 1.0},
        {"TimeWarp.bloom_scale", warp->bloom_scale, 1.0},
        {"TimeWarp.time_factor", warp->time_factor, 1.0},
        {"TimeWarp.duration", warp->duration, 0.0},
        {"TimeWarp.fade_in_time", warp->fade_in_time, 0.0},
        {"TimeWarp.fade_out_time", warp->fade_out_time, 0.0},
        {"TimeWarp.delay", warp->delay, 0.0},
        {"TimeWarp.timer", warp->timer, 0.0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.name;

    // Strings and containers start empty on the process allocator; the small vector on its inline
    // storage.
    EXPECT_TRUE(link->childreen.empty() && OnProcessAllocator(link->childreen));
    EXPECT_TRUE(highlight->hits.empty() && OnProcessAllocator(highlight->hits));
    EXPECT_TRUE(move->tag.empty());
    EXPECT_EQ(move->tag.GetAllocator(), Vant::GetAllocatorCore());
    EXPECT_TRUE(culler->node_mapper.empty() && OnProcessAllocator(culler->node_mapper));
    EXPECT_TRUE(ribbon->Ribbons.empty() && OnProcessAllocator(ribbon->Ribbons));
    EXPECT_EQ(spawner->entity_template.GetAllocator(), Vant::GetAllocatorCore());
    EXPECT_TRUE(spawner->entity_template.GetRemovedList().empty());
    EXPECT_TRUE(timeOfDay->timeofday_presets.empty() && OnProcessAllocator(timeOfDay->timeofday_presets));
    EXPECT_EQ(timeOfDay->timeofday_presets.capacity(), 0u);
    EXPECT_EQ(emitter->timeofday_preset.Get(), nullptr);
    EXPECT_TRUE(timers->timer_vec.empty());
    EXPECT_EQ(timers->timer_vec.capacity(), 1u);
    const auto* inside = reinterpret_cast<const unsigned char*>(&*timers);
    const auto* data = reinterpret_cast<const unsigned char*>(timers->timer_vec.data());
    EXPECT_TRUE(data >= inside && data < inside + sizeof(Vant::TimerComponent)) << "inline storage";
}

TEST(EngineComponentRecords, ANodeCullerStartsWithNineHundredFreeSlotsThatCopiesKeep) {
    TypeRegistry registry;
    const Type* type = registry.GetType<Vant::NodeCullerComponent>();
    alignas(Vant::NodeCullerComponent) unsigned char a[sizeof(Vant::NodeCullerComponent)];
    alignas(Vant::NodeCullerComponent) unsigned char b[sizeof(Vant::NodeCullerComponent)];
    alignas(Vant::NodeCullerComponent) unsigned char c[sizeof(Vant::NodeCullerComponent)];
    type->Construct(a);
    auto& culler = *reinterpret_cast<Vant::NodeCullerComponent*>(a);
    ASSERT_EQ(culler.nodes.size(), 900u);
    for (std::int32_t node : culler.nodes)
        ASSERT_EQ(static_cast<std::uint32_t>(node), 0xFFFFFFFFu);
    culler.node_mapper.insert({3u, 5u, 8u});
    culler.nodes[17] = 42;

    type->CopyConstruct(b, a);
    auto& copy = *reinterpret_cast<Vant::NodeCullerComponent*>(b);
    EXPECT_EQ(copy.nodes, culler.nodes);
    EXPECT_NE(copy.nodes.data(), culler.nodes.data());
    EXPECT_EQ(copy.node_mapper, culler.node_mapper);
    EXPECT_FLOAT_EQ(copy.timer.timeLimit, 0.1f);

    // A move takes the buffers over and leaves the source empty.
    const std::int32_t* buffer = culler.nodes.data();
    type->MoveConstruct(c, a);
    auto& moved = *reinterpret_cast<Vant::NodeCullerComponent*>(c);
    EXPECT_EQ(moved.nodes.data(), buffer);
    EXPECT_EQ(moved.nodes[17], 42);
    EXPECT_EQ(moved.node_mapper.size(), 3u);
    EXPECT_TRUE(culler.nodes.empty());
    EXPECT_TRUE(culler.node_mapper.empty());

    type->Destroy(a);
    type->Destroy(b);
    type->Destroy(c);
}

TEST(EngineComponentRecords, ContainerRecordsMoveTheirBuffersAndCopyThemOnTheSourcesAllocator) {
    CountingCore core;
    {
        Vant::DecalLinkComponent link;
        link.childreen = Vant::Vector<Vant::Entity>(Vant::StlAllocatorProxy<Vant::Entity>(&core));
        link.childreen.reserve(2);
        link.childreen.push_back(Vant::Entity(7));
        link.childreen.push_back(Vant::Entity(9));

        Vant::DecalLinkComponent copy(link);
        EXPECT_EQ(copy.childreen, link.childreen);
        EXPECT_EQ(copy.childreen.get_allocator().GetCore(), &core);

        // Assigned into an existing record, the elements arrive but the allocator stays.
        Vant::DecalLinkComponent assigned;
        assigned = link;
        EXPECT_EQ(assigned.childreen, link.childreen);
        EXPECT_TRUE(OnProcessAllocator(assigned.childreen));

        const Vant::Entity* buffer = link.childreen.data();
        Vant::DecalLinkComponent moved(std::move(link));
        EXPECT_EQ(moved.childreen.data(), buffer);
        EXPECT_TRUE(link.childreen.empty());
    }
    // The original buffer and the copy's were freed through the core they are bound to.
    EXPECT_EQ(core.m_frees, 2);

    Vant::TimeOfDayComponent timeOfDay;
    timeOfDay.timeofday_presets.reserve(8);
    timeOfDay.timeofday_presets.resize(3);
    timeOfDay.initial_hour = 6;
    Vant::TimeOfDayComponent copy(timeOfDay);
    EXPECT_EQ(copy.timeofday_presets.size(), 3u);
    EXPECT_EQ(copy.timeofday_presets.capacity(), 3u) << "a copy holds exactly the source's presets";
    EXPECT_EQ(copy.initial_hour, 6);
}

TEST(EngineComponentRecords, TimersMoveIntoTheirOwnInlineStorage) {
    Vant::TimerComponent timers;
    timers.timer_vec.push_back({Vant::UtfString("a timer with a long name"), 2.0f, 1.0f, false});
    Vant::TimerComponent moved(std::move(timers));
    ASSERT_EQ(moved.timer_vec.size(), 1u);
    EXPECT_EQ(moved.timer_vec[0].name, "a timer with a long name");
    EXPECT_FLOAT_EQ(moved.timer_vec[0].initial_time, 2.0f);
    EXPECT_TRUE(timers.timer_vec.empty() || timers.timer_vec[0].name.empty());

    // More than one timer leaves the inline storage.
    moved.timer_vec.push_back({Vant::UtfString("second"), 0.0f, 0.0f, true});
    Vant::TimerComponent copy(moved);
    ASSERT_EQ(copy.timer_vec.size(), 2u);
    EXPECT_EQ(copy.timer_vec[1].name, "second");
    EXPECT_TRUE(copy.timer_vec[1].elapsed);
}

TEST(EngineComponentRecords, PresetHoldersShareOneCountFromTheStart) {
    Vant::TimeOfDayEmitterComponent emitter;
    // An empty holder already owns its count.
    EXPECT_EQ(emitter.timeofday_preset.GetShared().use_count(), 1);

    Vant::TimeOfDayEmitterComponent copy(emitter);
    EXPECT_EQ(emitter.timeofday_preset.GetShared().use_count(), 2);
    EXPECT_FALSE(copy.timeofday_preset.GetShared().owner_before(emitter.timeofday_preset.GetShared()) ||
                 emitter.timeofday_preset.GetShared().owner_before(copy.timeofday_preset.GetShared()));

    Vant::TimeOfDayEmitterComponent assigned;
    assigned = emitter;
    EXPECT_EQ(emitter.timeofday_preset.GetShared().use_count(), 3);

    Vant::TimeOfDayEmitterComponent moved(std::move(emitter));
    EXPECT_EQ(moved.timeofday_preset.GetShared().use_count(), 3);
    EXPECT_EQ(emitter.timeofday_preset.GetShared().use_count(), 0);
}

TEST(EngineComponentRecords, ASpawnerCopiesAndMovesItsTemplate) {
    CountingCore core;
    const Vant::TypeHash hidden[] = {Vant::TypeHash(0x10u), Vant::TypeHash(0x20u)};
    {
        Vant::SpawnerComponent source;
        source.entity_template = Vant::EntityTemplate(&core);
        EXPECT_EQ(source.entity_template.GetAllocator(), &core) << "a moved-in template brings its allocator";
        source.entity_template.GetRemovedList().insert(std::begin(hidden), std::end(hidden));
        source.spawns_left = 4;
        source.cooldown = 2.5f;

        Vant::SpawnerComponent copy(source);
        EXPECT_EQ(copy.entity_template.GetAllocator(), Vant::GetAllocatorCore())
            << "a copied template makes its children on the process-wide allocator";
        EXPECT_EQ(copy.entity_template.GetRemovedList(), source.entity_template.GetRemovedList());
        EXPECT_EQ(copy.spawns_left, 4);
        EXPECT_FLOAT_EQ(copy.cooldown, 2.5f);

        Vant::SpawnerComponent assigned;
        assigned = source;
        EXPECT_EQ(assigned.entity_template.GetAllocator(), Vant::GetAllocatorCore())
            << "an assigned template keeps its allocator";
        EXPECT_EQ(assigned.entity_template.GetRemovedList().size(), 2u);

        Vant::SpawnerComponent moved(std::move(source));
        EXPECT_EQ(moved.entity_template.GetAllocator(), &core);
        EXPECT_EQ(moved.entity_template.GetRemovedList().size(), 2u);
        EXPECT_TRUE(source.entity_template.GetRemovedList().empty());
    }
    EXPECT_GT(core.m_frees, 0) << "the lists made on the template's allocator go back to it";
}

// The logic clock is process-wide: each case puts back what it found.
class LogicTimerTest : public ::testing::Test {
protected:
    void TearDown() override { Vant::SetLogicTime(m_saved); }
    std::uint64_t m_saved = Vant::GetLogicTime();
};

TEST_F(LogicTimerTest, ADefaultTimerIsStampedWithTheLogicClockAndHasRunOut) {
    Vant::SetLogicTime(5'000'000);
    const Vant::LogicTimer now;
    EXPECT_EQ(now.start, 5'000'000);
    EXPECT_EQ(now.limit, 5'000'000);
    const Vant::LogicTimer later(250);
    EXPECT_EQ(later.start, 5'000'000);
    EXPECT_EQ(later.limit, 5'000'250);
}

} // namespace EngineComponentRecordsTest
