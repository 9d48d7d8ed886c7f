#include <gtest/gtest.h>

#include "vuz/vant/reflection/FieldAttributes.h"

namespace FieldAttributesTest {

// Another tool's order: a class of its own, so not a display order.
class TabOrderAttribute : public Vant::DisplayOrderAttribute {
public:
    TabOrderAttribute() : Vant::DisplayOrderAttribute(7) {}
};

// Attributes outlive fields on purpose; a test's own field gives its back.
struct OwnedField {
    Vant::Field field{"value", nullptr, 0, Vant::PointerKind::None};
    ~OwnedField() {
        for (Vant::Attribute* attribute : field.GetAttributes())
            delete attribute;
    }
};

TEST(FieldAttributes, AreFoundByTheirExactClassInTheOrderAdded) {
    OwnedField owned;
    Vant::Field& field = owned.field;
    EXPECT_EQ(Vant::FindFieldAttribute<Vant::DisplayOrderAttribute>(field), nullptr);

    field.AddAttribute(new TabOrderAttribute())
        .AddSemanticAttribute(5)
        .AddDisplayOrderAttribute(2)
        .AddDisplayOrderAttribute(9)
        .AddHiddenFieldAttribute();
    ASSERT_EQ(field.GetAttributes().size(), 5u);

    const auto* order = Vant::FindFieldAttribute<Vant::DisplayOrderAttribute>(field);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->GetOrder(), 2) << "a derived class is not taken, and the first match wins";
    ASSERT_NE(Vant::FindFieldAttribute<TabOrderAttribute>(field), nullptr);
    EXPECT_EQ(Vant::FindFieldAttribute<TabOrderAttribute>(field)->GetOrder(), 7);
    ASSERT_NE(Vant::FindFieldAttribute<Vant::SemanticAttribute>(field), nullptr);
    EXPECT_EQ(Vant::FindFieldAttribute<Vant::SemanticAttribute>(field)->GetValue(), 5);
    EXPECT_NE(Vant::FindFieldAttribute<Vant::HiddenFieldAttribute>(field), nullptr);

    // Copies of a field share the attributes rather than owning new ones.
    const Vant::Field copy = field;
    EXPECT_EQ(Vant::FindFieldAttribute<Vant::SemanticAttribute>(copy),
              Vant::FindFieldAttribute<Vant::SemanticAttribute>(field));
}

} // namespace FieldAttributesTest
