#pragma once

#include <cstdint>
#include <typeinfo>

#include "vuz/vant/reflection/Attribute.h"
#include "vuz/vant/reflection/Field.h"

namespace Vant {

// Where an editor lists the field among its siblings, smallest first.
class DisplayOrderAttribute : public Attribute {
public:
    explicit DisplayOrderAttribute(std::int32_t order);
    ~DisplayOrderAttribute() override;

    std::int32_t GetOrder() const { return m_order; }

private:
    std::int32_t m_order;
};

// A number tools give a meaning of their own (the kind of value the field holds).
class SemanticAttribute : public Attribute {
public:
    explicit SemanticAttribute(std::int32_t value);
    ~SemanticAttribute() override;

    std::int32_t GetValue() const { return m_value; }

private:
    std::int32_t m_value;
};

// Editors do not show the field; reading and writing are unchanged.
class HiddenFieldAttribute : public Attribute {
public:
    HiddenFieldAttribute();
    ~HiddenFieldAttribute() override;
};

// The field's first attribute of exactly class A (a derived class does not count), or null.
template <class A> const A* FindFieldAttribute(const Field& field) {
    for (const Attribute* attribute : field.GetAttributes())
        if (attribute && typeid(*attribute) == typeid(A))
            return static_cast<const A*>(attribute);
    return nullptr;
}

} // namespace Vant
