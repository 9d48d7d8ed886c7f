#include "vuz/vant/serialization/Serializer.h"

#include <exception>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/SerializerHooks.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/ByteVectorSerializer.h"
#include "vuz/vant/serialization/HashIdStringSerializer.h"
#include "vuz/vant/serialization/SerializationArchive.h"
#include "vuz/vant/serialization/SerializerCustomizer.h"
#include "vuz/vant/serialization/ValueText.h"

namespace Vant {
namespace {

constexpr const char* kLogLocation = "vuz/vant/serialization/Serializer:87";

// The entry points that records built by reflection serialize themselves through (plain pairs,
// hashed names, byte vectors).
bool SerializeNamedValue(Serializer& serializer, const char* name, void* value, const Type& type) {
    return serializer.SerializeNamed(type, value, name);
}

bool LendEntryPoints() {
    SerializerHooks& hooks = GetSerializerHooks();
    hooks.serializeNamed = &SerializeNamedValue;
    hooks.hashIdString = &SerializeHashIdString;
    hooks.byteVector = &SerializeByteVector;
    return true;
}

const bool g_entryPointsLent = LendEntryPoints();

class DepthGuard {
public:
    explicit DepthGuard(std::int32_t& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    std::int32_t& m_depth;
};

} // namespace

Serializer::Serializer(std::uint32_t direction, SerializationArchive& archive, SerializerCustomizer& customizer,
                       TypeRegistry* registry)
    : m_archive(&archive), m_customizer(&customizer), m_registry(registry ? registry : TypeRegistry::GetInstance()),
      m_direction(direction) {
    (void)g_entryPointsLent;
}

bool Serializer::IsBinary() const { return GetTypeHash() == MakeTypeHash("BinarySerializer"); }

Serializer::~Serializer() = default;

Serializer::ValueKind Serializer::ClassifyType(const Type& type) {
    if (IsPrimitiveType(type))
        return ValueKind::Primitive;
    // Before the accessor: the byte vector is a container with a serializer of its own.
    if (type.GetCustomSerializer())
        return ValueKind::Custom;
    if (type.GetAccessor())
        return ValueKind::Container;
    if (type.HasTraits(TraitBits::Enumeration) && GetEnumUnderlyingType(type))
        return ValueKind::Enum;
    if (!type.IsComposite())
        return ValueKind::Raw;
    return ValueKind::Object;
}

bool Serializer::SerializeCaught(const Type& type, void* object, const char* name) {
    try {
        DepthGuard guard(m_depth);
        return m_customizer->SerializeValue(*this, type, name, object, PointerKind::None, 0);
    } catch (const SerializeException& exception) {
        return OnCaught(exception);
    }
}

bool Serializer::OnCaught(const SerializeException& exception) {
    if (IsLoggingEnabled()) {
        Log(exception.what(), kLogLocation);
        const UtfString depth = UtfString::Format("Depth %d", m_depth + 1);
        Log(depth.c_str(), kLogLocation);
    }
    // Only the outermost call turns the failure into its result.
    if (m_depth > 0)
        throw;
    return false;
}

bool Serializer::Serialize(const Type& type, void* object) { return SerializeCaught(type, object, type.GetName()); }

bool Serializer::SerializeNamed(const Type& type, void* object, const char* name) {
    return SerializeCaught(type, object, name);
}

bool Serializer::SerializeFloatValue(float& value) { return Serialize<float>("float", value); }

bool Serializer::SerializeValue(const Type& type, const char* name, void* value, PointerKind holder,
                                std::uint32_t options) {
    DepthGuard guard(m_depth);
    return m_customizer->SerializeValue(*this, type, name, value, holder, options);
}

bool Serializer::BeginScope(const char* name) { return m_archive->BeginScope(name); }

void Serializer::EndScope(const char* name) { m_archive->EndScope(name); }

bool Serializer::SkipValue(const char* name) {
    if (!IsReading())
        return false;
    try {
        DepthGuard guard(m_depth);
        return m_customizer->SkipValue(*this, name);
    } catch (const SerializeException& exception) {
        return OnCaught(exception);
    }
}

#define VANT_SERIALIZE_NAMED(T)                                                                                        \
    template <> bool Serializer::Serialize<T>(const char* name, T& value) {                                            \
        return SerializeCaught(*m_registry->GetType<T>(), &value, name);                                               \
    }

VANT_SERIALIZE_NAMED(bool)
VANT_SERIALIZE_NAMED(char)
VANT_SERIALIZE_NAMED(signed char)
VANT_SERIALIZE_NAMED(unsigned char)
VANT_SERIALIZE_NAMED(short)
VANT_SERIALIZE_NAMED(unsigned short)
VANT_SERIALIZE_NAMED(int)
VANT_SERIALIZE_NAMED(unsigned int)
VANT_SERIALIZE_NAMED(long)
VANT_SERIALIZE_NAMED(unsigned long)
VANT_SERIALIZE_NAMED(float)
VANT_SERIALIZE_NAMED(double)
VANT_SERIALIZE_NAMED(UtfString)
VANT_SERIALIZE_NAMED(TypeHash)

#undef VANT_SERIALIZE_NAMED

} // namespace Vant
