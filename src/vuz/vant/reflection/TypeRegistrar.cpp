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

// Constant-initialised: static registrations may run before anything else of this file.
StaticTypeRegistration* g_pendingHead = nullptr;
StaticTypeRegistration* g_pendingTail = nullptr;

} // namespace

StaticTypeRegistration::StaticTypeRegistration(TypeHash hash, RegisterTypeFn function) noexcept
    : m_hash(hash), m_function(function) {
    if (g_pendingTail)
        g_pendingTail->m_next = this;
    else
        g_pendingHead = this;
    g_pendingTail = this;
}

TypeRegistrar* TypeRegistrar::GetInstance() {
    static TypeRegistrar* const instance = GetSingletonRegistry()->GetOrCreate<TypeRegistrar>();
    instance->TakeStaticRegistrations();
    return instance;
}

void TypeRegistrar::TakeStaticRegistrations() {
    while (g_pendingHead) {
        StaticTypeRegistration* next = g_pendingHead->m_next;
        Add(g_pendingHead->m_hash, g_pendingHead->m_function);
        g_pendingHead->m_next = nullptr;
        g_pendingHead = next;
    }
    g_pendingTail = nullptr;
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
