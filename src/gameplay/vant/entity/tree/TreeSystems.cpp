// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "gameplay/vant/entity/tree/TreeSystem.h"

namespace Vant {

TreeSystem::TreeSystem(std::uint64_t) {}
TreeSystem::~TreeSystem() = default;

} // namespace Vant
