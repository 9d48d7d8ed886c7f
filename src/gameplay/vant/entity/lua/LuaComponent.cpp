#include "gameplay/vant/entity/lua/LuaComponent.h"

#include <cstddef>
#include <utility>

#include "gameplay/vant/entity/lua/LuaEntityObject.h"
#include "gameplay/vant/entity/lua/LuaEntityPackedObject.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/script/LuaObject.h"

// Members of classes that are not standard layout: their offsets are fixed all the same.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

LuaComponent::LuaComponent() : database(MakeUnique<Database>(GetGlobalAllocator())) {}

LuaComponent::LuaComponent(const SharedPtr<LuaScript>& luaScript) : LuaComponent() { script.SetResource(luaScript); }

LuaComponent::LuaComponent(const LuaComponent& other) { *this = other; }

LuaComponent::LuaComponent(LuaComponent&& other) noexcept
    : object(std::move(other.object)), snapshot(std::move(other.snapshot)), database(std::move(other.database)),
      script(std::move(other.script)), is_initialized(other.is_initialized) {}

LuaComponent& LuaComponent::operator=(const LuaComponent& other) {
    if (this == &other)
        return *this;
    database = other.database ? MakeUnique<Database>(GetGlobalAllocator(), *other.database)
                              : MakeUnique<Database>(GetGlobalAllocator());
    script = other.script;
    if (other.is_initialized && other.object) {
        UniquePtr<LuaEntityPackedObject> packed = MakeUnique<LuaEntityPackedObject>(GetGlobalAllocator());
        other.object->Pack(*packed);
        snapshot = std::move(packed);
    } else if (other.snapshot) {
        snapshot = ClonePackedObject(*other.snapshot);
    } else {
        snapshot.reset();
    }
    // The live object stays with its component; the Lua system loads a new one from the snapshot.
    object.reset();
    is_initialized = false;
    return *this;
}

LuaComponent& LuaComponent::operator=(LuaComponent&& other) noexcept {
    if (this == &other)
        return *this;
    object = std::move(other.object);
    snapshot = std::move(other.snapshot);
    database = std::move(other.database);
    script = std::move(other.script);
    is_initialized = other.is_initialized;
    return *this;
}

LuaComponent::~LuaComponent() = default;

namespace {

constexpr const char* kLuaComponentLocation = "gameplay/vant/entity/lua/LuaComponent";

[[noreturn]] void AbortForScript(const char* before, StringHash scriptName, const char* after) {
    UtfString message(before);
    const char* name = scriptName.GetString();
    message += name ? name : "";
    message += after;
    Abort(message.c_str(), kLuaComponentLocation);
}

} // namespace

void LuaComponent::Initialize(const LuaObject& prototype, World* world, Entity entity, Database* data,
                              LuaEntityEventHandlerStorage* handlers) {
    const StringHash scriptName(prototype.GetScriptName().GetHash());
    is_initialized = true;
    if (prototype.IsNil())
        AbortForScript("ERROR: invalid lua prototype used: `", scriptName, "`");
    LuaObject instance = prototype.Call();
    UniquePtr<LuaEntityObject> made = AdoptLuaEntityObject(instance);
    if (!made)
        AbortForScript("ERROR: script: `", scriptName, "` must derive from: `LuaEntityObject`");
    object = std::move(made);
    SetObjectMember("data", data);
    // The script may add components to its entity and so move this component: nothing of it is used
    // once the script runs.
    LuaEntityObject* live = object.get();
    if (snapshot) {
        UniquePtr<LuaEntityPackedObject> packed = std::move(snapshot);
        live->Load(world, entity, *packed, scriptName, handlers);
    } else {
        live->Init(world, entity, scriptName, handlers);
    }
}

void LuaComponent::SetObjectMember(const char* name, Database* value) {
    if (object)
        SetLuaObjectMember(object->GetContext(), name, value);
}

void RegisterLuaComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<LuaComponent>();
    if (type->FindField("database"))
        return;
    RegisterLuaEntityObjectType(registry);
    RegisterLuaScriptHolderType(registry);
    type->AddField<UniquePtr<Database>>("database", offsetof(LuaComponent, database));
    type->AddField<LuaScriptHolder>("script", offsetof(LuaComponent, script));
    type->AddField<UniquePtr<LuaEntityPackedObject>>("snapshot", offsetof(LuaComponent, snapshot));
    // The live side is rebuilt from the snapshot: never saved.
    type->AddField<UniquePtr<LuaEntityObject>>("object", offsetof(LuaComponent, object))
        .AddFlags(FieldFlags::NotSerialized);
    type->AddField<bool>("is_initialized", offsetof(LuaComponent, is_initialized)).AddFlags(FieldFlags::NotSerialized);
    TypeRegistry::RefreshTypeFlags(*type);
}

namespace {

const StaticTypeRegistration g_luaComponentQueued(TypeHashOf<LuaComponent>(), &RegisterLuaComponentType);

} // namespace
} // namespace Vant
