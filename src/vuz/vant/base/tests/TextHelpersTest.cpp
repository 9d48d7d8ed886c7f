#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "vuz/vant/base/ApplicationUserFolder.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/NativeFilePosix.h"
#include "vuz/vant/base/ParseFloat.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/StreamUtils.h"
#include "vuz/vant/base/UserFolder.h"
#include "vuz/vant/base/tests/DiagTestSupport.h"

namespace {

TEST(ParseFloat, GeneralFormFromTheStart) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5f},
        {"-2e3", true, -2000.0f},
        {"+4", true, 4.0f},
        {"7abc", true, 7.0f},
        {".5", true, 0.5f},
        {"abc", false, 0.0f},
        {"", false, 0.0f},
        {" 1", false, 0.0f},
        {"+-1", false, 0.0f},
        {"1e39", true, std::numeric_limits<float>::infinity()},
        {"0.100000001", true, 0.1f},
        {"3.4028235e38", true, FLT_MAX},
        {"-3.4028235e38", true, -FLT_MAX},
        {"3.4028236e38", true, std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float value = 42.0f;
        EXPECT_EQ(Vant::ParseFloat(c.text, value), c.ok);
        EXPECT_EQ(value, c.ok ? c.value : 42.0f);
        EXPECT_EQ(Vant::ParseFloat(c.text), c.ok ? c.value : 0.0f);
    }
    EXPECT_TRUE(std::isinf(Vant::ParseFloat("infinity")));
    EXPECT_TRUE(std::isnan(Vant::ParseFloat("-nan")));
}

std::vector<std::string> AllLines(Vant::SeekableStream& stream) {
    std::vector<std::string> lines;
    for (int guard = 0; guard < 100 && stream.Tell() < stream.GetSize(); ++guard) {
        const Vant::UtfStringView line = Vant::StreamUtils::ReadLine(stream);
        lines.emplace_back(line.data(), line.size());
    }
    return lines;
}

TEST(StreamReadLine, AllLineEndsOnMemoryAndFileStreams) {
    const std::string text = "one\r\ntwo\rthree\n\nlast";
    const std::vector<std::string> expected = {"one", "two", "three", "", "last"};

    Vant::MemoryStream memory;
    memory.Write(text.data(), static_cast<std::int64_t>(text.size()));
    memory.Seek(0, 0);
    EXPECT_EQ(AllLines(memory), expected);
    EXPECT_TRUE(Vant::StreamUtils::ReadLine(memory).empty());

    const std::string path = MakeTestFolder() + "/lines.txt";
    {
        Vant::NativeFilePosix file;
        ASSERT_EQ(file.Open(path.c_str(), 2), 1);
        file.Write(text.data(), static_cast<std::int64_t>(text.size()));
    }
    Vant::NativeFilePosix file;
    ASSERT_EQ(file.Open(path.c_str(), 1), 1);
    EXPECT_EQ(AllLines(file), expected);
    EXPECT_TRUE(Vant::StreamUtils::ReadLine(file).empty());
}

TEST(ApplicationUserFolder, DocumentsFolderJoinedWithTheName) {
    const std::string root = MakeTestFolder();
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    unsetenv("XDG_DOCUMENTS_DIR");
    setenv("HOME", root.c_str(), 1);
    EXPECT_EQ(std::string(Vant::ComputeApplicationUserFolder("Game").c_str()), root + "/Documents/Game");
    EXPECT_TRUE(Vant::ComputeApplicationUserFolder("").empty());

    ASSERT_TRUE(Vant::SetApplicationUserFolder("Game"));
    EXPECT_EQ(std::string(Vant::GetUserFolder()), root + "/Documents/Game");
    EXPECT_TRUE(Vant::PathUtils::IsDirectory((root + "/Documents/Game").c_str()));

    setenv("XDG_DOCUMENTS_DIR", (root + "/docs").c_str(), 1);
    ASSERT_TRUE(Vant::SetApplicationUserFolder("Other"));
    EXPECT_EQ(std::string(Vant::GetUserFolder()), root + "/docs/Other");

    // No name: back to the temporary folder.
    EXPECT_FALSE(Vant::SetApplicationUserFolder(""));
    EXPECT_NE(std::string(Vant::GetUserFolder()), root + "/docs/Other");
    unsetenv("XDG_DOCUMENTS_DIR");
    setenv("HOME", savedHome.c_str(), 1);
}

} // namespace
