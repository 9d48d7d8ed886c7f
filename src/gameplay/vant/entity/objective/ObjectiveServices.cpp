#include "gameplay/vant/entity/objective/MoveService.h"

#include "gameplay/vant/entity/objective/ObjectiveService.h"

namespace Vant {

MoveService::MoveService() = default;

MoveService::~MoveService() = default;

ObjectiveService::ObjectiveService(ObjectiveSystem* objectives) : m_objectives(objectives) {}

ObjectiveService::~ObjectiveService() = default;

} // namespace Vant
