#include "engine/vant/entity/LambdaSystem.h"

#include <utility>

namespace Vant {

LambdaSystem::LambdaSystem(const char* taskName, std::function<void(float)> body)
    : m_taskName(taskName), m_body(std::move(body)) {}

// The callable goes first, before anything of the base class.
LambdaSystem::~LambdaSystem() { m_body = nullptr; }

const char* LambdaSystem::GetTaskName() const { return m_taskName; }

void LambdaSystem::Update(float dt) { m_body(dt); }

} // namespace Vant
