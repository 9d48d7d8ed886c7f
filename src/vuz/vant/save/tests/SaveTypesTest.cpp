#include <gtest/gtest.h>

#include <cerrno>

#include "vuz/vant/save/SaveError.h"
#include "vuz/vant/save/SavePackage.h"
#include "vuz/vant/save/SaveParams.h"
#include "vuz/vant/save/tests/SaveTestSupport.h"

namespace {

TEST(SavePackage, StreamsByNameAndTheRemovalList) {
    Vant::SavePackage package;
    Vant::SavePackage::StreamPtr first = package.GetOrCreateStream("a.state");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetSize(), 0);
    first->Write("xyz", 3);
    EXPECT_EQ(package.GetOrCreateStream("a.state"), first) << "an existing stream is handed back, not replaced";
    package.GetOrCreateStream("a.info");
    EXPECT_EQ(package.GetStreamCount(), 2u);
    EXPECT_EQ(package.FindStream("a.state"), first.get());
    EXPECT_EQ(package.FindStream("a.stat"), nullptr) << "names match exactly";

    package.RemoveStream("a.state");
    package.RemoveStream("a.state");
    package.RemoveStream("never.there");
    EXPECT_EQ(package.FindStream("a.state"), nullptr);
    EXPECT_EQ(package.GetStreamCount(), 1u);
    ASSERT_EQ(package.GetRemovedNames().size(), 2u) << "each name is listed once";
    EXPECT_EQ(package.GetRemovedNames()[0], "a.state");
    EXPECT_EQ(first->GetSize(), 3) << "a holder of the dropped stream keeps it";

    package.GetOrCreateStream("a.state");
    ASSERT_EQ(package.GetRemovedNames().size(), 1u) << "writing a name again takes it off the removal list";
    EXPECT_EQ(package.GetRemovedNames()[0], "never.there");
}

TEST(SavePackage, CopiesShareTheStreamsAndCopyTheNames) {
    Vant::SavePackage package = SaveTest::MakePackage({{"one", "1"}}, {"gone"});
    Vant::SavePackage copy = package;
    ASSERT_EQ(copy.GetStreamCount(), 1u);
    EXPECT_EQ(copy.GetStreams()[0].get(), package.GetStreams()[0].get()) << "the bytes are not duplicated";
    copy.GetStreams()[0]->Write("+", 1);
    EXPECT_EQ(SaveTest::ToContents(package).at("one"), "1+");

    copy.RemoveStream("one");
    EXPECT_EQ(package.GetStreamCount(), 1u) << "the lists themselves are the copy's own";
    EXPECT_EQ(package.GetRemovedNames().size(), 1u);
    EXPECT_EQ(copy.GetRemovedNames().size(), 2u);
}

TEST(SaveError, FailedFileOperationsMapToCodes) {
    struct Case {
        int error;
        std::int32_t code;
    };
    const Case cases[] = {
        {ENOSPC, Vant::SaveError::kNoSpace},      {EDQUOT, Vant::SaveError::kNoSpace},
        {EIO, Vant::SaveError::kFileOperation},   {EACCES, Vant::SaveError::kFileOperation},
        {EROFS, Vant::SaveError::kFileOperation}, {ENAMETOOLONG, Vant::SaveError::kFileOperation},
    };
    for (const Case& c : cases) {
        const Vant::SaveError error = Vant::SaveError::FromErrno(c.error, "write `x`");
        EXPECT_EQ(error.m_code, c.code) << c.error;
        EXPECT_EQ(error.m_nativeCode, c.error) << "errno travels as the native code";
        EXPECT_NE(std::string(error.m_message.c_str()).find("write `x`: "), std::string::npos)
            << error.m_message.c_str();
    }
    EXPECT_EQ(Vant::SaveError().m_nativeCode, -1) << "no native code by default";
    EXPECT_EQ(Vant::SaveError().m_code, Vant::SaveError::kNone);
}

TEST(SaveParams, OptionsAreOrderedAndReplaced) {
    Vant::User user("7", Vant::ControllerId{Vant::ControllerType::PAD, 3}, "Sam", nullptr);
    Vant::SaveParams params(user, 0);
    params.SetOption("title", "first");
    params.SetOption(Vant::kSaveOptionPathPrefix, "campaigns");
    params.SetOption("title", "second");
    EXPECT_EQ(params.GetOption("title"), "second");
    EXPECT_TRUE(params.GetOption("subtitle").empty());
    ASSERT_EQ(params.m_options.size(), 2u);
    EXPECT_EQ(params.m_options.begin()->first, "path_prefix") << "kept in key order";

    const Vant::SaveParams copy = params;
    EXPECT_EQ(copy.m_user.m_id, "7");
    EXPECT_EQ(copy.m_user.m_name, "Sam");
    ASSERT_EQ(copy.m_user.m_controllers.size(), 1u);
    EXPECT_TRUE(Vant::User("8", Vant::ControllerId::NONE, "", nullptr).m_controllers.empty())
        << "the null controller is never paired";
}

} // namespace
