#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marrowlance/app/ScriptTableRead.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/vfs/VfsResult.h"

namespace ScriptTableReadTest {

// A table that keeps what its last load gave it.
struct Table {
    std::string text = "old rows";
    int loads = 0;
    Marrowlance::ScriptTableCallback Callback() {
        return [this](Vant::MemoryStream& stream) {
            ++loads;
            text.assign(reinterpret_cast<const char*>(stream.GetData()), static_cast<std::size_t>(stream.GetSize()));
        };
    }
};

TEST(ScriptTableRead, AFailedReadIsLoggedWithTheFileAndKeepsTheTable) {
    const struct {
        const char* name;
        Vant::VfsResult result;
    } failures[] = {
        {"missing file", Vant::VfsResult::FromByteCode(Vant::VfsResult::kNotFound)},
        {"i/o error", Vant::VfsResult::FromByteCode(Vant::VfsResult::kIoError)},
        {"system code", Vant::VfsResult::FromCode(5)},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.name);
        Table table;
        Vant::VfsReadResult read;
        read.SetResult(c.result);
        Vant::MemoryStream empty;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(
            Marrowlance::DeliverScriptTableRead("scripts/units/creature_species.kvp", read, empty, table.Callback()));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("scripts/units/creature_species.kvp"), std::string::npos) << log;
        EXPECT_NE(log.find(c.result.ToText()), std::string::npos) << log;
        EXPECT_EQ(table.loads, 0);
        EXPECT_EQ(table.text, "old rows");
    }
}

TEST(ScriptTableRead, ASuccessfulReadHandsTheBytesToTheTable) {
    Table table;
    Vant::VfsReadResult read;
    const std::string bytes = "species { }";
    read.SetBytesRead(static_cast<std::uint32_t>(bytes.size()));
    Vant::MemoryStream stream;
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.Seek(0, 0);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Marrowlance::DeliverScriptTableRead("scripts/blueprint_tables/vegetation_lifecycle.dat", read, stream,
                                                    table.Callback()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(table.loads, 1);
    EXPECT_EQ(table.text, bytes);
}

} // namespace ScriptTableReadTest
