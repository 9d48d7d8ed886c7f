#pragma once

#include "engine/vant/entity/EntityTemplate.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceImpl.h"

namespace Marrowlance {

// A biome as its ".biome" file describes it: the look and the resources of a region of the world.
class BiomeDef : public Vant::ResourceImpl<BiomeDef> {
public:
    explicit BiomeDef(Vant::UtfStringView name = {});
    ~BiomeDef() override;

    // Per base material, the materials that may stand in for it on a map.
    Vant::UnorderedMap<Vant::UtfString, Vant::Vector<Vant::UtfString>> base_materials;
    // Applied to the map's bounds entity.
    Vant::EntityTemplate root_template;
    // Gameplay resources of the biome; one comma-separated text in files.
    Vant::Vector<Vant::UtfString> resources;
    Vant::UtfString default_liquid_resource;
    Vant::UtfString icon;
    Vant::UtfString icon_with_outpost;
    Vant::UtfString loading;
    Vant::UtfString loading_with_outpost;
    Vant::UtfString override_terrain_type;
};

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::BiomeDef);
