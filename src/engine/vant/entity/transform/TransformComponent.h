#pragma once

#include "engine/vant/entity/ComponentSerializerTraits.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/math/Transform.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

using Transform = Math::Transform;

// An entity's place: local (relative to its parent, or its bone) and the world transform made from
// it. New ones are identity in both. The world part is derived: the transform system and the
// world's transform operations write it.
struct TransformComponent {
    Transform local;
    Transform world;

    Math::Vector3 GetWorldAxisX() const { return world.GetAxisX(); }
    // Overwrites the world part only.
    void SetWorldTransform(const Transform& transform) { world = transform; }
};

// The child's side of a parent link: the parent, and the parent's bone it hangs on (empty: none).
struct ParentComponent {
    UtfString attachment;
    Entity parent;
};

class ParentComponentManager;

// Templates carry the link itself; its manager links through the world when applying one.
template <> struct ComponentSerializerTraits<ParentComponent> {
    static constexpr ComponentSerializerVariant kVariant = ComponentSerializerVariant::Manager;
    using Description = ParentComponent;
    using Manager = ParentComponentManager;
};

// A template's wish to hang on a named bone of its parent.
struct AttachmentDesc {
    UtfString attachment;
};

} // namespace Vant
