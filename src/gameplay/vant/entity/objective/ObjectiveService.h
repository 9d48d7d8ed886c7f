#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Vant {

class ObjectiveSystem;

// Scripts' objectives, bound to the world's objective system.
class ObjectiveService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(ObjectiveService)
    explicit ObjectiveService(ObjectiveSystem* objectives);
    ~ObjectiveService() override;

    ObjectiveSystem* GetObjectives() const { return m_objectives; }

private:
    ObjectiveSystem* m_objectives;
};

} // namespace Vant
