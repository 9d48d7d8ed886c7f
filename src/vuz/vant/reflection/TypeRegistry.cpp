#include "vuz/vant/reflection/TypeRegistry.h"

#include <mutex>
#include <new>
#include <shared_mutex>
#include <unordered_map>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Vant {

struct TypeRegistry::Impl {
    struct Hasher {
        std::size_t operator()(std::uint32_t key) const noexcept { return key; }
    };
    using Map = std::unordered_map<std::uint32_t, Type*, Hasher, std::equal_to<std::uint32_t>,
                                   StlAllocatorProxy<std::pair<const std::uint32_t, Type*>>>;
    Map types;
    // Lookups run on several threads at once (application states, workers): readers share the
    // lock, a first registration takes it alone and the entry filed first wins.
    mutable std::shared_mutex lock;
    // Find-or-build runs whole under this one, so a type is built once and its flags are written
    // by one thread. Recursive: a builder asks for the types of its fields.
    std::recursive_mutex building;
};

namespace {

void DeleteRecord(Type* record) {
    record->~Type();
    GetAllocatorCore()->Free(record);
}

} // namespace

TypeRegistry::TypeRegistry() {
    AllocatorCore* core = GetAllocatorCore();
    void* memory = core->Allocate(sizeof(Impl));
    if (!memory)
        throw std::bad_alloc();
    m_impl = new (memory) Impl();
    m_impl->types.max_load_factor(1.0f);
    try {
        GetType<char>();
        GetType<unsigned char>();
        GetType<short>();
        GetType<unsigned short>();
        GetType<int>();
        GetType<unsigned int>();
        GetType<float>();
        GetType<double>();
        GetType<bool>();
        GetType<wchar_t>();
        GetType<std::uint64_t>();
        GetType<signed char>();
        GetType<std::int64_t>();
    } catch (...) {
        this->~TypeRegistry();
        throw;
    }
}

TypeRegistry::~TypeRegistry() {
    if (!m_impl)
        return;
    // Enumeration values are destroyed through their underlying records: release them while every
    // record still exists.
    for (auto& entry : m_impl->types)
        entry.second->GetEnumInfo().Clear();
    for (auto& entry : m_impl->types)
        DeleteRecord(entry.second);
    m_impl->~Impl();
    GetAllocatorCore()->Free(m_impl);
    m_impl = nullptr;
}

TypeRegistry* TypeRegistry::GetInstance() {
    static TypeRegistry* const instance = GetSingletonRegistry()->GetOrCreate<TypeRegistry>();
    return instance;
}

Type* TypeRegistry::FindType(TypeHash hash) const {
    std::shared_lock<std::shared_mutex> reading(m_impl->lock);
    auto found = m_impl->types.find(ToUint(hash));
    return found == m_impl->types.end() ? nullptr : found->second;
}

Type* TypeRegistry::FindTypeByName(const char* name) const { return FindType(MakeTypeHash(name)); }

Type* TypeRegistry::GetOrRegister(Type& built) {
    std::lock_guard<std::recursive_mutex> building(m_impl->building);
    Type* filed = FindType(built.GetHash());
    if (!filed) {
        AllocatorCore* core = GetAllocatorCore();
        void* memory = core->Allocate(sizeof(Type));
        if (!memory)
            throw std::bad_alloc();
        Type* record = new (memory) Type(std::move(built));
        bool inserted = false;
        try {
            std::unique_lock<std::shared_mutex> writing(m_impl->lock);
            auto entry = m_impl->types.emplace(ToUint(record->GetHash()), record);
            filed = entry.first->second;
            inserted = entry.second;
        } catch (...) {
            DeleteRecord(record);
            throw;
        }
        // Another thread filed the hash between the probe and the insertion: its record stays.
        if (!inserted)
            DeleteRecord(record);
    }
    RefreshTypeFlags(*filed);
    return filed;
}

Type* TypeRegistry::GetOrBuild(const TypeDescription& description, TypeExtendFn extend) {
    if (Type* found = FindType(description.hash)) {
        if (found->HasFlags(TypeFlags::HasFields) || found->GetFields().empty())
            return found;
        std::lock_guard<std::recursive_mutex> building(m_impl->building);
        RefreshTypeFlags(*found);
        return found;
    }
    std::lock_guard<std::recursive_mutex> building(m_impl->building);
    if (Type* found = FindType(description.hash)) {
        RefreshTypeFlags(*found);
        return found;
    }
    Type built(*this, description);
    if (extend)
        extend(built, *this);
    return GetOrRegister(built);
}

void TypeRegistry::RefreshTypeFlags(Type& type) {
    // Written once: later lookups on other threads only read the flag word.
    if (!type.HasFlags(TypeFlags::HasFields) && !type.GetFields().empty())
        type.AddFlags(TypeFlags::HasFields);
}

std::size_t TypeRegistry::GetTypeCount() const {
    std::shared_lock<std::shared_mutex> reading(m_impl->lock);
    return m_impl->types.size();
}

} // namespace Vant
