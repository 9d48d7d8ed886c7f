#include "engine/vant/app/framework/port/PhysicsPort.h"

#include "engine/vant/app/framework/PhysicsTables.h"
#include "vuz/vant/base/Log.h"

namespace Vant {

PhysicsPort::~PhysicsPort() = default;

void PhysicsPort::CreatePhysics(const PhysicsTables& tables) {
    const UtfString line = UtfString::Format(
        "Physics: %u collision groups, %u group pairs, %u materials", static_cast<unsigned>(tables.groupNames.size()),
        static_cast<unsigned>(tables.pairs.size()), static_cast<unsigned>(tables.materials.size()));
    Log(line.c_str(), "engine/vant/app/framework/port/PhysicsPort");
}

} // namespace Vant
