#pragma once

#include <functional>
#include <mutex>
#include <unordered_map>

#include "engine/vant/entity/EntityBlueprintFile.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/reflection/TypeName.h"
#include "vuz/vant/resource/ResourceManagerListener.h"
#include "vuz/vant/resource/ResourcePlugin.h"

namespace Vant {

class EntityBlueprint;
class EntityTemplate;
class PTree;
template <class T> class ResourceHandle;

// Runs other subsystems' per-component fixes on every blueprint the resource manager reports
// loaded: for each registered type that the blueprint provides (its bases searched), the type's
// function gets that component, so a fix to an inherited component changes the base's instance.
class EntityBlueprintResourcePostprocess : public ResourceManagerListener {
public:
    using Function = std::function<void(void* component, EntityBlueprint* blueprint)>;

    EntityBlueprintResourcePostprocess();
    ~EntityBlueprintResourcePostprocess() override;

    // A later registration for the same type replaces the earlier one.
    void Register(TypeHash componentType, Function function);
    void OnResourceLoaded(const SharedPtr<Resource>& resource) override;

private:
    std::mutex m_lock;
    std::unordered_map<TypeHash, Function> m_functions;
};

// The loader of entity blueprints ("ent" files): every "EntityBlueprint" block of a file defines
// the blueprint of its name. Names referenced as bases or children before their definition get an
// empty placeholder that the definition later fills in place; the first definition of a name wins,
// and a changed file replaces its definitions with new blueprint objects, rebuilding the blueprints
// based on them, so that worlds reading the old objects are never disturbed.
class EntityBlueprintResourcePlugin final : public ResourcePlugin, private EntityBlueprintTable {
public:
    static constexpr std::uint32_t kPluginFlags = kFlagScanMountedFiles | kFlagLoadWithoutStream;

    EntityBlueprintResourcePlugin();
    ~EntityBlueprintResourcePlugin() override;

    // A file with syntax errors defines nothing (logged with file and line) and gives false; a
    // block that defines no blueprint, or a defined name again, is skipped.
    bool Parse(SeekableStream& stream, UtfStringView path, bool reparse) override;
    bool Load(const SharedPtr<Resource>& resource, SeekableStream* stream) override;
    // The blueprint leaves the table (listeners told "removed"); its sharers keep it.
    void Unload(const SharedPtr<Resource>& resource) override;

    // Reads the next top-level block of the stream; true when it defined a blueprint whose
    // components all read. `out` receives the blueprint the block defined or filled.
    bool ParseBlueprint(SeekableStream& stream, SharedPtr<EntityBlueprint>& out, bool reparse);
    // The same for a block already read into a tree.
    bool ParseBlueprint(PTree& block, SharedPtr<EntityBlueprint>& out, bool reparse);
    bool ParseTemplate(EntityTemplate& target, PTree& definition);
    bool ParseComponents(PTree& definition, UtfStringView label, EntityTemplate& target);

    // The blueprint of the name; a new empty placeholder, added (listeners told), when none.
    SharedPtr<EntityBlueprint> GetOrCreateBlueprint(UtfStringView name);
    // The same, telling no listener.
    SharedPtr<EntityBlueprint> FindOrInsertBlueprint(UtfStringView name);

    void RegisterComponentPostprocess(TypeHash componentType, EntityBlueprintResourcePostprocess::Function function);
    template <class T> void RegisterComponentPostprocess(void (*function)(T* component, EntityBlueprint* blueprint)) {
        RegisterComponentPostprocess(TypeHashOf<T>(), [function](void* component, EntityBlueprint* blueprint) {
            function(static_cast<T*>(component), blueprint);
        });
    }
    EntityBlueprintResourcePostprocess& GetPostprocess() { return m_postprocess; }

private:
    SharedPtr<EntityBlueprint> FindOrCreateBlueprint(UtfStringView name) override;
    SharedPtr<EntityBlueprint> FindBlueprint(StringHash name) const;
    // Every blueprint with `previous` among its bases is copied onto `replacement` and takes its
    // place, and so on down the base chains.
    void PatchBasedOn(const SharedPtr<EntityBlueprint>& previous, const SharedPtr<EntityBlueprint>& replacement,
                      int depth);

    EntityBlueprintResourcePostprocess m_postprocess;
};

// The blueprint of the name through the process's resource manager, waiting for its load; empty
// when there is no manager or no such blueprint.
SharedPtr<EntityBlueprint> FindEntityBlueprint(StringHash name);
// The handle's blueprint when it holds a loaded one; otherwise looked up (waiting) by its name and
// stored in the handle. Empty when not found.
SharedPtr<EntityBlueprint> ResolveBlueprintHandle(ResourceHandle<EntityBlueprint>& handle);

} // namespace Vant
