#pragma once

namespace Vant {

// How a component type travels between an entity and a template, fixed per type.
enum class ComponentSerializerVariant {
    // The component is its own stored form, copied by value through its reflected type.
    Reflection,
    // A description (or the component itself) is stored; the component's manager packs and unpacks.
    Manager,
    // A description is stored; functions that come with the component convert both ways.
    Conversion,
    // Templates read from blueprints carry a description D; the component itself is packed, and its
    // entry stands under D's hash and its own (ComponentSerializer::RegisterWithDesc).
    WithDesc,
};

// Every component type is of the reflection variant unless it specialises this, next to its own
// declaration so that every registering file sees the same choice:
// - manager variant: kVariant, `using Description = D` (or T itself), `using Manager = M`, where M
//   derives from ComponentManagerBase and has PackIntoTemplate and UnpackFromTemplate, each taking
//   (World&, Entity, EntityTemplate&);
// - conversion variant: kVariant, `using Description = D`, static Pack and Unpack taking
//   (Entity, World&, EntityTemplate&), and optionally `static constexpr bool kStoresComponent = true`
//   when a store that receives the description must hold the component type as well;
// - description variant: kVariant WithDesc and `using Description = D`.
template <class T> struct ComponentSerializerTraits {
    static constexpr ComponentSerializerVariant kVariant = ComponentSerializerVariant::Reflection;
};

} // namespace Vant
