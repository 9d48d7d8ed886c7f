#pragma once

#include <cstdint>

#include "gameplay/vant/entity/lua/LuaEventHandler.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Variant.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/SelfAwareType.h"
#include "vuz/vant/reflection/TypeName.h"

namespace Vant {

class LuaStateMachine;
class TypeRegistry;

// A packed table, numbered inside one packed object in the order the packer met the tables.
enum class TableHandle : std::int32_t {};
// A Lua state machine of the same script object, by its hash.
enum class StateMachineHandle : std::int32_t {};

using LuaPackedVariant = Variant<double, bool, UtfString, TableHandle, StateMachineHandle>;

// One Lua value in a form that can be saved and copied between Lua states: a number, a boolean, a string,
// a table (by handle) or a state machine (by handle). A new value is the number 0.
class LuaPackedValue : public LuaPackedVariant {
public:
    static constexpr int kDouble = 0;
    static constexpr int kBool = 1;
    static constexpr int kString = 2;
    static constexpr int kTable = 3;
    static constexpr int kStateMachine = 4;

    LuaPackedValue() : LuaPackedVariant(0.0) {}
    template <class T, class D = std::decay_t<T>, std::enable_if_t<(LuaPackedVariant::IndexOf<D> >= 0), int> = 0>
    LuaPackedValue(T&& value) : LuaPackedVariant(std::forward<T>(value)) {}
    LuaPackedValue(const LuaPackedValue&) = default;
    LuaPackedValue(LuaPackedValue&&) noexcept = default;
    LuaPackedValue& operator=(const LuaPackedValue&) = default;
    LuaPackedValue& operator=(LuaPackedValue&&) noexcept = default;
    using LuaPackedVariant::operator=;

    // The zero-based alternative (the variant itself counts from 1).
    int GetKind() const { return GetIndex() - 1; }
    // The default of the alternative 1 to 4; any other index ends the process.
    void* EmplaceDefaultAt(int index) { return EmplaceDefault<1>(index); }
};

template <> struct TypeName<LuaPackedValue> : Lit<"Variant_doubleboolStringTableHandleStateMachineHandle"> {};

class Type;
template <class X, class> struct TypeBuildHooks;
// Reflected through the variant accessor of its alternatives.
template <> struct TypeBuildHooks<LuaPackedValue, void> { static void Extend(Type& type, TypeRegistry& registry); };

// The saved state of one script object: its members, the tables they reach, copies of its state machines
// and of its event handlers.
class LuaEntityPackedObject : public SelfAwareType {
public:
    struct TableKVP {
        LuaPackedValue key;
        LuaPackedValue value;
    };
    using Table = Vector<TableKVP>;
    using Storage = UnorderedMap<StringHash, LuaPackedValue>;
    using Tables = UnorderedMap<TableHandle, Table>;
    using StateMachines = Vector<UniquePtr<LuaStateMachine>>;

    LuaEntityPackedObject();
    LuaEntityPackedObject(const LuaEntityPackedObject& other);
    LuaEntityPackedObject& operator=(const LuaEntityPackedObject&) = delete;
    ~LuaEntityPackedObject() override;

    VANT_SELF_AWARE_TYPE(LuaEntityPackedObject)

    Storage storage;
    Tables tables;
    StateMachines state_machines;
    LuaEventHandler event_handler;
};

// The packed state of a Lua flow-graph node.
class LuaGraphPackedNode : public LuaEntityPackedObject {
public:
    VANT_SELF_AWARE_TYPE(LuaGraphPackedNode)

    bool is_finished = false;
    bool is_suspended = false;
    // What a selector's script selected.
    UtfString selected_node;
};

// A copy of the packed object made by the record of its own type (a graph node's state stays one).
UniquePtr<LuaEntityPackedObject> ClonePackedObject(const LuaEntityPackedObject& source);

// Files the packed value, "TableKVP", the table and map records, the handles, "Vector_LuaStateMachine4",
// "LuaEntityPackedObject" and "LuaGraphPackedNode".
void RegisterLuaPackedTypes(TypeRegistry& registry);

} // namespace Vant
