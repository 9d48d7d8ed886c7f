#include "vuz/vant/reflection/TypeRegistrar.h"

#include <algorithm>

#include "vuz/vant/base/SingletonFactory.h"

namespace Vant {
namespace {

auto LowerBound(std::vector<TypeRegistrar::Entry, StlAllocatorProxy<TypeRegistrar::Entry>>& entries, TypeHash hash) {
    return std::lower_bound(
        entries.begin(), entries.end(), ToUint(hash),
        [](const TypeRegistrar::Entry& entry, std::uint32_t key) { return ToUint(entry.hash) < key; });
}

constinit StaticList g_pendingTypes;

} // namespace

StaticTypeRegistration::StaticTypeRegistration(TypeHash hash, RegisterTypeFn function) noexcept
    : m_hash(hash), m_function(function) {
    g_pendingTypes.Append(*this);
}

TypeRegistrar* TypeRegistrar::GetInstance() {
    static TypeRegistrar* const instance = GetSingletonRegistry()->GetOrCreate<TypeRegistrar>();
    instance->TakeStaticRegistrations();
    return instance;
}

void TypeRegistrar::TakeStaticRegistrations() {
    for (const StaticListNode* node = g_pendingTypes.TakeAll(); node; node = node->GetNext()) {
        const auto& registration = static_cast<const StaticTypeRegistration&>(*node);
        Add(registration.m_hash, registration.m_function);
    }
}

RegisterTypeFn& TypeRegistrar::Slot(TypeHash hash) {
    auto at = LowerBound(m_entries, hash);
    if (at == m_entries.end() || at->hash != hash)
        at = m_entries.insert(at, Entry{hash, nullptr});
    return at->function;
}

bool TypeRegistrar::Add(TypeHash hash, RegisterTypeFn function) {
    auto at = LowerBound(m_entries, hash);
    if (at != m_entries.end() && at->hash == hash)
        return true;
    m_entries.insert(at, Entry{hash, function});
    return false;
}

void TypeRegistrar::RunAll(TypeRegistry& registry) {
    if (m_done)
        return;
    m_done = true;
    // A copy: a registration that queues another type would move the table under the walk. What
    // is queued now stays queued and is never run.
    std::vector<Entry, StlAllocatorProxy<Entry>> entries(m_entries);
    for (const Entry& entry : entries)
        if (entry.function)
            entry.function(registry);
}

void TypeRegistrar::AddLuaBinding(TypeHash hash, LuaBindingFn function) { m_luaBindings.push_back({hash, function}); }

} // namespace Vant
