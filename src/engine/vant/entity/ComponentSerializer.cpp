#include "engine/vant/entity/ComponentSerializer.h"

#include <algorithm>
#include <string>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/reflection/TypeUtils.h"

namespace Vant {

namespace {

constexpr const char* kSerializerReflectionLocation = "engine/vant/entity/ComponentSerializer:235";
constexpr const char* kSerializerLayoutLocation = "engine/vant/entity/ComponentSerializer:305";
constexpr const char* kSerializerStorageLocation = "engine/vant/entity/ComponentSerializer";

bool SerializerHashBefore(const ComponentSerializer::HashEntry& element, TypeHash key) { return element.first < key; }

} // namespace

ComponentSerializer::ComponentSerializer() = default;

ComponentSerializer::~ComponentSerializer() {
    m_byHash.clear();
    m_entries.clear();
}

ComponentSerializer::Entry& ComponentSerializer::GetOrAddEntry(TypeHash typeHash) {
    auto it = std::lower_bound(m_byHash.begin(), m_byHash.end(), typeHash, &SerializerHashBefore);
    if (it == m_byHash.end() || it->first != typeHash)
        it = m_byHash.insert(it, HashEntry(typeHash, Entry()));
    return it->second;
}

void ComponentSerializer::ResizeEntries(std::size_t count) { m_entries.resize(count); }

const ComponentSerializer::Entry& ComponentSerializer::EntryAt(std::int32_t componentId) const {
    static const Entry kNone;
    if (componentId < 0 || static_cast<std::size_t>(componentId) >= m_entries.size())
        return kNone;
    return m_entries[static_cast<std::size_t>(componentId)];
}

const ComponentSerializer::HashEntry* ComponentSerializer::FindByHash(TypeHash typeHash) const {
    const auto it = std::lower_bound(m_byHash.begin(), m_byHash.end(), typeHash, &SerializerHashBefore);
    return it != m_byHash.end() && it->first == typeHash ? &*it : nullptr;
}

bool ComponentSerializer::Pack(std::int32_t componentId, Entity entity, World& world,
                               EntityTemplate& entityTemplate) const {
    if (const TemplateFn& pack = EntryAt(componentId).pack)
        pack(entity, world, entityTemplate);
    return false;
}

bool ComponentSerializer::Unpack(std::int32_t componentId, Entity entity, World& world,
                                 EntityTemplate& entityTemplate) const {
    const TemplateFn& unpack = EntryAt(componentId).unpack;
    if (!unpack)
        return false;
    unpack(entity, world, entityTemplate);
    return true;
}

bool ComponentSerializer::RegisterAllInStore(EcsBase& store) const {
    for (const Entry& entry : m_entries)
        if (entry.componentId >= 0 && entry.registerInStore)
            entry.registerInStore(store);
    return true;
}

std::int32_t ComponentSerializer::GetComponentId(TypeHash typeHash) const {
    const HashEntry* found = FindByHash(typeHash);
    return found ? found->second.componentId : -1;
}

bool ComponentSerializer::IsAddedByWorld(TypeHash typeHash) const {
    const HashEntry* found = FindByHash(typeHash);
    return found && found->second.addedByWorld;
}

TypeHash ComponentSerializer::GetEntryTypeHash(std::int32_t componentId) const { return EntryAt(componentId).typeHash; }

void ComponentSerializer::StoreEntry(const Entry& entry, TypeHash componentHash) {
    if (entry.componentId < 0)
        return;
    const auto index = static_cast<std::size_t>(entry.componentId);
    if (index >= m_entries.size())
        ResizeEntries(index + 1);
    m_entries[index] = entry;
    GetOrAddEntry(entry.typeHash) = entry;
    GetOrAddEntry(componentHash) = entry;
}

void ComponentSerializer::CheckStoredLayout(TypeHash storedHash) {
    const Type* type = TypeRegistry::GetInstance()->FindType(storedHash);
    if (!type || TypeUtils::ValidateLayout(*type, false) || !IsLoggingEnabled())
        return;
    const std::string message = std::string(" Component ") + type->GetName() + " is not fully serializable.";
    Log(message.c_str(), kSerializerLayoutLocation);
}

void ComponentSerializer::ReportMissingStorage(std::int32_t componentId, const char* typeName) {
    if (componentId >= 0 && static_cast<std::uint32_t>(componentId) < ComponentMask::kBitCount) {
        const auto bit = static_cast<std::uint32_t>(componentId);
        if (m_reportedMissingStorage.Test(bit))
            return;
        m_reportedMissingStorage.Set(bit);
    }
    if (!IsLoggingEnabled())
        return;
    const std::string message = std::string("ERROR: component ") + (typeName ? typeName : "?") + " (id " +
                                std::to_string(componentId) +
                                ") has no manager in this world; register it first. Nothing was added.";
    Log(message.c_str(), kSerializerStorageLocation);
}

void ComponentSerializer::ReportMissingReflection() {
    if (IsLoggingEnabled())
        Log("ERROR: Trying to register component without reflection, Pack is unavailable!",
            kSerializerReflectionLocation);
}

} // namespace Vant
