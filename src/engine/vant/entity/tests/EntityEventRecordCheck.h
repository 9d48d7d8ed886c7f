#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace EntityEventRecordCheck {

// A record as its registration must file it: its name and the registered type names of its
// arguments in order, the entity first.
struct ExpectedRecord {
    const char* name;
    const char* arguments;
};

// Runs the start-up registration queued under the record's name on `registry`.
inline void RunQueuedRegistration(const char* name, Vant::TypeRegistry& registry) {
    const Vant::TypeHash hash = Vant::MakeTypeHash(name);
    for (const Vant::TypeRegistrar::Entry& entry : Vant::TypeRegistrar::GetInstance()->GetEntries())
        if (entry.hash == hash && entry.function) {
            entry.function(registry);
            return;
        }
    ADD_FAILURE() << name << " has no start-up registration";
}

inline void CheckRecord(const Vant::TypeRegistry& registry, const ExpectedRecord& expected) {
    using namespace Vant;
    SCOPED_TRACE(expected.name);
    const Type* type = registry.FindTypeByName(expected.name);
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->GetName(), expected.name);
    EXPECT_EQ(type->GetBase(), registry.FindTypeByName("EntityEventBase"));
    EXPECT_EQ(type->GetTraits(), TraitBits::DefaultConstructible);
    EXPECT_TRUE(type->HasFlags(TypeFlags::Composite));
    EXPECT_FALSE(type->HasFlags(TypeFlags::SelfAware));

    std::vector<std::string> arguments;
    std::istringstream words(expected.arguments);
    for (std::string word; words >> word;)
        arguments.push_back(word);
    ASSERT_EQ(type->GetFields().size(), arguments.size());
    // Offsets rising with the position show the members are registered in argument order.
    std::int64_t previous = -1;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string name = arguments.size() == 1 ? "argName" : "argName" + std::to_string(i + 1);
        const Field* field = type->FindField(name.c_str());
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->GetType()->GetName(), arguments[i]) << name;
        EXPECT_EQ(field->GetPointerKind(), arguments[i] == "Database" ? PointerKind::Raw : PointerKind::None) << name;
        if (i == 0) {
            EXPECT_EQ(field->GetOffset(), 0) << "the entity opens the record";
        }
        EXPECT_GT(field->GetOffset(), previous) << name;
        EXPECT_LT(static_cast<std::uint64_t>(field->GetOffset()), type->GetSize()) << name;
        previous = field->GetOffset();
    }
    if (arguments.size() == 1) {
        EXPECT_EQ(type->FindField("argName1"), nullptr);
    }
}

} // namespace EntityEventRecordCheck
