#pragma once

#include <mutex>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/compat/Map.h"

namespace Vant {

class GuiRootGroupDef;
class Vfs;

// The process's GUI definitions by name. A definition not held yet is read from "<name>.gui"
// through the file system given to Init.
class GuiDatabase {
public:
    GuiDatabase();
    GuiDatabase(const GuiDatabase&) = delete;
    GuiDatabase& operator=(const GuiDatabase&) = delete;
    ~GuiDatabase();

    // The process's database, made on first use.
    static GuiDatabase& GetInstance();

    // The file system definitions are read from; null reads none.
    void Init(Vfs* vfs);
    // Stores the definition under its name; an existing one stays unless `replace`.
    void RegisterDefinition(const SharedPtr<GuiRootGroupDef>& definition, bool replace);
    // Held, or read now; false when neither.
    bool HasDefinition(UtfStringView name);
    // Held, or read now; null, logged, when neither.
    GuiRootGroupDef* FindDefinition(UtfStringView name);
    // As FindDefinition, but a definition that cannot be found ends the process: screens are
    // built from definitions the game ships.
    GuiRootGroupDef* GetDefinition(UtfStringView name);

private:
    SharedPtr<GuiRootGroupDef> Load(UtfStringView name);

    std::recursive_mutex m_mutex;
    Map<UtfString, SharedPtr<GuiRootGroupDef>> m_definitions;
    Vfs* m_vfs = nullptr;
};

} // namespace Vant
