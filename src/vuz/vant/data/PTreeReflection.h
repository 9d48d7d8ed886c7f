#pragma once

namespace Vant {

class TypeRegistry;

// Files the "PTree" record with its fields "children", "attributes" and "value", in that order,
// together with the records of their types. Queued at static initialisation under the hash of
// "PTree"; safe to call again (the filed records are reused).
void RegisterPTreeType(TypeRegistry& registry);

} // namespace Vant
