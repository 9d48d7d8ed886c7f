#pragma once

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class EntityBlueprint;
class EntityTemplate;
class PTree;
class SeekableStream;
class Type;
class TypeRegistry;

// Where definitions find the blueprints they name: the blueprint table of whoever loads the files.
class EntityBlueprintTable {
public:
    virtual ~EntityBlueprintTable();
    // The blueprint of that name; a new empty placeholder, entered in the table, when none is known.
    virtual SharedPtr<EntityBlueprint> FindOrCreateBlueprint(UtfStringView name) = 0;
};

// Reads a blueprint file (key/value text with // comments): every top-level "EntityBlueprint" block
// defines the blueprint of its name, in file order; `defined` receives them. A text with syntax
// errors defines nothing (the errors are logged with file and line) and gives false; so does a
// definition that fails to read, after the rest of the file has been read.
bool ReadEntityBlueprintFile(SeekableStream& stream, UtfStringView fileName, EntityBlueprintTable& table,
                             Vector<SharedPtr<EntityBlueprint>>& defined);

// Reads one definition node into `target`: bases, children, then components. `owner` is the
// blueprint whose template `target` is, or null for a standalone template. False when a
// component block failed to read.
bool ReadEntityDefinition(PTree& definition, EntityTemplate& target, EntityBlueprint* owner,
                          EntityBlueprintTable& table);

// Reads the component blocks of a node into the template, consuming them. `label` names the
// definition in messages.
bool ReadEntityTemplateComponents(PTree& node, UtfStringView label, EntityTemplate& target);

// The reflected type a component key names: the key as written, then with "Desc" replaced by
// "Component", then with "ComponentDesc" replaced by "Component". Null when none is known.
const Type* ResolveEntityComponentType(UtfStringView key, const TypeRegistry& registry);

} // namespace Vant
