#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceHolderBase.h"
#include "vuz/vant/resource/ResourceImpl.h"
#include "vuz/vant/resource/ResourcePlugin.h"

namespace Vant {
class SeekableStream;
template <class T> class ConfigVariable;
} // namespace Vant

namespace Marrowlance {

// A named set of tuning values, one per "difficulty" file.
class DifficultyDef : public Vant::ResourceImpl<DifficultyDef> {
public:
    DifficultyDef();
    explicit DifficultyDef(Vant::UtfStringView name);
    DifficultyDef(const DifficultyDef& other);
    // Copies everything but the trailing scale, which stays the target's own.
    DifficultyDef& operator=(const DifficultyDef& other);
    ~DifficultyDef() override;

    // The creatures' difficulty at a distance from the map's reference point: it grows by one per
    // creatures_distance_per_difficulty beyond `start`, from the base up to the maximum.
    float GetDistanceFactor(float distance, float start) const;

    // The reflected "name"; kept equal to the resource name.
    Vant::UtfString name;
    Vant::UtfString localization;
    Vant::UtfString info;
    Vant::UtfString wave_strength = "normal";
    float resource_volume_factor = 1.0f;
    float enemy_damage_factor = 1.0f;
    float wave_intermission = 120.0f;
    float mission_duration = 3600.0f;
    float attacks_count_multiplier = 1.0f;
    float research_cost_multiplier = 1.0f;
    float building_cost_multiplier = 1.0f;
    float building_speed_multiplier = 1.0f;
    float warmup_duration = 300.0f;
    float gravity_scale = 1.0f;
    std::int32_t map_size = -1;
    std::uint32_t items_remove_count = 0;
    std::uint32_t items_dropped_count = 1;
    // Not reflected; a campaign compares it when it picks its difficulty.
    bool hardcore = false;
    bool mission_infinite = false;
    bool wave_disabled = false;
    bool debug_menu = false;
    bool is_default = true;
    std::int32_t time_of_day_mode = 0;
    float creatures_base_difficulty = 0.0f;
    float creatures_max_difficulty = 1000.0f;
    float creatures_distance_per_difficulty = 512.0f;
    // Not reflected and not copied.
    float scale = 1.0f;
};

// A campaign's reference to a loaded difficulty file.
struct DifficultyDefHolder : Vant::ResourceHolderBase {
    DifficultyDef* Get() const { return static_cast<DifficultyDef*>(m_resource.get()); }
};

// The "difficulty" files and the player's selected difficulty with its working copy.
class DifficultyPlugin : public Vant::ResourcePlugin {
public:
    static constexpr std::uint32_t kFlags = 9;

    DifficultyPlugin();
    ~DifficultyPlugin() override;

    bool Parse(Vant::SeekableStream& stream, Vant::UtfStringView path, bool reparse) override;
    bool Reparse(Vant::SeekableStream& stream, Vant::UtfStringView path) override;
    bool Load(const Vant::SharedPtr<Vant::Resource>& resource, Vant::SeekableStream* stream) override;
    void Unload(const Vant::SharedPtr<Vant::Resource>& resource) override;
    bool AddResource(const Vant::SharedPtr<Vant::Resource>& resource, Vant::UtfStringView path) override;

    // One definition from the stream; false when the text holds no "DifficultyDef" block.
    bool ParseOne(Vant::SeekableStream& stream, Vant::UtfStringView path);

    const Vant::UtfString& GetSelectedDifficultyName() const { return m_selectedName; }
    DifficultyDef& GetCurrentDifficulty() { return m_current; }
    const DifficultyDef& GetCurrentDifficulty() const { return m_current; }
    // The loaded definition of that name; null when none.
    Vant::SharedPtr<DifficultyDef> FindDifficulty(Vant::UtfStringView name) const;
    // Selects the difficulty and refreshes the working copy from its file (when one is loaded).
    void SetCurrentDifficulty(Vant::UtfStringView name);
    // The working copy is overwritten from the selected difficulty's file, and the setting follows.
    void RefreshCurrentDifficulty();

private:
    DifficultyDef m_current;
    Vant::UtfString m_selectedName;
};

// The player's chosen difficulty, saved with the profile.
Vant::ConfigVariable<Vant::UtfString>& GetDifficultyVariable();
// The process's plugin while a resource manager holds one; else null.
DifficultyPlugin* GetDifficultyPlugin();

// Files the records of DifficultyDef and its holder; safe to call again.
void RegisterDifficultyTypes(Vant::TypeRegistry& registry);

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::DifficultyDef);
