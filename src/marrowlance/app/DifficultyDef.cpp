#include "marrowlance/app/DifficultyDef.h"

#include <algorithm>
#include <cstddef>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/SeekableStream.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderKvp.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/resource/ResourceSerialization.h"
#include "vuz/vant/serialization/TextSerializer.h"

// The resource base makes the definition non-standard-layout; without virtual bases the offsets are
// still fixed, and GCC computes them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

template <> struct Vant::TypeBuildHooks<Marrowlance::DifficultyDef> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::DifficultyDef;
        type.AddField<UtfString>("name", offsetof(DifficultyDef, name));
        type.AddField<UtfString>("info", offsetof(DifficultyDef, info));
        type.AddField<UtfString>("localization", offsetof(DifficultyDef, localization));
        type.AddField<UtfString>("wave_strength", offsetof(DifficultyDef, wave_strength));
        type.AddField<float>("resource_volume_factor", offsetof(DifficultyDef, resource_volume_factor));
        type.AddField<float>("enemy_damage_factor", offsetof(DifficultyDef, enemy_damage_factor));
        type.AddField<float>("wave_intermission", offsetof(DifficultyDef, wave_intermission));
        type.AddField<bool>("wave_disabled", offsetof(DifficultyDef, wave_disabled));
        type.AddField<float>("attacks_count_multiplier", offsetof(DifficultyDef, attacks_count_multiplier));
        type.AddField<float>("research_cost_multiplier", offsetof(DifficultyDef, research_cost_multiplier));
        type.AddField<float>("building_cost_multiplier", offsetof(DifficultyDef, building_cost_multiplier));
        type.AddField<float>("building_speed_multiplier", offsetof(DifficultyDef, building_speed_multiplier));
        type.AddField<float>("warmup_duration", offsetof(DifficultyDef, warmup_duration));
        type.AddField<float>("gravity_scale", offsetof(DifficultyDef, gravity_scale));
        type.AddField<std::int32_t>("map_size", offsetof(DifficultyDef, map_size));
        type.AddField<std::uint32_t>("items_remove_count", offsetof(DifficultyDef, items_remove_count));
        type.AddField<std::uint32_t>("items_dropped_count", offsetof(DifficultyDef, items_dropped_count));
        type.AddField<float>("mission_duration", offsetof(DifficultyDef, mission_duration));
        type.AddField<bool>("mission_infinite", offsetof(DifficultyDef, mission_infinite));
        type.AddField<std::int32_t>("time_of_day_mode", offsetof(DifficultyDef, time_of_day_mode));
        type.AddField<bool>("debug_menu", offsetof(DifficultyDef, debug_menu));
        type.AddField<bool>("default", offsetof(DifficultyDef, is_default));
        type.AddField<float>("creatures_base_difficulty", offsetof(DifficultyDef, creatures_base_difficulty));
        type.AddField<float>("creatures_max_difficulty", offsetof(DifficultyDef, creatures_max_difficulty));
        type.AddField<float>("creatures_distance_per_difficulty",
                             offsetof(DifficultyDef, creatures_distance_per_difficulty));
    }
};

#pragma GCC diagnostic pop

VANT_INSTANTIATE_TYPE(Marrowlance::DifficultyDef);

