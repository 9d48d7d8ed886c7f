#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Vector2.h"

namespace Marrowlance {
class ResearchTreeLineBuilder;
} // namespace Marrowlance

// The research tree's line layout for outside tools, without starting the game. A builder is
// created with the node size 36 x 36 and the grid step 4. A null builder is answered with -1,
// false or nothing, never a crash.
#define VANT_RESEARCH_EXPORT extern "C" __attribute__((visibility("default")))

// Null when the memory cannot be had.
VANT_RESEARCH_EXPORT Marrowlance::ResearchTreeLineBuilder* CreateResearchTreeLineBuilder();
// Null is allowed.
VANT_RESEARCH_EXPORT void DestroyResearchTreeLineBuilder(Marrowlance::ResearchTreeLineBuilder* builder);
// The node's index: an existing node of that name keeps its own.
VANT_RESEARCH_EXPORT std::int64_t AddResearchNode(Marrowlance::ResearchTreeLineBuilder* builder,
                                                  const Vant::UtfString& name, Vant::Math::Vector2 position);
VANT_RESEARCH_EXPORT std::int32_t AddResearchConnection(Marrowlance::ResearchTreeLineBuilder* builder,
                                                        std::int32_t from, std::int32_t to);
VANT_RESEARCH_EXPORT void ResolveConnections(Marrowlance::ResearchTreeLineBuilder* builder);
// Replaces the points with the connection's route (none when it has no route). True for any builder.
VANT_RESEARCH_EXPORT bool GetConnectionPoints(Marrowlance::ResearchTreeLineBuilder* builder, std::int32_t connection,
                                              Vant::Vector<Vant::Math::Vector2>& points);

#undef VANT_RESEARCH_EXPORT
