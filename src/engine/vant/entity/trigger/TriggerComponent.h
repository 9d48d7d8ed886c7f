#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/compat/FlatSet.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class PhysicsShape;
class TriggerFilter;
class TypeRegistry;

// Whose trigger it is: the trigger entity itself or its parent.
enum TriggerOwner : std::int32_t { TriggerOwner_Self = 0, TriggerOwner_Parent = 1 };
// "self" and "parent"; any other text reads as self, any other value writes as "self".
std::int32_t ParseTriggerOwner(UtfStringView text);
const char* FormatTriggerOwner(std::int32_t owner);

// A trigger's filters, shapes and settings; "ents" is kept by the trigger system.
struct TriggerComponent {
    TriggerComponent();
    explicit TriggerComponent(std::int32_t triggerOwner);
    TriggerComponent(const TriggerComponent& other);
    ~TriggerComponent();
    // Filters are cloned by their dynamic type; shapes are shared, not copied.
    TriggerComponent& operator=(const TriggerComponent& other);

    void AddShape(SharedPtr<PhysicsShape> shape) { shapes.push_back(std::move(shape)); }
    std::int32_t GetOwner() const { return owner; }
    void SetOwner(std::int32_t value) { owner = value; }
    void SetCollision(std::uint32_t value) { collision = value; }
    void SetEnabled(bool value) { enabled = value; }

    Vector<UniquePtr<TriggerFilter>> filters;
    FlatSet<Entity> ents;
    Vector<SharedPtr<PhysicsShape>> shapes;
    IdString tag;
    std::uint32_t collision = 0;
    std::int32_t owner = TriggerOwner_Self;
    bool enabled = true;
};

// A copy of the filter made through its reflected record; empty (and logged) when its type has no
// record.
UniquePtr<TriggerFilter> CloneTriggerFilter(const TriggerFilter& filter);

// The component's record and its filters' records; safe to call again.
void RegisterTriggerComponentType(TypeRegistry& registry);

} // namespace Vant