namespace Marrowlance {

namespace {

constexpr const char* kDifficultyLocation = "marrowlance/app/DifficultyDef";

DifficultyPlugin*& DifficultyPluginInstance() {
    static DifficultyPlugin* plugin = nullptr;
    return plugin;
}

} // namespace

DifficultyDef::DifficultyDef() : DifficultyDef(Vant::UtfStringView()) {}

DifficultyDef::DifficultyDef(Vant::UtfStringView resourceName) : ResourceImpl(resourceName), name(resourceName) {}

DifficultyDef::DifficultyDef(const DifficultyDef& other) : DifficultyDef() { *this = other; }

DifficultyDef::~DifficultyDef() = default;

DifficultyDef& DifficultyDef::operator=(const DifficultyDef& other) {
    if (this == &other)
        return *this;
    SetName(other.GetName());
    name = other.name;
    localization = other.localization;
    info = other.info;
    wave_strength = other.wave_strength;
    resource_volume_factor = other.resource_volume_factor;
    enemy_damage_factor = other.enemy_damage_factor;
    wave_intermission = other.wave_intermission;
    mission_duration = other.mission_duration;
    attacks_count_multiplier = other.attacks_count_multiplier;
    research_cost_multiplier = other.research_cost_multiplier;
    building_cost_multiplier = other.building_cost_multiplier;
    building_speed_multiplier = other.building_speed_multiplier;
    warmup_duration = other.warmup_duration;
    gravity_scale = other.gravity_scale;
    map_size = other.map_size;
    items_remove_count = other.items_remove_count;
    items_dropped_count = other.items_dropped_count;
    hardcore = other.hardcore;
    mission_infinite = other.mission_infinite;
    wave_disabled = other.wave_disabled;
    debug_menu = other.debug_menu;
    is_default = other.is_default;
    time_of_day_mode = other.time_of_day_mode;
    creatures_base_difficulty = other.creatures_base_difficulty;
    creatures_max_difficulty = other.creatures_max_difficulty;
    creatures_distance_per_difficulty = other.creatures_distance_per_difficulty;
    return *this;
}

float DifficultyDef::GetDistanceFactor(float distance, float start) const {
    const float low = creatures_base_difficulty;
    const float high = std::max(low, creatures_max_difficulty);
    // A zero step would divide by zero: the difficulty then stays at its base.
    if (!(creatures_distance_per_difficulty > 0.0f))
        return low;
    return std::clamp((distance - start) / creatures_distance_per_difficulty + low, low, high);
}

Vant::ConfigVariable<Vant::UtfString>& GetDifficultyVariable() {
    static Vant::ConfigVariable<Vant::UtfString> variable("difficulty", Vant::kConfigFlagPlayerProfile,
                                                          Vant::UtfString("normal"));
    return variable;
}

DifficultyPlugin* GetDifficultyPlugin() { return DifficultyPluginInstance(); }

DifficultyPlugin::DifficultyPlugin()
    : ResourcePlugin(DifficultyDef::GetStaticType(), kFlags), m_selectedName(GetDifficultyVariable().Get()) {
    RegisterDifficultyTypes(*Vant::TypeRegistry::GetInstance());
    RegisterExtension("difficulty");
    if (!DifficultyPluginInstance())
        DifficultyPluginInstance() = this;
}

DifficultyPlugin::~DifficultyPlugin() {
    if (DifficultyPluginInstance() == this)
        DifficultyPluginInstance() = nullptr;
}

bool DifficultyPlugin::Parse(Vant::SeekableStream& stream, Vant::UtfStringView path, bool) {
    return ParseOne(stream, path);
}

bool DifficultyPlugin::Reparse(Vant::SeekableStream&, Vant::UtfStringView) { return true; }

bool DifficultyPlugin::Load(const Vant::SharedPtr<Vant::Resource>&, Vant::SeekableStream*) { return true; }

void DifficultyPlugin::Unload(const Vant::SharedPtr<Vant::Resource>&) {}

bool DifficultyPlugin::ParseOne(Vant::SeekableStream& stream, Vant::UtfStringView path) {
    const std::int64_t start = stream.Seek(0, 1);
    Vant::PTree tree;
    Vant::PTreeReaderKvp<Vant::PTree> reader;
    reader.SetSourceName(path);
    reader.Read(stream, tree);
    const Vant::PTree* block = tree.FindChild("DifficultyDef");
    if (!block)
        return false;
    Vant::UtfString name;
    block->TryGetValue("name", name, Vant::UtfStringView());
    Vant::SharedPtr<DifficultyDef> def = Vant::MakeShared<DifficultyDef>(Vant::GetAllocatorCore(), name);
    stream.Seek(start, 0);
    Vant::TextSerializer serializer(stream, Vant::Serializer::kReading);
    const Vant::Type* type = serializer.GetRegistry().FindType(DifficultyDef::GetStaticType());
    if (!type || !serializer.Serialize(*type, def.get())) {
        Vant::Log(("ERROR: cannot read difficulty `" + Vant::UtfString(path) + "`").c_str(), kDifficultyLocation);
        return false;
    }
    // The name the file gives is the one it is known by, whatever the text wrote over it.
    def->name = def->GetName();
    return AddResource(def, path);
}

bool DifficultyPlugin::AddResource(const Vant::SharedPtr<Vant::Resource>& resource, Vant::UtfStringView path) {
    const bool added = ResourcePlugin::AddResource(resource, path);
    if (resource && resource->GetName() == m_selectedName)
        RefreshCurrentDifficulty();
    return added;
}

Vant::SharedPtr<DifficultyDef> DifficultyPlugin::FindDifficulty(Vant::UtfStringView name) const {
    return std::static_pointer_cast<DifficultyDef>(FindResource(Vant::StringHash(name)));
}

void DifficultyPlugin::SetCurrentDifficulty(Vant::UtfStringView name) {
    if (Vant::SharedPtr<DifficultyDef> def = FindDifficulty(name)) {
        m_current = *def;
        m_selectedName = def->GetName();
    }
    GetDifficultyVariable().Set(m_selectedName);
}

void DifficultyPlugin::RefreshCurrentDifficulty() { SetCurrentDifficulty(m_selectedName); }

void RegisterDifficultyTypes(Vant::TypeRegistry& registry) {
    registry.GetType<DifficultyDef>();
    Vant::RegisterResourceHolderType<DifficultyDefHolder, DifficultyDef>(registry);
}

} // namespace Marrowlance
