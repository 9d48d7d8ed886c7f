#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <utility>

#include "vuz/vant/compat/Optional.h"
#include "vuz/vant/compat/Variant.h"

namespace {

struct Tracked {
    Tracked() = default;
    Tracked(const Tracked&) { ++copies; }
    Tracked(Tracked&&) noexcept { ++moveConstructions; }
    Tracked& operator=(const Tracked&) {
        ++copies;
        return *this;
    }
    Tracked& operator=(Tracked&&) noexcept {
        ++moveAssignments;
        return *this;
    }
    static inline int copies = 0;
    static inline int moveConstructions = 0;
    static inline int moveAssignments = 0;
    static void Reset() { copies = moveConstructions = moveAssignments = 0; }
};

TEST(Optional, ValueOfAnEmptyOptionalThrowsTheBadAccessError) {
    Vant::Optional<int> empty;
    try {
        (void)empty.value();
        FAIL() << "no error";
    } catch (const boost::bad_optional_access& error) {
        EXPECT_STREQ(error.what(), "Attempted to access the value of an uninitialized optional object.");
    }
    empty = 4;
    EXPECT_EQ(empty.value(), 4);
}

TEST(Optional, AssignmentMoveAssignsOrMoveConstructsTheValue) {
    Tracked::Reset();
    Vant::Optional<Tracked> target{Tracked()};
    Tracked::Reset();
    target = Vant::Optional<Tracked>{Tracked()}; // both engaged
    EXPECT_EQ(Tracked::moveAssignments, 1);
    Vant::Optional<Tracked> empty;
    Tracked::Reset();
    empty = std::move(target); // only the source engaged
    EXPECT_EQ(Tracked::moveConstructions, 1);
    EXPECT_EQ(Tracked::moveAssignments, 0);
    EXPECT_TRUE(empty.has_value());
}

using Value = Vant::Variant<double, bool, std::string>;

TEST(Variant, IndexIsZeroWhenEmptyAndOneBasedOtherwise) {
    Value value;
    EXPECT_EQ(value.GetIndex(), 0);
    EXPECT_TRUE(value.IsEmpty());
    value = 2.5;
    EXPECT_EQ(value.GetIndex(), 1);
    value = std::string(40, 's');
    EXPECT_EQ(value.GetIndex(), 3);
    ASSERT_NE(value.GetIf<std::string>(), nullptr);
    EXPECT_EQ(value.GetIf<bool>(), nullptr);

    Value copy(value);
    EXPECT_EQ(*copy.GetIf<std::string>(), std::string(40, 's'));
    Value moved(std::move(copy));
    EXPECT_EQ(moved.GetIndex(), 3);
    moved = Value(true);
    EXPECT_EQ(moved.GetIndex(), 2);
    EXPECT_TRUE(*moved.GetIf<bool>());
    moved.Reset();
    EXPECT_TRUE(moved.IsEmpty());
}

TEST(Variant, CopyAndMoveFollowTheActiveAlternative) {
    using V = Vant::Variant<int, Tracked>;
    V a{Tracked()};
    V b{Tracked()};
    Tracked::Reset();
    a = b; // same alternative: assigned
    EXPECT_EQ(Tracked::copies, 1);
    a = std::move(b);
    EXPECT_EQ(Tracked::moveAssignments, 1);
    V c{3};
    Tracked::Reset();
    c = std::move(a); // different alternative: the old one goes, the new one is built
    EXPECT_EQ(Tracked::moveConstructions, 1);
    EXPECT_EQ(c.GetIndex(), 2);
}

TEST(Variant, EmplaceDefaultBuildsTheChosenAlternative) {
    Value value{std::string("old")};
    void* address = value.EmplaceDefault(1);
    EXPECT_EQ(value.GetIndex(), 2);
    EXPECT_EQ(address, value.GetIf<bool>());
    EXPECT_FALSE(*value.GetIf<bool>());
    value.EmplaceDefault(2);
    EXPECT_EQ(*value.GetIf<std::string>(), "");
    value.EmplaceDefault<1>(1);
    EXPECT_EQ(value.GetIndex(), 2);
}

// The abort writes its line to standard output; the death test reads standard error.
void ToStderr() { dup2(STDERR_FILENO, STDOUT_FILENO); }

TEST(VariantDeathTest, AnIndexNotBelowTheCountEndsTheProcess) {
    Value value;
    EXPECT_DEATH((ToStderr(), value.EmplaceDefault(3)),
                 "vuz/vant/compat/Variant:145.*VANT_ABORT\\( index < sizeof\\.\\.\\.\\( Args \\) \\)");
    // Compared unsigned, so a negative index fails the same check.
    EXPECT_DEATH((ToStderr(), value.EmplaceDefault(-1)), "index < sizeof\\.\\.\\.\\( Args \\)");
}

TEST(VariantDeathTest, AnIndexBelowTheFirstAlternativeOfTheWalkEndsTheProcess) {
    Value value;
    EXPECT_DEATH((ToStderr(), value.EmplaceDefault<1>(0)),
                 "vuz/vant/compat/Variant:150.*VANT_ABORT\\( index >= \\(int\\)Index \\)");
}

} // namespace
