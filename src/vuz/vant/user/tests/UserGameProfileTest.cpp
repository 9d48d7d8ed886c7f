#include <gtest/gtest.h>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/user/UserGameProfile.h"

namespace UserGameProfileTest {

using Vant::SharedPtr;
using Vant::UserGameProfile;

// Leaves the process's current profile as it found it.
class CurrentProfileScope {
public:
    CurrentProfileScope() : m_saved(UserGameProfile::GetCurrent()) {}
    ~CurrentProfileScope() { UserGameProfile::SetCurrent(m_saved); }

private:
    SharedPtr<UserGameProfile> m_saved;
};

TEST(UserGameProfile, ANewCurrentProfileReplacesTheOldOneWhichLivesOnForItsHolders) {
    CurrentProfileScope scope;
    auto first = Vant::MakeShared<UserGameProfile>(Vant::GetAllocatorCore(), "first");
    UserGameProfile::SetCurrent(first);
    const SharedPtr<UserGameProfile> held = UserGameProfile::GetCurrent();
    first.reset();

    UserGameProfile::SetCurrent(Vant::MakeShared<UserGameProfile>(Vant::GetAllocatorCore(), "second"));
    EXPECT_EQ(UserGameProfile::GetCurrent()->GetUserName(), Vant::UtfString("second"));
    ASSERT_TRUE(held);
    EXPECT_EQ(held->GetUserName(), Vant::UtfString("first")) << "still readable by whoever held it";
    EXPECT_EQ(held.use_count(), 1);

    UserGameProfile::SetCurrent(nullptr);
    EXPECT_FALSE(UserGameProfile::GetCurrent());
}

TEST(UserGameProfile, TheUserRecordIsReplacedWhole) {
    UserGameProfile profile("pc_user");
    EXPECT_FALSE(profile.GetUser().IsValid());

    Vant::User user;
    user.m_id = "pc_user";
    user.m_name = "Local";
    user.m_controllers.push_back({Vant::ControllerType::KEYBOARD, 0});
    user.m_controllers.push_back({Vant::ControllerType::PAD, 2});
    user.m_status = 3;
    profile.SetUser(user);
    Vant::User copy = profile.GetUser();
    EXPECT_EQ(copy.m_id, user.m_id);
    EXPECT_EQ(copy.m_name, user.m_name);
    EXPECT_EQ(copy.m_controllers, user.m_controllers);
    EXPECT_EQ(copy.m_status, 3);

    profile.SetUser(Vant::User());
    copy = profile.GetUser();
    EXPECT_FALSE(copy.IsValid());
    EXPECT_TRUE(copy.m_controllers.empty()) << "nothing of the previous user is left";
    EXPECT_EQ(profile.GetUserName(), Vant::UtfString("pc_user")) << "the profile keeps its own name";
}

} // namespace UserGameProfileTest
