#pragma once

// A stream-ordered archive for tests: values as a list of text tokens in the order the customizer
// hands them over, names ignored, counts and types kept as tokens of their own. It stands for the
// binary archive: what round-trips through it needs no names.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/ReflectionOrderedSerializerCustomizer.h"
#include "vuz/vant/serialization/SerializationArchive.h"
#include "vuz/vant/serialization/Serializer.h"
#include "vuz/vant/serialization/ValueText.h"

namespace SerializerWorld {

class TokenArchive final : public Vant::SerializationArchive {
public:
    TokenArchive(std::deque<std::string>& tokens, bool reading) : SerializationArchive(reading), m_tokens(tokens) {}

    bool BeginScope(const char*) override { return true; }
    void EndScope(const char*) override {}
    void AbandonScope() override {}
    bool BeginElement(const Vant::Type*& elementType, bool typed, Vant::TypeRegistry& registry) override {
        if (!typed)
            return true;
        if (!IsReading()) {
            Put("type", elementType->GetName());
            return true;
        }
        elementType = registry.FindTypeByName(Take("type").c_str());
        if (!elementType)
            throw Vant::SerializeException("unknown type");
        return true;
    }
    void EndElement() override {}
    std::uint32_t SerializeElementCount(std::uint32_t count) override {
        if (!IsReading()) {
            Put("count", std::to_string(count));
            return count;
        }
        return static_cast<std::uint32_t>(std::stoul(Take("count")));
    }
    void SerializePrimitive(const Vant::Type& type, void* value) override {
        if (!IsReading()) {
            Vant::UtfString text;
            Vant::ToString(text, type, value);
            Put("value", std::string(text.data(), text.size()));
            return;
        }
        if (!Vant::FromString(value, type, Take("value").c_str()))
            throw Vant::SerializeException("bad value");
    }
    void SerializeBytes(std::uint64_t size, void* bytes) override { Bytes("bytes", size, bytes); }
    void SerializeBinary(const char*, std::uint64_t size, void* bytes) override { Bytes("block", size, bytes); }
    const Vant::Type* SerializePointerType(const Vant::Type& declared, const Vant::Type* stored, bool) override {
        if (!IsReading()) {
            Put("pointer", stored ? stored->GetName() : "null");
            return stored;
        }
        const std::string name = Take("pointer");
        if (name == "null")
            return nullptr;
        return declared.GetRegistry()->FindTypeByName(name.c_str());
    }
    const Vant::Type* GetStoredType(Vant::TypeRegistry&) override { return nullptr; }
    const char* PeekChildKey() override { return nullptr; }

private:
    void Put(const char* kind, const std::string& text) { m_tokens.push_back(std::string(kind) + " " + text); }

    std::string Take(const char* kind) {
        if (m_tokens.empty())
            throw Vant::SerializeException("end of tokens");
        std::string token = m_tokens.front();
        m_tokens.pop_front();
        const std::size_t length = std::strlen(kind);
        if (token.compare(0, length, kind) != 0 || token.size() < length + 1)
            throw Vant::SerializeException(("expected " + std::string(kind) + ", found " + token).c_str());
        return token.substr(length + 1);
    }

    void Bytes(const char* kind, std::uint64_t size, void* bytes) {
        unsigned char* data = static_cast<unsigned char*>(bytes);
        if (!IsReading()) {
            std::string hex;
            char pair[3];
            for (std::uint64_t i = 0; i < size; ++i) {
                std::snprintf(pair, sizeof pair, "%02X", data[i]);
                hex += pair;
            }
            Put(kind, hex);
            return;
        }
        const std::string hex = Take(kind);
        if (hex.size() != size * 2)
            throw Vant::SerializeException("block size");
        for (std::uint64_t i = 0; i < size; ++i)
            data[i] = static_cast<unsigned char>(std::stoul(hex.substr(i * 2, 2), nullptr, 16));
    }

    std::deque<std::string>& m_tokens;
};

class TokenSerializer final : public Vant::Serializer {
public:
    TokenSerializer(std::deque<std::string>& tokens, std::uint32_t direction, Vant::TypeRegistry& registry)
        : Serializer(direction, m_archive, m_customizer, &registry), m_archive(tokens, direction == kReading) {}

    Vant::TypeHash GetTypeHash() const override { return Vant::MakeTypeHash("TokenSerializer"); }

private:
    Vant::ReflectionOrderedSerializerCustomizer m_customizer;
    TokenArchive m_archive;
};

} // namespace SerializerWorld
