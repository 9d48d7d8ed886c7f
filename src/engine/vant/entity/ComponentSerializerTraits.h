#pragma once

namespace Vant {

class Entity;
class EntityTemplate;
class World;

// How a component type travels between an entity and a template, fixed per type.
enum class ComponentSerializerVariant {
    // The component is its own stored form, copied by value through its reflected type.
    Reflection,
    // A description (or the component itself) is stored; the component's manager packs and unpacks.
    Manager,
    // A description is stored; functions that come with the component convert both ways.
    Conversion,
};

// Every component type is of the reflection variant unless it specialises this, next to its own
// declaration so that every registering file sees the same choice:
// - manager variant: kVariant, `using Description = D` (or T itself), `using Manager = M`, where M
//   derives from ComponentManagerBase and has PackIntoTemplate and UnpackFromTemplate, each taking
//   (World&, Entity, EntityTemplate&);
// - conversion variant: kVariant, `using Description = D`, static Pack and Unpack taking
//   (Entity, World&, EntityTemplate&), and optionally `static constexpr bool kStoresComponent = true`
//   when a store that receives the description must hold the component type as well (such an entry
//   stands under D's hash and its own: ComponentSerializer::RegisterWithDesc).
template <class T> struct ComponentSerializerTraits {
    static constexpr ComponentSerializerVariant kVariant = ComponentSerializerVariant::Reflection;
};

// The conversion variant of a component C that blueprints describe by D: C is built from D
// (`C(const D&)`, and `C::AssignDesc(const D&)` for a C that exists), while packing copies C itself.
// A store that receives the description gets C's storage too, after D's. A component type names it
// by deriving its traits from it.
template <class C, class D> struct DescriptionBackedTraits {
    static constexpr ComponentSerializerVariant kVariant = ComponentSerializerVariant::Conversion;
    using Description = D;
    static constexpr bool kStoresComponent = true;
    // The entity's C copied into the template: a new C, or the template's own one assigned.
    // Defined in ComponentRegistration.h.
    static void Pack(Entity e, World& world, EntityTemplate& entityTemplate);
    // First the description (bases searched): assigned to the entity's C, or a C built from it and
    // announced; then the template's C (bases searched), assigned over it, a default C being added
    // and announced first when the entity has none. Defined in ComponentRegistration.h.
    static void Unpack(Entity e, World& world, EntityTemplate& entityTemplate);
};

} // namespace Vant
