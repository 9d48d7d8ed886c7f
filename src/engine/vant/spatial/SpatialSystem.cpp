#include "engine/vant/spatial/SpatialSystem.h"

#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

const char* SpatialSystem::GetTypeName() const { return "SpatialSystem"; }

TypeHash SpatialSystem::GetTypeHash() const { return MakeTypeHash("SpatialSystem"); }

} // namespace Vant
