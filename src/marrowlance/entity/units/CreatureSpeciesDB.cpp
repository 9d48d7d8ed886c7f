#include "marrowlance/entity/units/CreatureSpeciesDB.h"

#include <algorithm>
#include <cstddef>
#include <mutex>

#include "engine/vant/entity/EntityBlueprint.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/SeekableStream.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/reflection/CompositeTypeHooks.h"
#include "vuz/vant/reflection/ContainerTypeHooks.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/resource/ResourceSerialization.h"
#include "vuz/vant/serialization/TextSerializer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

template <> struct Vant::TypeBuildHooks<Marrowlance::Creature> {
    static void Extend(Type& type, TypeRegistry& registry) {
        using Marrowlance::Creature;
        RegisterResourceHandle<ResourceHandle<EntityBlueprint>>(registry);
        type.AddField<ResourceHandle<EntityBlueprint>>("blueprint", offsetof(Creature, blueprint));
        type.AddField<float>("min_difficulty_factor", offsetof(Creature, min_difficulty_factor));
        type.AddField<float>("max_difficulty_factor", offsetof(Creature, max_difficulty_factor));
        type.AddField<float>("volume_spawn_proximity_factor", offsetof(Creature, volume_spawn_proximity_factor));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::CreatureSpecies> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::CreatureSpecies;
        type.AddField<UtfString>("species_name", offsetof(CreatureSpecies, species_name));
        type.AddField<float>("volume_aggressive_distance", offsetof(CreatureSpecies, volume_aggressive_distance));
        type.AddField<float>("volume_non_aggressive_distance",
                             offsetof(CreatureSpecies, volume_non_aggressive_distance));
        type.AddField<float>("species_min_difficulty_factor", offsetof(CreatureSpecies, species_min_difficulty_factor));
        type.AddField<float>("species_max_difficulty_factor", offsetof(CreatureSpecies, species_max_difficulty_factor));
        type.AddField<float>("volume_respawn_time", offsetof(CreatureSpecies, volume_respawn_time));
        type.AddField<Vector<Marrowlance::Creature>>("creatures", offsetof(CreatureSpecies, creatures));
    }
};

#pragma GCC diagnostic pop

VANT_INSTANTIATE_TYPE(Marrowlance::Creature);
VANT_INSTANTIATE_TYPE(Marrowlance::CreatureSpecies);

namespace Marrowlance {

namespace {

constexpr const char* kCreatureSpeciesLocation = "marrowlance/entity/units/CreatureSpeciesDB";

std::uint32_t CreatureSpeciesKey(Vant::UtfStringView name) { return Vant::StringHash(name).GetHash(); }

bool CreatureSpeciesKeyLess(const std::pair<std::uint32_t, CreatureSpecies>& entry, std::uint32_t key) {
    return entry.first < key;
}

// Before any creature is dropped: the range covers every creature the file lists.
void DeriveCreatureSpeciesRange(CreatureSpecies& species) {
    species.species_min_difficulty_factor = std::numeric_limits<float>::max();
    species.species_max_difficulty_factor = std::numeric_limits<float>::min();
    for (const Creature& creature : species.creatures) {
        species.species_min_difficulty_factor =
            std::min(species.species_min_difficulty_factor, creature.min_difficulty_factor);
        species.species_max_difficulty_factor =
            std::max(species.species_max_difficulty_factor, creature.max_difficulty_factor);
    }
}

// An empty name, or one that no known blueprint answered when the record was read, leaves an empty
// handle; a known blueprint that is not loaded yet stays.
void DropCreaturesWithoutBlueprint(CreatureSpecies& species) {
    species.creatures.erase(std::remove_if(species.creatures.begin(), species.creatures.end(),
                                           [](const Creature& creature) { return creature.blueprint.IsEmpty(); }),
                            species.creatures.end());
}

} // namespace

CreatureSpeciesDB& CreatureSpeciesDB::GetInstance() {
    return *Vant::GetSingletonRegistry()->GetOrCreate<CreatureSpeciesDB>();
}

const CreatureSpecies* CreatureSpeciesDB::FindLocked(Vant::UtfStringView name) const {
    const std::uint32_t key = CreatureSpeciesKey(name);
    const auto found = std::lower_bound(m_species.begin(), m_species.end(), key, &CreatureSpeciesKeyLess);
    return found != m_species.end() && found->first == key ? &found->second : nullptr;
}

CreatureSpecies CreatureSpeciesDB::Get(Vant::UtfStringView name) const {
    {
        std::shared_lock lock(m_lock);
        if (const CreatureSpecies* species = FindLocked(name))
            return *species;
    }
    const Vant::UtfString message = "ERROR[`" + Vant::UtfString(kFilePath) +
                                    "`]: there is not CreatureSpecies named: `" + Vant::UtfString(name) + "`";
    Vant::Abort(message.c_str(), kCreatureSpeciesLocation);
}

bool CreatureSpeciesDB::Has(Vant::UtfStringView name) const {
    std::shared_lock lock(m_lock);
    return FindLocked(name) != nullptr;
}

std::size_t CreatureSpeciesDB::GetCount() const {
    std::shared_lock lock(m_lock);
    return m_species.size();
}

void CreatureSpeciesDB::Read(Vant::SeekableStream& stream) {
    Vant::Vector<Entry> table;
    Vant::TextSerializer serializer(stream, Vant::Serializer::kReading);
    RegisterCreatureSpeciesRecords(serializer.GetRegistry());
    const Vant::Type& type = *serializer.GetRegistry().GetType<CreatureSpecies>();
    while (stream.Tell() < stream.GetSize()) {
        const std::int64_t before = stream.Tell();
        CreatureSpecies species;
        const bool read = serializer.Serialize(type, &species);
        if (read) {
            DeriveCreatureSpeciesRange(species);
            const std::uint32_t key = CreatureSpeciesKey(species.species_name);
            const auto at = std::lower_bound(table.begin(), table.end(), key, &CreatureSpeciesKeyLess);
            if (at == table.end() || at->first != key) {
                DropCreaturesWithoutBlueprint(species);
                table.insert(at, Entry(key, std::move(species)));
            }
        }
        // Text that holds no further record (or that the reader cannot get past) ends the file.
        if (stream.Tell() <= before)
            break;
    }
    std::unique_lock lock(m_lock);
    m_species.swap(table);
}

void RegisterCreatureSpeciesRecords(Vant::TypeRegistry& registry) {
    registry.GetType<Creature>();
    registry.GetType<CreatureSpecies>();
}

} // namespace Marrowlance
