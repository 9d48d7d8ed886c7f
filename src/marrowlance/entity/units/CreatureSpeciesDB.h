#pragma once

#include <cstdint>
#include <limits>
#include <shared_mutex>
#include <utility>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceHandle.h"

namespace Vant {
class EntityBlueprint;
class SeekableStream;
} // namespace Vant

namespace Marrowlance {

// One creature of a species and the difficulty range in which it may be chosen.
struct Creature {
    Vant::ResourceHandle<Vant::EntityBlueprint> blueprint;
    float min_difficulty_factor = 0.0f;
    float max_difficulty_factor = std::numeric_limits<float>::max();
    float volume_spawn_proximity_factor = 1.0f;
};

struct CreatureSpecies {
    Vant::UtfString species_name;
    float volume_aggressive_distance = 0.0f;
    float volume_non_aggressive_distance = 0.0f;
    // Derived when read, over the creatures as the file lists them (dropped ones included).
    float species_min_difficulty_factor = 0.0f;
    float species_max_difficulty_factor = 0.0f;
    float volume_respawn_time = 0.0f;
    Vant::Vector<Creature> creatures;
};

// The creature species of "scripts/units/creature_species.kvp", by name. The file may be read again
// while the game runs (on another thread than the readers): a read builds the new table aside and
// swaps it in whole, and lookups hand out copies, so a reader never sees a table half replaced.
class CreatureSpeciesDB {
public:
    static constexpr const char* kFilePath = "scripts/units/creature_species.kvp";

    // The process-wide table, made on first use.
    static CreatureSpeciesDB& GetInstance();

    // The species of the name; an unknown name is fatal (ask Has first where names may be unknown).
    CreatureSpecies Get(Vant::UtfStringView name) const;
    bool Has(Vant::UtfStringView name) const;
    std::size_t GetCount() const;

    // Replaces the table with the "CreatureSpecies" records of the key/value text from the stream's
    // position on: the first record of a name wins, a record that does not read is skipped, and a
    // creature whose blueprint is empty or names no known blueprint is dropped.
    void Read(Vant::SeekableStream& stream);

private:
    using Entry = std::pair<std::uint32_t, CreatureSpecies>;

    const CreatureSpecies* FindLocked(Vant::UtfStringView name) const;

    mutable std::shared_mutex m_lock;
    Vant::Vector<Entry> m_species; // sorted by the name's hash, unique
};

// Files "Creature", "CreatureSpecies", "Vector_Creature" and the blueprint handle; safe to call again.
void RegisterCreatureSpeciesRecords(Vant::TypeRegistry& registry);

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::Creature);
VANT_EXTERN_TYPE(Marrowlance::CreatureSpecies);
