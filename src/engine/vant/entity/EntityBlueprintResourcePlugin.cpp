#include "engine/vant/entity/EntityBlueprintResourcePlugin.h"

#include <string>
#include <utility>

#include "engine/vant/entity/EntityBlueprint.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/SeekableStream.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderKvp.h"
#include "vuz/vant/resource/ResourceHandle.h"
#include "vuz/vant/resource/ResourceManager.h"

namespace Vant {

namespace {

constexpr const char* kBlueprintPluginLocation = "engine/vant/entity/EntityBlueprintResourcePlugin";
// Base chains are refused when they loop; this only bounds a patch walk over a damaged table.
constexpr int kBlueprintPatchDepthLimit = 64;

void LogBlueprintPluginMessage(const std::string& message) {
    if (IsLoggingEnabled())
        Log(message.c_str(), kBlueprintPluginLocation);
}

std::string BlueprintPluginText(UtfStringView view) { return std::string(view.begin(), view.end()); }

SharedPtr<EntityBlueprint> AsBlueprint(const SharedPtr<Resource>& resource) {
    if (!resource || resource->GetResourceTypeHash() != EntityBlueprint::GetStaticType())
        return SharedPtr<EntityBlueprint>();
    return SharedPtr<EntityBlueprint>(std::static_pointer_cast<EntityBlueprint>(resource));
}

bool BlueprintHasBase(const EntityBlueprint& blueprint, const EntityBlueprint* base) {
    for (const SharedPtr<EntityBlueprint>& candidate : blueprint.GetBases())
        if (candidate.get() == base)
            return true;
    return false;
}

} // namespace

EntityBlueprintResourcePostprocess::EntityBlueprintResourcePostprocess() : m_functions(16) {
    m_functions.max_load_factor(1.0f);
}

EntityBlueprintResourcePostprocess::~EntityBlueprintResourcePostprocess() = default;

void EntityBlueprintResourcePostprocess::Register(TypeHash componentType, Function function) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_functions[componentType] = std::move(function);
}

void EntityBlueprintResourcePostprocess::OnResourceLoaded(const SharedPtr<Resource>& resource) {
    SharedPtr<EntityBlueprint> blueprint = AsBlueprint(resource);
    if (!blueprint)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    for (const auto& [type, function] : m_functions)
        if (void* component = blueprint->FindComponent(type, true))
            function(component, blueprint.get());
}

EntityBlueprintResourcePlugin::EntityBlueprintResourcePlugin()
    : ResourcePlugin(EntityBlueprint::GetStaticType(), kPluginFlags) {
    RegisterExtension("ent", {"ess", "td", "resource"});
    AddListener(&m_postprocess);
}

EntityBlueprintResourcePlugin::~EntityBlueprintResourcePlugin() { RemoveListener(&m_postprocess); }

bool EntityBlueprintResourcePlugin::Parse(SeekableStream& stream, UtfStringView path, bool reparse) {
    // Every block is read before any is defined, so that a file with a syntax error defines nothing.
    PTreeReaderKvp<PTree> reader(PTreeReaderKvp<PTree>::kComments);
    reader.SetSourceName(path);
    Vector<PTree> blocks;
    bool syntaxOk = true;
    while (stream.Tell() < stream.GetSize()) {
        const std::int64_t before = stream.Tell();
        PTree block;
        if (!reader.Read(stream, block))
            syntaxOk = false;
        blocks.push_back(std::move(block));
        if (stream.Tell() <= before)
            break;
    }
    if (!syntaxOk) {
        LogBlueprintPluginMessage("ERROR: blueprint file " + BlueprintPluginText(path) +
                                  " has syntax errors; nothing in it is defined");
        return false;
    }
    for (PTree& block : blocks) {
        SharedPtr<EntityBlueprint> defined;
        ParseBlueprint(block, defined, reparse);
    }
    return true;
}

bool EntityBlueprintResourcePlugin::ParseBlueprint(SeekableStream& stream, SharedPtr<EntityBlueprint>& out,
                                                   bool reparse) {
    PTreeReaderKvp<PTree> reader(PTreeReaderKvp<PTree>::kComments);
    PTree block;
    if (!reader.Read(stream, block))
        return false;
    return ParseBlueprint(block, out, reparse);
}

bool EntityBlueprintResourcePlugin::ParseBlueprint(PTree& block, SharedPtr<EntityBlueprint>& out, bool reparse) {
    PTree* definition = block.FindChild("EntityBlueprint");
    if (!definition)
        return false;
    UtfString name;
    if (const PTree* named = definition->FindChild("name"))
        name = named->GetValue();
    if (name.empty()) {
        // An unnamed definition can be found by nobody; it must not end the file either.
        LogBlueprintPluginMessage("ERROR: a top-level blueprint without a name is skipped");
        return false;
    }
    const UtfStringView nameView(name);
    SharedPtr<EntityBlueprint> existing = FindBlueprint(StringHash(nameView));
    const bool placeholder = existing && existing->GetComponents().empty();
    if (existing && !placeholder && !reparse)
        return false;

    if (existing && !placeholder) {
        // A changed definition goes into a new object: worlds may still be reading the old one.
        SharedPtr<EntityBlueprint> fresh = MakeShared<EntityBlueprint>(GetAllocatorCore(), nameView);
        const bool ok = ParseTemplate(*fresh, *definition);
        LogBlueprintPluginMessage("Replacing blueprint with name " + BlueprintPluginText(nameView));
        ReplaceResource(existing, fresh);
        PatchBasedOn(existing, fresh, 0);
        out = fresh;
        return ok;
    }

    SharedPtr<EntityBlueprint> target = existing ? existing : MakeShared<EntityBlueprint>(GetAllocatorCore(), nameView);
    const bool ok = ParseTemplate(*target, *definition);
    if (existing) {
        LogBlueprintPluginMessage("Replacing blueprint with name " + BlueprintPluginText(nameView));
        EraseResource(existing->GetNameHash());
        AddResourceWithoutPath(target);
    } else {
        AddResourceWithoutPath(target);
        LogBlueprintPluginMessage("Added blueprint with name " + BlueprintPluginText(nameView));
    }
    out = target;
    return ok;
}

