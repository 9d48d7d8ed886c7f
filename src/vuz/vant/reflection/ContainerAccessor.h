#pragma once

#include <cstdint>

#include "vuz/vant/reflection/Field.h"

namespace Vant {

class Type;

// Called once per element type an accessor offers; the result is handed back to the caller.
struct ElementTypeVisitor {
    bool (*function)(void* context, Type* type);
    void* context;
};

// Reflection interface over a container value; one per container type, owned by its record.
// Writers call GetSize, then GetElement for 0 .. size - 1. Readers call Clear, then per element
// AppendNew, fill the slot through the element type, and Insert the same slot.
class ContainerAccessor {
public:
    ContainerAccessor(Type* elementType, PointerKind holdingKind, bool elementFlag)
        : m_elementType(elementType), m_holdingKind(holdingKind), m_elementFlag(elementFlag) {}
    ContainerAccessor(const ContainerAccessor&) = delete;
    ContainerAccessor& operator=(const ContainerAccessor&) = delete;
    virtual ~ContainerAccessor();

    virtual std::uint64_t GetSize(void* container) = 0;
    virtual void* GetElement(void* container, std::int32_t index) = 0;
    // Completes an element made by AppendNew.
    virtual void Insert(void* container, void* element, const Type* elementType) = 0;
    virtual void* AppendNew(void* container, const Type* elementType) = 0;
    // An index equal to the size does nothing.
    virtual void Erase(void* container, std::int32_t index) = 0;
    virtual void Clear(void* container) = 0;
    // Neither reads the container (it may be null).
    virtual Type* GetElementType(const void* container);
    virtual PointerKind GetHoldingKind(const void* container);
    virtual bool ForEachElementType(ElementTypeVisitor visitor);
    virtual bool IsHashMap() const;
    virtual bool IsVariant() const;
    virtual std::uint16_t GetVersion() const;

    bool GetElementFlag() const { return m_elementFlag; }

protected:
    // Thrown by GetElement for an index outside 0 .. size - 1.
    [[noreturn]] static void ThrowIndexOutOfRange(const char* text);

private:
    Type* m_elementType;
    PointerKind m_holdingKind;
    bool m_elementFlag;
};

} // namespace Vant
