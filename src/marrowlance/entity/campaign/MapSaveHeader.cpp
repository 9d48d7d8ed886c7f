#include "marrowlance/entity/campaign/MapSaveHeader.h"

#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"

// The engine string makes the header non-standard-layout; without virtual bases the offsets are
// still fixed, and GCC computes them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

// The fields go in with the record itself: whoever asks for it first, save or load, gets it whole.
template <> struct Vant::TypeBuildHooks<Marrowlance::MapSaveHeader> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::MapSaveHeader;
        type.AddField<UtfString>("mission_name", offsetof(MapSaveHeader, mission_name));
        type.AddField<std::uint64_t>("user_data0", offsetof(MapSaveHeader, user_data0));
        type.AddField<std::uint64_t>("user_data1", offsetof(MapSaveHeader, user_data1));
        type.AddField<std::uint64_t>("user_data2", offsetof(MapSaveHeader, user_data2));
        type.AddField<std::uint64_t>("user_data3", offsetof(MapSaveHeader, user_data3));
    }
};

#pragma GCC diagnostic pop

VANT_INSTANTIATE_TYPE(Marrowlance::MapSaveHeader);
