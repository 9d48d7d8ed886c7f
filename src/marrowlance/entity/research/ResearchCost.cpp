#include "marrowlance/entity/research/ResearchCost.h"

#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"

// Records name fields of classes with a virtual base by their offsets.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

template <> struct Vant::TypeBuildHooks<Marrowlance::ResearchCost> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::ResearchCost;
        type.AddField<UtfString>("resource", offsetof(ResearchCost, resource));
        type.AddField<float>("count", offsetof(ResearchCost, count));
        type.AddField<float>("amount", offsetof(ResearchCost, amount));
    }
};

VANT_INSTANTIATE_TYPE(Marrowlance::ResearchCost);

#pragma GCC diagnostic pop
