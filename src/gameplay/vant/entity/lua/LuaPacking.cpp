#include "gameplay/vant/entity/lua/LuaPacking.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include <lua.hpp>

#include "engine/vant/script/lua/LuaStateMachine.h"
#include "gameplay/vant/entity/lua/LuaEntityPackedObject.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/script/LuaObject.h"

namespace Vant {
namespace {

constexpr const char* kLuaPackingLocation = "gameplay/vant/entity/lua/LuaPacking";
// Nesting beyond this is left out: packing and unpacking recurse on the native stack, and saved data is
// outside input.
constexpr std::size_t kLuaPackingDepthLimit = 128;

void LogPacking(const char* format, unsigned long long a, unsigned long long b = 0) {
    char line[160];
    std::snprintf(line, sizeof line, format, a, b);
    Log(line, kLuaPackingLocation);
}

int LuaPackingAbsoluteIndex(lua_State* state, int index) {
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(state) + index + 1 : index;
}

class LuaValuePacker {
public:
    LuaValuePacker(lua_State* state, LuaEntityPackedObject& packed) : m_state(state), m_packed(packed) {}

    bool Pack(int index, LuaPackedValue& out) {
        index = LuaPackingAbsoluteIndex(m_state, index);
        switch (lua_type(m_state, index)) {
        case LUA_TNUMBER:
            out = static_cast<double>(lua_tonumber(m_state, index));
            return true;
        case LUA_TBOOLEAN:
            out = lua_toboolean(m_state, index) != 0;
            return true;
        case LUA_TSTRING: {
            std::size_t length = 0;
            const char* text = lua_tolstring(m_state, index, &length);
            const void* zero = std::memchr(text, 0, length);
            std::size_t kept = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : length;
            if (kept != length)
                LogPacking("string of %llu bytes cut at its zero byte %llu", length, kept);
            out = UtfString(text, kept);
            return true;
        }
        case LUA_TTABLE:
            return PackTable(index, out);
        case LUA_TUSERDATA:
            if (LuaStateMachine* machine = GetLuaStateMachineValue(m_state, index)) {
                out = static_cast<StateMachineHandle>(static_cast<std::int32_t>(machine->GetHash().GetHash()));
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    bool PackTable(int index, LuaPackedValue& out) {
        const void* address = lua_topointer(m_state, index);
        for (const auto& open : m_path) {
            if (open.first == address) {
                out = open.second;
                return true;
            }
        }
        if (m_path.size() >= kLuaPackingDepthLimit || !lua_checkstack(m_state, 4)) {
            LogPacking("table nested %llu deep left out", m_path.size());
            return false;
        }
        // Handles count the tables packed so far; data read into the object may already use that number.
        std::int32_t number = static_cast<std::int32_t>(m_packed.tables.size());
        while (m_packed.tables.count(static_cast<TableHandle>(number)))
            ++number;
        TableHandle handle = static_cast<TableHandle>(number);
        m_packed.tables.emplace(handle, LuaEntityPackedObject::Table());
        m_path.emplace_back(address, handle);

        std::size_t leftOut = 0;
        lua_pushnil(m_state);
        while (lua_next(m_state, index) != 0) {
            LuaEntityPackedObject::TableKVP entry;
            int top = lua_gettop(m_state);
            if (Pack(top - 1, entry.key) && Pack(top, entry.value))
                m_packed.tables[handle].push_back(std::move(entry));
            else
                ++leftOut;
            lua_pop(m_state, 1);
        }
        m_path.pop_back();
        if (leftOut != 0)
            LogPacking("table %llu: %llu entries without a packed form left out", static_cast<unsigned>(number),
                       leftOut);
        out = handle;
        return true;
    }

    lua_State* m_state;
    LuaEntityPackedObject& m_packed;
    // The tables being packed, outermost first: a table met again among them is a cycle.
    Vector<std::pair<const void*, TableHandle>> m_path;
};

class LuaValueUnpacker {
public:
    LuaValueUnpacker(lua_State* state, const LuaEntityPackedObject& packed, const LuaStateMachineList& machines)
        : m_state(state), m_packed(packed), m_machines(machines) {}

    bool Push(const LuaPackedValue& value) {
        if (!lua_checkstack(m_state, 4))
            return false;
        switch (value.GetKind()) {
        case LuaPackedValue::kDouble:
            lua_pushnumber(m_state, *value.GetIf<double>());
            return true;
        case LuaPackedValue::kBool:
            lua_pushboolean(m_state, *value.GetIf<bool>() ? 1 : 0);
            return true;
        case LuaPackedValue::kString: {
            const UtfString& text = *value.GetIf<UtfString>();
            lua_pushlstring(m_state, text.data(), text.size());
            return true;
        }
        case LuaPackedValue::kTable:
            return PushTable(*value.GetIf<TableHandle>());
        case LuaPackedValue::kStateMachine: {
            std::uint32_t hash = static_cast<std::uint32_t>(*value.GetIf<StateMachineHandle>());
            for (const UniquePtr<LuaStateMachine>& machine : m_machines) {
                if (machine && machine->GetHash().GetHash() == hash) {
                    PushLuaStateMachineValue(m_state, machine.get());
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
        }
    }

private:
    bool PushTable(TableHandle handle) {
        for (const auto& open : m_path) {
            if (open.first == handle) {
                lua_pushvalue(m_state, open.second);
                return true;
            }
        }
        auto found = m_packed.tables.find(handle);
        if (found == m_packed.tables.end())
            return false;
        if (m_path.size() >= kLuaPackingDepthLimit) {
            LogPacking("packed table %llu nested %llu deep left out",
                       static_cast<unsigned>(static_cast<std::int32_t>(handle)), m_path.size());
            return false;
        }
        lua_newtable(m_state);
        int table = lua_gettop(m_state);
        m_path.emplace_back(handle, table);
        for (const LuaEntityPackedObject::TableKVP& entry : found->second) {
            if (!Push(entry.key))
                continue;
            // Lua refuses a NaN key.
            if (lua_type(m_state, -1) == LUA_TNUMBER && std::isnan(lua_tonumber(m_state, -1))) {
                lua_pop(m_state, 1);
                continue;
            }
            if (!Push(entry.value)) {
                lua_pop(m_state, 1);
                continue;
            }
            lua_rawset(m_state, table);
        }
        m_path.pop_back();
        return true;
    }

    lua_State* m_state;
    const LuaEntityPackedObject& m_packed;
    const LuaStateMachineList& m_machines;
    // The tables being built and their stack slots: a handle met again among them is a cycle.
    Vector<std::pair<TableHandle, int>> m_path;
};

} // namespace

bool PackLuaValue(lua_State* state, int index, LuaEntityPackedObject& packed, LuaPackedValue& out) {
    LuaValuePacker packer(state, packed);
    return packer.Pack(index, out);
}

bool PushPackedLuaValue(lua_State* state, const LuaPackedValue& value, const LuaEntityPackedObject& packed,
                        const LuaStateMachineList& machines) {
    LuaValueUnpacker unpacker(state, packed, machines);
    return unpacker.Push(value);
}

void PackLuaObject(const LuaStoredMembers& members, const LuaStateMachineList& machines,
                   const LuaEventHandler& handlers, LuaEntityPackedObject& packed) {
    for (const UniquePtr<LuaStateMachine>& machine : machines) {
        if (!machine)
            continue;
        UniquePtr<LuaStateMachine> copy = MakeUnique<LuaStateMachine>(GetGlobalAllocator(), *machine);
        copy->SetContext(LuaObject());
        packed.state_machines.push_back(std::move(copy));
    }
    packed.event_handler = handlers;
    for (const auto& member : members) {
        lua_State* state = member.second.GetState();
        if (!state)
            continue;
        member.second.Push();
        LuaPackedValue value;
        if (PackLuaValue(state, -1, packed, value))
            packed.storage[member.first] = std::move(value);
        else
            LogPacking("member %08llx has no packed form: not saved", member.first.GetHash());
        lua_pop(state, 1);
    }
}

void RestoreLuaObject(const LuaEntityPackedObject& packed, const LuaObject& context, LuaStoredMembers& members,
                      LuaStateMachineList& machines, LuaEventHandler& handlers) {
    machines.clear();
    for (const UniquePtr<LuaStateMachine>& machine : packed.state_machines) {
        if (!machine)
            continue;
        UniquePtr<LuaStateMachine> copy = MakeUnique<LuaStateMachine>(GetGlobalAllocator(), *machine);
        copy->SetContext(context);
        machines.push_back(std::move(copy));
    }
    handlers = packed.event_handler;
    lua_State* state = context.GetState();
    if (!state)
        return;
    LuaValueUnpacker unpacker(state, packed, machines);
    for (const auto& stored : packed.storage) {
        if (unpacker.Push(stored.second))
            members[stored.first] = LuaObject::FromTop(state, context.GetScriptName());
    }
}

} // namespace Vant
