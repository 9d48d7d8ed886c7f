#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

// Drops storage groups that have no rows left, a few random probes per update.
class StorageGroupRemovalSystem : public System {
public:
    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;
    using System::Update;
    void Update(float dt, SystemExecutionContext& context) override;
};

} // namespace Vant
