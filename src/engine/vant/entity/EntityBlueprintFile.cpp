#include "engine/vant/entity/EntityBlueprintFile.h"

#include <string>
#include <string_view>

#include "engine/vant/entity/EntityBlueprint.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderKvp.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace Vant {

namespace {

constexpr const char* kBlueprintFileLocation = "engine/vant/entity/EntityBlueprintResourcePlugin";

void LogBlueprintFileMessage(const std::string& message) {
    if (IsLoggingEnabled())
        Log(message.c_str(), kBlueprintFileLocation);
}

std::string BlueprintFileText(UtfStringView view) { return std::string(view.begin(), view.end()); }

std::string ReplaceAllInKey(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool IsReservedDefinitionKey(std::string_view key) {
    return key == "scene_object_id" || key == "name" || key == "children" || key == "base_blueprint" ||
           key == "base_blueprints";
}

std::string DefinitionLabel(const PTree& definition) {
    if (const PTree* id = definition.FindChild("scene_object_id"))
        return BlueprintFileText(id->GetValue());
    if (const PTree* name = definition.FindChild("name"))
        return BlueprintFileText(name->GetValue());
    return "_missing name";
}

// True when `target` is `from` or is reached through the children or bases of `from`.
bool TemplateReaches(const EntityTemplate& from, const EntityTemplate* target) {
    if (&from == target)
        return true;
    for (const auto& child : from.GetOwnChildren())
        if (child && TemplateReaches(*child, target))
            return true;
    for (const auto& base : from.GetBases())
        if (base && TemplateReaches(*base, target))
            return true;
    return false;
}

} // namespace

EntityBlueprintTable::~EntityBlueprintTable() = default;

const Type* ResolveEntityComponentType(UtfStringView key, const TypeRegistry& registry) {
    const std::string written = BlueprintFileText(key);
    if (const Type* type = registry.FindTypeByName(written.c_str()))
        return type;
    if (const Type* type = registry.FindTypeByName(ReplaceAllInKey(written, "Desc", "Component").c_str()))
        return type;
    return registry.FindTypeByName(ReplaceAllInKey(written, "ComponentDesc", "Component").c_str());
}

bool ReadEntityTemplateComponents(PTree& node, UtfStringView label, EntityTemplate& target) {
    const TypeRegistry& registry = *TypeRegistry::GetInstance();
    const std::string labelText = BlueprintFileText(label);
    for (;;) {
        auto entry = node.begin();
        const Type* type = nullptr;
        for (; entry != node.end(); ++entry) {
            const std::string_view key(entry->first.c_str(), entry->first.size());
            if (IsReservedDefinitionKey(key))
                continue;
            type = ResolveEntityComponentType(entry->first, registry);
            if (type)
                break;
            LogBlueprintFileMessage("Entity scene entity/blueprint name: " + labelText +
                                    ", unknown component name: " + std::string(key));
        }
        if (entry == node.end())
            return true;

        void* instance = target.FindComponent(type->GetHash(), false);
        if (!instance)
            instance = target.AddComponentAndUnremove(type->GetHash());
        const std::string key(entry->first.c_str(), entry->first.size());
        const std::size_t before = node.GetChildCount();
        bool read = false;
        if (instance) {
            TextSerializer reader(node, Serializer::kReading);
            read = reader.SerializeNamed(*type, instance, key.c_str());
        }
        if (!read) {
            LogBlueprintFileMessage("Entity entity/blueprint name: " + labelText +
                                    ", could not deserialize component: " + type->GetName() +
                                    " and will be unavailable");
            target.RemoveOwnComponent(type->GetHash());
            return false;
        }
        // The entry must go even when the reader left it, or the scan would meet it forever.
        if (node.GetChildCount() == before) {
            for (auto it = node.begin(); it != node.end(); ++it)
                if (std::string_view(it->first.c_str(), it->first.size()) == key) {
                    node.RemoveChild(it);
                    break;
                }
        }
    }
}

namespace {

void AddDefinitionBase(UtfStringView name, EntityTemplate& target, EntityBlueprint* owner,
                       EntityBlueprintTable& table) {
    if (name.empty())
        return;
    SharedPtr<EntityBlueprint> base = table.FindOrCreateBlueprint(name);
    if (base && target.AddBase(base) && owner)
        owner->AddDependency(base);
}

bool ReadDefinitionChildren(PTree& children, EntityTemplate& target, EntityBlueprint* owner,
                            EntityBlueprintTable& table) {
    bool ok = true;
    int counter = 0;
    const std::string parentName = owner ? BlueprintFileText(owner->GetName()) : std::string();
    for (auto& [key, child] : children) {
        const std::string_view kind(key.c_str(), key.size());
        if (kind == "EntityBlueprint") {
            std::string name;
            if (const PTree* named = child.FindChild("name"))
                name = BlueprintFileText(named->GetValue());
            if (name.empty()) {
                LogBlueprintFileMessage("Child blueprint of " + parentName + " must have name. Autogenerating name.");
                name = parentName + "_" + std::to_string(counter);
            }
            ++counter;
            SharedPtr<EntityBlueprint> blueprint = table.FindOrCreateBlueprint(UtfStringView(name.c_str()));
            if (!blueprint)
                continue;
            ok = ReadEntityDefinition(child, *blueprint, blueprint.get(), table) && ok;
            // A blueprint that holds the parent would make the parent its own descendant.
            if (TemplateReaches(*blueprint, &target)) {
                LogBlueprintFileMessage("ERROR: child blueprint " + name + " of " + parentName +
                                        " refused: it would become its own descendant");
                ok = false;
                continue;
            }
            target.AddChild(blueprint);
            if (owner)
                owner->AddDependency(blueprint);
        } else if (kind == "EntityTemplate") {
            EntityTemplate standalone;
            ok = ReadEntityDefinition(child, standalone, nullptr, table) && ok;
            target.AddChild(standalone);
        }
    }
    return ok;
}

} // namespace

bool ReadEntityDefinition(PTree& definition, EntityTemplate& target, EntityBlueprint* owner,
                          EntityBlueprintTable& table) {
    if (const PTree* base = definition.FindChild("base_blueprint"))
        AddDefinitionBase(base->GetValue(), target, owner, table);
    if (const PTree* bases = definition.FindChild("base_blueprints"))
        for (const auto& [name, ignored] : *bases)
            AddDefinitionBase(name, target, owner, table);
    AddDefinitionBase(definition.GetValue(), target, owner, table);

    bool ok = true;
    if (PTree* children = definition.FindChild("children"))
        ok = ReadDefinitionChildren(*children, target, owner, table);
    const std::string label = DefinitionLabel(definition);
    return ReadEntityTemplateComponents(definition, UtfStringView(label.c_str()), target) && ok;
}

bool ReadEntityBlueprintFile(SeekableStream& stream, UtfStringView fileName, EntityBlueprintTable& table,
                             Vector<SharedPtr<EntityBlueprint>>& defined) {
    PTree root;
    PTreeReaderKvp<PTree> reader(PTreeReaderKvp<PTree>::kComments | PTreeReaderKvp<PTree>::kWholeStream);
    reader.SetSourceName(fileName);
    if (!reader.Read(stream, root)) {
        LogBlueprintFileMessage("ERROR: blueprint file " + BlueprintFileText(fileName) +
                                " has syntax errors; nothing in it is defined");
        return false;
    }
    bool ok = true;
    for (auto& [key, definition] : root) {
        if (std::string_view(key.c_str(), key.size()) != "EntityBlueprint")
            continue;
        const PTree* nameNode = definition.FindChild("name");
        if (!nameNode || nameNode->GetValue().empty()) {
            LogBlueprintFileMessage("ERROR: blueprint file " + BlueprintFileText(fileName) +
                                    ": a top-level blueprint without a name is skipped");
            ok = false;
            continue;
        }
        const UtfString name = nameNode->GetValue();
        SharedPtr<EntityBlueprint> blueprint = table.FindOrCreateBlueprint(name);
        if (!blueprint)
            continue;
        ok = ReadEntityDefinition(definition, *blueprint, blueprint.get(), table) && ok;
        defined.push_back(blueprint);
    }
    return ok;
}

} // namespace Vant
