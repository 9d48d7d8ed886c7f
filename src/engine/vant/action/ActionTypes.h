#pragma once

namespace Vant {

class TypeRegistry;

// Files "ActionMap", "ActionMapper", "CompositeAction" and the composite kinds. Queued at static
// initialisation; callers that need the types before start-up may call it (it is idempotent).
void RegisterActionTypes(TypeRegistry& registry);

} // namespace Vant
