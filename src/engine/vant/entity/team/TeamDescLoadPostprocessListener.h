#pragma once

#include "vuz/vant/resource/ResourceManagerListener.h"

namespace Vant {

// Turns a loaded blueprint's own TeamDesc into a TeamComponent holding the team's id in the default
// manager (-1 for an unknown name), so that spawned entities need no name lookup. Register it for
// "EntityBlueprint" after the relation files are read.
class TeamDescLoadPostprocessListener : public ResourceManagerListener {
public:
    void OnResourceLoaded(const SharedPtr<Resource>& resource) override;

    // The program's one listener.
    static TeamDescLoadPostprocessListener& GetInstance();
};

} // namespace Vant
