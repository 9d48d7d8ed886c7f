#pragma once

#include <cstdint>

#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

class SerializationArchive;
class SerializeException;
class SerializerCustomizer;
class Type;
class TypeRegistry;
class UtfString;

// Reads or writes reflected values through an archive, in one direction for its whole life. The
// customizer walks a value by its type record and hands the pieces to the archive; the serializer
// keeps the direction and the nesting depth.
//
// Failures raise SerializeException. The entry points that name a whole value (Serialize,
// SerializeNamed, Serialize<T>) catch it: they log it, pass it on while nested inside another such
// call, and return false at the outermost level. SerializeValue lets it pass.
class Serializer {
public:
    static constexpr std::uint32_t kWriting = 0;
    static constexpr std::uint32_t kReading = 1;

    // Option bits of SerializeValue: the field's Inline flag (the value lives in the enclosing entry
    // itself) and its SerializerOption flag.
    static constexpr std::uint32_t kOptionInline = 0x1;
    static constexpr std::uint32_t kOptionSerializerOption = 0x100;

    // How a type's values are serialized.
    enum class ValueKind : std::uint8_t {
        Primitive, // numbers, bool, char and the string types, by type hash
        Custom,    // the type's own serializer
        Container, // through the type's accessor
        Enum,      // as its underlying integer
        Raw,       // a plain value without fields: its bytes
        Object,    // field by field
    };

    Serializer(const Serializer&) = delete;
    Serializer& operator=(const Serializer&) = delete;
    virtual ~Serializer();

    // The hash of the concrete serializer's name ("TextSerializer", ...).
    virtual TypeHash GetTypeHash() const = 0;
    // Binary archives keep values as numbers where text archives write names.
    bool IsBinary() const;

    std::uint32_t GetDirection() const { return m_direction; }
    bool IsReading() const { return m_direction == kReading; }
    bool IsLoading() const { return IsReading(); }
    // Above 0 while a value is being serialized.
    std::int32_t GetDepth() const { return m_depth; }
    // The version of the archive's format; 0 where the format has none.
    std::uint32_t GetVersion() const { return m_version; }

    SerializationArchive& GetArchive() const { return *m_archive; }
    SerializerCustomizer& GetCustomizer() const { return *m_customizer; }
    // The registry that Serialize<T> takes its records from.
    TypeRegistry& GetRegistry() const { return *m_registry; }

    // The whole object under the type's name. False when a failure was caught at the outermost
    // level, or when reading finds no entry of that name (the object is left as it was).
    bool Serialize(const Type& type, void* object);
    // The same under another name.
    bool SerializeNamed(const Type& type, void* object, const char* name);
    // One named value of T, registering T's record on first use. Instantiated in Serializer.cpp for
    // the primitives, the engine string and vectors of strings; include SerializerTemplates.h for
    // any other T.
    template <class T> bool Serialize(const char* name, T& value);
    // The whole object under its type's name, registering T's record on first use; false for a null
    // object. Include SerializerTemplates.h where it is used.
    template <class T> bool Serialize(T* object);
    // A float under the name "float".
    bool SerializeFloatValue(float& value);

    // One named value, without catching: `holder` says how `value` holds the object (in place or
    // through a pointer), `options` are the kOption bits. False when reading finds no such entry.
    bool SerializeValue(const Type& type, const char* name, void* value, PointerKind holder = PointerKind::None,
                        std::uint32_t options = 0);

    // Enters the named entry: always true when writing; when reading, false when there is no such
    // entry (then do not call EndScope). Leaving an entry that was read consumes it.
    bool BeginScope(const char* name);
    void EndScope(const char* name);
    // Reads past the named entry, whose type the caller does not know: into a throwaway value
    // where the archive stores the entry's type, else by dropping the entry. False when there is no
    // such entry, or when a failure was caught as in Serialize. Writing does nothing.
    bool SkipValue(const char* name);

    static ValueKind ClassifyType(const Type& type);

protected:
    // Neither archive nor customizer is owned. A null registry means the process registry.
    Serializer(std::uint32_t direction, SerializationArchive& archive, SerializerCustomizer& customizer,
               TypeRegistry* registry);

    void SetVersion(std::uint32_t version) { m_version = version; }

private:
    // The catching step of the named entry points.
    bool SerializeCaught(const Type& type, void* object, const char* name);
    // Inside a handler: logs the failure, passes it on while nested, else returns false.
    bool OnCaught(const SerializeException& exception);

    SerializationArchive* m_archive;
    SerializerCustomizer* m_customizer;
    TypeRegistry* m_registry;
    std::uint32_t m_direction;
    std::uint32_t m_version = 0;
    std::int32_t m_depth = 0;
};

template <> bool Serializer::Serialize<bool>(const char*, bool&);
template <> bool Serializer::Serialize<char>(const char*, char&);
template <> bool Serializer::Serialize<signed char>(const char*, signed char&);
template <> bool Serializer::Serialize<unsigned char>(const char*, unsigned char&);
template <> bool Serializer::Serialize<short>(const char*, short&);
template <> bool Serializer::Serialize<unsigned short>(const char*, unsigned short&);
template <> bool Serializer::Serialize<int>(const char*, int&);
template <> bool Serializer::Serialize<unsigned int>(const char*, unsigned int&);
template <> bool Serializer::Serialize<long>(const char*, long&);
template <> bool Serializer::Serialize<unsigned long>(const char*, unsigned long&);
template <> bool Serializer::Serialize<float>(const char*, float&);
template <> bool Serializer::Serialize<double>(const char*, double&);
template <> bool Serializer::Serialize<UtfString>(const char*, UtfString&);
template <> bool Serializer::Serialize<TypeHash>(const char*, TypeHash&);

} // namespace Vant
