#include "vuz/vant/script/LuaRegistry.h"

#include <mutex>

#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {
namespace {

// Constant-initialised: static registrations may append before anything else runs.
constinit StaticList g_staticLuaRegistrations;

} // namespace

struct LuaRegistry::Impl {
    struct Entry {
        TypeHash hash;
        LuaClassRegistrationFn registration;
    };
    Vector<Entry> classes;
    UnorderedMap<std::uint32_t, LuaConverterFn> converters;
    UnorderedMap<std::uint32_t, LuaValueConverterFn> valueConverters;
};

LuaRegistry::LuaRegistry() : m_impl(std::make_unique<Impl>()) {}

LuaRegistry::~LuaRegistry() = default;

LuaRegistry& LuaRegistry::GetInstance() {
    static LuaRegistry registry;
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    registry.TakeStaticRegistrations();
    return registry;
}

void LuaRegistry::TakeStaticRegistrations() {
    for (const StaticListNode* node = g_staticLuaRegistrations.TakeAll(); node; node = node->GetNext()) {
        const auto& registration = static_cast<const StaticLuaRegistration&>(*node);
        AddClassRegistration(registration.m_hash, registration.m_registration);
        if (registration.m_converter)
            SetConverter(registration.m_hash, registration.m_converter);
        if (registration.m_valueConverter)
            SetValueConverter(registration.m_hash, registration.m_valueConverter);
    }
}

void LuaRegistry::AddClassRegistration(TypeHash hash, LuaClassRegistrationFn registration) {
    m_impl->classes.push_back(Impl::Entry{hash, registration});
}

void LuaRegistry::SetConverter(TypeHash hash, LuaConverterFn converter) {
    m_impl->converters[ToUint(hash)] = converter;
}

LuaConverterFn LuaRegistry::GetConverter(TypeHash hash) const {
    auto found = m_impl->converters.find(ToUint(hash));
    return found == m_impl->converters.end() ? nullptr : found->second;
}

void LuaRegistry::SetValueConverter(TypeHash hash, LuaValueConverterFn converter) {
    m_impl->valueConverters[ToUint(hash)] = converter;
}

LuaValueConverterFn LuaRegistry::GetValueConverter(TypeHash hash) const {
    auto found = m_impl->valueConverters.find(ToUint(hash));
    return found == m_impl->valueConverters.end() ? nullptr : found->second;
}

std::size_t LuaRegistry::GetClassRegistrationCount() const { return m_impl->classes.size(); }

void LuaRegistry::RegisterAll(lua_State* state, const TypeRegistry& types) {
    Vector<Impl::Entry> taken = std::move(m_impl->classes);
    Vector<Impl::Entry>& ordered = m_impl->classes;
    ordered.clear();
    ordered.reserve(taken.size());
    for (const Impl::Entry& entry : taken) {
        const Type* type = types.FindType(entry.hash);
        auto at = ordered.end();
        if (type) {
            // Just before the first class placed so far that is this one or derives from it.
            for (auto it = ordered.begin(); it != ordered.end(); ++it) {
                const Type* placed = types.FindType(it->hash);
                if (placed && placed->IsDerivedFrom(entry.hash)) {
                    at = it;
                    break;
                }
            }
        }
        ordered.insert(at, entry);
    }
    for (const Impl::Entry& entry : ordered)
        entry.registration(state);
}

StaticLuaRegistration::StaticLuaRegistration(TypeHash hash, LuaClassRegistrationFn registration,
                                             LuaConverterFn converter, LuaValueConverterFn valueConverter) noexcept
    : m_hash(hash), m_registration(registration), m_converter(converter), m_valueConverter(valueConverter) {
    g_staticLuaRegistrations.Append(*this);
}

} // namespace Vant
