#pragma once

#include <cstddef>

#include "marrowlance/app/GameComponentSequence.h"

namespace Vant {
class ResourcePluginSink;
} // namespace Vant

namespace Marrowlance {

// One row of the game's file kinds read one resource per file: extension and what it depends on.
struct GameDefinitionKind {
    const char* typeName;
    const char* extension;
    const char* dependencies[2];
};

// The generic kinds the game registers that exist here, in registration order.
const GameDefinitionKind* GetGameDefinitionKinds(std::size_t& count);

// Adds the game's resource plugins to the sink, in the game's order; kinds not built yet are skipped.
void RegisterResourcePlugins(Vant::ResourcePluginSink& sink);

} // namespace Marrowlance