bool EntityBlueprintResourcePlugin::ParseTemplate(EntityTemplate& target, PTree& definition) {
    auto* owner = target.IsOwnedByBlueprint() ? static_cast<EntityBlueprint*>(&target) : nullptr;
    return ReadEntityDefinition(definition, target, owner, *this);
}

bool EntityBlueprintResourcePlugin::ParseComponents(PTree& definition, UtfStringView label, EntityTemplate& target) {
    return ReadEntityTemplateComponents(definition, label, target);
}

void EntityBlueprintResourcePlugin::PatchBasedOn(const SharedPtr<EntityBlueprint>& previous,
                                                 const SharedPtr<EntityBlueprint>& replacement, int depth) {
    if (depth >= kBlueprintPatchDepthLimit)
        return;
    Vector<SharedPtr<EntityBlueprint>> based;
    ForEachResource([&](const SharedPtr<Resource>& resource) {
        SharedPtr<EntityBlueprint> blueprint = AsBlueprint(resource);
        if (blueprint && BlueprintHasBase(*blueprint, previous.get()))
            based.push_back(std::move(blueprint));
    });
    for (const SharedPtr<EntityBlueprint>& blueprint : based) {
        SharedPtr<EntityBlueprint> copy = MakeShared<EntityBlueprint>(GetAllocatorCore(), *blueprint);
        Vector<SharedPtr<EntityBlueprint>> bases;
        for (const SharedPtr<EntityBlueprint>& base : blueprint->GetBases())
            if (base.get() != previous.get())
                bases.push_back(base);
        const EntityTemplate::RemovedList removed = blueprint->GetRemovedList();
        copy->ClearBases();
        for (const SharedPtr<EntityBlueprint>& base : bases)
            copy->AddBase(base);
        copy->AddBase(replacement);
        copy->GetRemovedList() = removed;
        for (const SharedPtr<Resource>& dependency : blueprint->GetDependencies())
            if (dependency.get() != previous.get())
                copy->AddDependency(dependency);
        copy->AddDependency(replacement);
        ReplaceResource(blueprint, copy);
        PatchBasedOn(blueprint, copy, depth + 1);
    }
}

bool EntityBlueprintResourcePlugin::Load(const SharedPtr<Resource>&, SeekableStream*) { return true; }

void EntityBlueprintResourcePlugin::Unload(const SharedPtr<Resource>& resource) { RemoveResource(resource); }

SharedPtr<EntityBlueprint> EntityBlueprintResourcePlugin::FindBlueprint(StringHash name) const {
    return AsBlueprint(FindResource(name));
}

SharedPtr<EntityBlueprint> EntityBlueprintResourcePlugin::GetOrCreateBlueprint(UtfStringView name) {
    if (SharedPtr<EntityBlueprint> found = FindBlueprint(StringHash(name)))
        return found;
    SharedPtr<EntityBlueprint> created = MakeShared<EntityBlueprint>(GetAllocatorCore(), name);
    if (AddResourceWithoutPath(created))
        return created;
    // Another thread added the name meanwhile.
    return FindBlueprint(StringHash(name));
}

SharedPtr<EntityBlueprint> EntityBlueprintResourcePlugin::FindOrInsertBlueprint(UtfStringView name) {
    if (SharedPtr<EntityBlueprint> found = FindBlueprint(StringHash(name)))
        return found;
    SharedPtr<EntityBlueprint> created = MakeShared<EntityBlueprint>(GetAllocatorCore(), name);
    if (InsertResource(created))
        return created;
    return FindBlueprint(StringHash(name));
}

SharedPtr<EntityBlueprint> EntityBlueprintResourcePlugin::FindOrCreateBlueprint(UtfStringView name) {
    return GetOrCreateBlueprint(name);
}

void EntityBlueprintResourcePlugin::RegisterComponentPostprocess(
    TypeHash componentType, EntityBlueprintResourcePostprocess::Function function) {
    m_postprocess.Register(componentType, std::move(function));
}

SharedPtr<EntityBlueprint> FindEntityBlueprint(StringHash name) {
    ResourceManager* manager = ResourceManager::GetInstance();
    if (!manager || name.IsEmpty())
        return SharedPtr<EntityBlueprint>();
    return manager->Load<EntityBlueprint>(name, true);
}

SharedPtr<EntityBlueprint> ResolveBlueprintHandle(ResourceHandle<EntityBlueprint>& handle) {
    if (handle.GetShared() && handle->IsLoaded())
        return handle.GetShared();
    SharedPtr<EntityBlueprint> found = FindEntityBlueprint(handle.GetNameHash());
    if (found)
        handle = ResourceHandle<EntityBlueprint>(SharedPtr<Resource>(found));
    return found;
}

} // namespace Vant
