#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <boost/optional/bad_optional_access.hpp>

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Optional.h"
#include "vuz/vant/compat/Variant.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/StringTypes.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Game {

struct Beacon {
    int channel = 4;
    Vant::UtfString label{"unnamed beacon with a label past any inline buffer"};

    bool operator==(const Beacon& other) const { return channel == other.channel && label == other.label; }
};

} // namespace Game

namespace {

using Game::Beacon;
using Vant::ContainerAccessor;
using Vant::PointerKind;
using Vant::Type;
using Vant::TypeRegistry;
using Vant::UtfString;

std::vector<std::string> VisitNames(ContainerAccessor& accessor, bool answer, bool* result) {
    struct Context {
        std::vector<std::string> names;
        bool answer;
    } context{{}, answer};
    *result = accessor.ForEachElementType({[](void* c, Type* type) {
                                               auto* ctx = static_cast<Context*>(c);
                                               ctx->names.push_back(type->GetName());
                                               return ctx->answer;
                                           },
                                           &context});
    return context.names;
}

// A non-default value for each value type.
template <class T> T Sample();
template <> Vant::StringHash Sample() { return Vant::StringHash(0x1234u); }
template <> float Sample() { return 2.5f; }
template <> UtfString Sample() { return UtfString("a value long enough to live on the heap"); }
template <> Beacon Sample() { return Beacon{9, UtfString("north")}; }

template <class T> class OptionalAccessorProtocol : public ::testing::Test {
protected:
    void SetUp() override {
        Vant::RegisterStringTypes(m_registry);
        m_type = m_registry.GetType<Vant::Optional<T>>();
        m_accessor = m_type->GetAccessor();
        ASSERT_NE(m_accessor, nullptr);
    }

    TypeRegistry m_registry;
    Type* m_type = nullptr;
    ContainerAccessor* m_accessor = nullptr;
};

using OptionalValues = ::testing::Types<Vant::StringHash, float, UtfString, Beacon>;
TYPED_TEST_SUITE(OptionalAccessorProtocol, OptionalValues);

TYPED_TEST(OptionalAccessorProtocol, AnEmptyOneHasNoElementUntilAppendNewGivesItADefault) {
    Vant::Optional<TypeParam> optional;
    ContainerAccessor& accessor = *this->m_accessor;
    EXPECT_EQ(accessor.GetSize(&optional), 0u);
    try {
        accessor.GetElement(&optional, 0);
        FAIL() << "no exception";
    } catch (const boost::bad_optional_access& error) {
        EXPECT_STREQ(error.what(), "Attempted to access the value of an uninitialized optional object.");
    }
    // Clearing or erasing through the accessor never changes an optional.
    accessor.Clear(&optional);
    accessor.Erase(&optional, 0);
    EXPECT_FALSE(optional);

    void* value = accessor.AppendNew(&optional, nullptr);
    ASSERT_TRUE(optional);
    EXPECT_EQ(value, &*optional);
    EXPECT_TRUE(*optional == TypeParam());
    EXPECT_EQ(accessor.GetSize(&optional), 1u);
    EXPECT_EQ(accessor.GetElement(&optional, 7), value);

    // Set through the element type's record, then reset to the default by a second AppendNew.
    Type* element = accessor.GetElementType(&optional);
    const TypeParam sample = Sample<TypeParam>();
    element->Destroy(value);
    element->CopyConstruct(value, &sample);
    EXPECT_TRUE(*optional == sample);
    accessor.Insert(&optional, value, element);
    accessor.Clear(&optional);
    EXPECT_TRUE(*optional == sample);
    EXPECT_EQ(accessor.AppendNew(&optional, nullptr), value);
    EXPECT_TRUE(*optional == TypeParam());
}

TYPED_TEST(OptionalAccessorProtocol, RecordDescribesTheValueType) {
    ContainerAccessor& accessor = *this->m_accessor;
    Type* value = this->m_registry.template GetType<TypeParam>();
    EXPECT_EQ(accessor.GetElementType(nullptr), value);
    EXPECT_EQ(accessor.GetHoldingKind(nullptr), PointerKind::None);
    EXPECT_FALSE(accessor.IsVariant());
    EXPECT_FALSE(accessor.IsHashMap());
    EXPECT_EQ(accessor.GetVersion(), 0u);
    bool result = false;
    EXPECT_EQ(VisitNames(accessor, true, &result), std::vector<std::string>{value->GetName()});
    EXPECT_TRUE(result);
    EXPECT_EQ(this->m_type->GetFlags(), Vant::TypeFlags::Composite);
    EXPECT_EQ(this->m_type->GetAlignment(), alignof(Vant::Optional<TypeParam>));
    EXPECT_EQ(std::string(this->m_type->GetName()), std::string("Optional_") + value->GetName());
}

TEST(VariantAccessor, AppendNewSwitchesToTheAlternativeOfTheRecordGiven) {
    TypeRegistry registry;
    Vant::RegisterStringTypes(registry);
    using V = Vant::Variant<UtfString, Beacon, unsigned>;
    Type* type = registry.GetType<V>();
    EXPECT_STREQ(type->GetName(), "Variant_StringBeaconuint");
    ContainerAccessor& accessor = *type->GetAccessor();
    Type* string = registry.FindTypeByName("String");
    Type* beacon = registry.FindTypeByName("Beacon");
    Type* uint = registry.FindTypeByName("uint");

    // The record given picks the alternative; any other record (or none) picks the first.
    struct Step {
        Type* given;
        int index;
        Type* active;
    };
    const Step steps[] = {
        {beacon, 2, beacon},
        {uint, 3, uint},
        {string, 1, string},
        {beacon, 2, beacon},
        {registry.FindTypeByName("double"), 1, string},
        {uint, 3, uint},
        {nullptr, 1, string},
    };
    V variant(UtfString("held before the first switch, long enough for the heap"));
    for (const Step& step : steps) {
        void* value = accessor.AppendNew(&variant, step.given);
        ASSERT_EQ(variant.GetIndex(), step.index);
        EXPECT_EQ(accessor.GetSize(&variant), 1u);
        EXPECT_EQ(accessor.GetElementType(&variant), step.active);
        EXPECT_EQ(accessor.GetElement(&variant, 0), value);
        EXPECT_EQ(accessor.GetElement(&variant, 5), value);
        switch (step.index) {
        case 1:
            EXPECT_TRUE(static_cast<UtfString*>(value)->empty());
            break;
        case 2:
            EXPECT_TRUE(*static_cast<Beacon*>(value) == Beacon());
            break;
        default:
            EXPECT_EQ(*static_cast<unsigned*>(value), 0u);
        }
    }

    // Set through the active alternative's record and read back.
    void* value = accessor.AppendNew(&variant, beacon);
    const Beacon north = Sample<Beacon>();
    beacon->Destroy(value);
    beacon->CopyConstruct(value, &north);
    ASSERT_NE(variant.GetIf<Beacon>(), nullptr);
    EXPECT_TRUE(*variant.GetIf<Beacon>() == north);

    // Insert, Erase and Clear leave the held value alone.
    accessor.Insert(&variant, value, beacon);
    accessor.Erase(&variant, 0);
    accessor.Clear(&variant);
    EXPECT_EQ(accessor.GetSize(&variant), 1u);
    EXPECT_TRUE(*variant.GetIf<Beacon>() == north);
}

TEST(VariantAccessor, AVariantHoldingNothingHasNoElement) {
    TypeRegistry registry;
    ContainerAccessor& accessor = *registry.GetType<Vant::Variant<int, float>>()->GetAccessor();
    Vant::Variant<int, float> empty;
    EXPECT_EQ(accessor.GetSize(&empty), 0u);
    EXPECT_THROW(accessor.GetElement(&empty, 0), std::out_of_range);
    EXPECT_EQ(accessor.GetElementType(&empty), nullptr);
    EXPECT_EQ(accessor.GetElementType(nullptr), nullptr);
    accessor.AppendNew(&empty, registry.FindTypeByName("float"));
    EXPECT_EQ(accessor.GetSize(&empty), 1u);
    EXPECT_EQ(*empty.GetIf<float>(), 0.0f);
}

TEST(VariantAccessor, ListsEveryAlternativeInDeclarationOrder) {
    TypeRegistry registry;
    const std::size_t primitives = registry.GetTypeCount();
    using V = Vant::Variant<Beacon, Vant::StringHash, int, float, double, bool, Vant::Variant<int, float>>;
    Type* type = registry.GetType<V>();
    // The two new alternatives and the inner variant are filed before the outer record.
    EXPECT_EQ(registry.GetTypeCount(), primitives + 4);
    ContainerAccessor& accessor = *type->GetAccessor();
    EXPECT_TRUE(accessor.IsVariant());
    EXPECT_FALSE(accessor.IsHashMap());
    EXPECT_EQ(accessor.GetHoldingKind(nullptr), PointerKind::None);
    EXPECT_EQ(type->GetAlignment(), alignof(V));
    EXPECT_EQ(type->GetFlags(), Vant::TypeFlags::Composite);

    const std::vector<std::string> expected = {"Beacon", "StringHash",      "int", "float", "double",
                                               "bool",   "Variant_intfloat"};
    // Every alternative is visited even when the first answer would settle it; the last answer counts.
    bool result = true;
    EXPECT_EQ(VisitNames(accessor, false, &result), expected);
    EXPECT_FALSE(result);
    EXPECT_EQ(VisitNames(accessor, true, &result), expected);
    EXPECT_TRUE(result);

    // A nested variant is reached through the outer one's element type.
    V value;
    accessor.AppendNew(&value, registry.FindTypeByName("Variant_intfloat"));
    Type* inner = accessor.GetElementType(&value);
    ASSERT_NE(inner, nullptr);
    void* innerValue = accessor.GetElement(&value, 0);
    EXPECT_EQ(inner->GetAccessor()->GetSize(innerValue), 0u);
    inner->GetAccessor()->AppendNew(innerValue, registry.FindTypeByName("int"));
    EXPECT_EQ(inner->GetAccessor()->GetElementType(innerValue), registry.FindTypeByName("int"));
}

} // namespace
