#pragma once

#include "vuz/vant/serialization/SerializationArchive.h"

namespace Vant {

class PTree;
class SeekableStream;

// The archive of the text form: a key/value tree. An entry is a child named by the field name; an
// object's fields are its children, a value is the entry's value text (ValueText forms, bytes in
// Base64), a container holds one child per element named by the element's type (the alternative's
// type for a variant). A pointer's entry has the object's type name as its value when it differs
// from the declared type, and holds "is_ptr_null" 1 when the pointer is null.
//
// Reading consumes: every entry read is removed from the tree, so entries of one name are read in
// order. Keys nobody asks for are ignored; an entry that is not there leaves its value as it was.
class TextSerializationArchive final : public SerializationArchive {
public:
    // Over a tree node, which reading consumes and writing appends to; the node must outlive the
    // archive.
    TextSerializationArchive(PTree& root, bool reading);
    // Over a stream, which must outlive the archive. Reading parses the text one top-level block at
    // a time, as far as the entries asked for need, so the stream stands behind the last block read.
    // Writing writes each top-level entry when it is finished.
    TextSerializationArchive(SeekableStream& stream, bool reading);
    // Writes what is left of the top level (logged when that fails).
    ~TextSerializationArchive() override;

    bool BeginScope(const char* name) override;
    void EndScope(const char* name) override;
    void AbandonScope() override;
    bool BeginElement(const Type*& elementType, bool typed, TypeRegistry& registry) override;
    void EndElement() override;
    std::uint32_t SerializeElementCount(std::uint32_t count) override;
    void SerializePrimitive(const Type& type, void* value) override;
    void SerializeBytes(std::uint64_t size, void* bytes) override;
    void SerializeBinary(const char* name, std::uint64_t size, void* bytes) override;
    std::int64_t GetBinarySize(const char* name, std::uint32_t count) override;
    const Type* SerializePointerType(const Type& declared, const Type* stored, bool polymorphic) override;
    const Type* GetStoredType(TypeRegistry& registry) override;
    const char* PeekChildKey() override;

private:
    struct Impl;
    static Impl* MakeImpl(PTree* root, SeekableStream* stream, bool reading);

    Impl* m_impl;
};

} // namespace Vant
