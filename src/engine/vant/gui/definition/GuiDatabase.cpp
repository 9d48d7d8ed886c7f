#include "engine/vant/gui/definition/GuiDatabase.h"

#include "engine/vant/gui/definition/GuiDef.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/vfs/Vfs.h"

namespace Vant {

namespace {
constexpr const char* kGuiDatabaseLocation = "engine/vant/gui/definition/GuiDatabase";
// GUI files above this size are not GUI files: they are refused rather than read into memory.
constexpr std::int64_t kGuiDatabaseMaxFileSize = 16 * 1024 * 1024;
} // namespace

GuiDatabase::GuiDatabase() = default;

GuiDatabase::~GuiDatabase() = default;

GuiDatabase& GuiDatabase::GetInstance() { return *GetSingletonRegistry()->GetOrCreate<GuiDatabase>(); }

void GuiDatabase::Init(Vfs* vfs) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_vfs = vfs;
}

void GuiDatabase::RegisterDefinition(const SharedPtr<GuiRootGroupDef>& definition, bool replace) {
    if (!definition)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto found = m_definitions.find(definition->GetName());
    if (found == m_definitions.end())
        m_definitions.emplace(definition->GetName(), definition);
    else if (replace)
        found->second = definition;
}

bool GuiDatabase::HasDefinition(UtfStringView name) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_definitions.find(UtfString(name)) != m_definitions.end())
        return true;
    return Load(name) != nullptr;
}

GuiRootGroupDef* GuiDatabase::FindDefinition(UtfStringView name) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const auto found = m_definitions.find(UtfString(name));
    if (found != m_definitions.end())
        return found->second.get();
    if (SharedPtr<GuiRootGroupDef> loaded = Load(name))
        return loaded.get();
    Log(("Unable to find gui definition by name: " + UtfString(name)).c_str(), kGuiDatabaseLocation);
    return nullptr;
}

GuiRootGroupDef* GuiDatabase::GetDefinition(UtfStringView name) {
    GuiRootGroupDef* definition = FindDefinition(name);
    if (!definition)
        Abort(("Error: Unable to find GUI resource: " + UtfString(name)).c_str(), kGuiDatabaseLocation);
    return definition;
}

SharedPtr<GuiRootGroupDef> GuiDatabase::Load(UtfStringView name) {
    if (!m_vfs || name.empty())
        return {};
    const UtfString path = UtfString(name) + ".gui";
    MemoryStream text;
    if (!m_vfs->ReadSync(path, text).Succeeded())
        return {};
    if (text.GetSize() > kGuiDatabaseMaxFileSize) {
        Log(("[ERROR] GUI file `" + path + "` is too large; not read").c_str(), kGuiDatabaseLocation);
        return {};
    }
    SharedPtr<GuiRootGroupDef> definition = ReadGuiDefinition(
        UtfStringView(reinterpret_cast<const char*>(text.GetData()), static_cast<std::size_t>(text.GetSize())), path);
    if (!definition)
        return {};
    if (definition->GetName() != UtfString(name)) {
        // Filed under the name asked for, so that the next lookup finds it without a read.
        Log(("[WARNING] GUI file `" + path + "` names itself `" + definition->GetName() + "`").c_str(),
            kGuiDatabaseLocation);
    }
    m_definitions.insert_or_assign(UtfString(name), definition);
    return definition;
}

} // namespace Vant
