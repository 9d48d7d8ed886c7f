#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "vuz/vant/base/DebugSettings.h"
#include "vuz/vant/base/HashToStringMapWrapper.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"

namespace {

using Vant::IdString;
using Vant::StringHash;
using Vant::UtfStringView;

static_assert(StringHash::CalcHash(UtfStringView("System", 6)) == 0x8F3184BCu);

TEST(StringHash, EveryRouteGivesTheSameHashAndRegistersTheText) {
    struct Case {
        const char* text;
        std::uint32_t hash;
    };
    const Case cases[] = {
        {"", 0x811C9DC5u},
        {"System", 0x8F3184BCu},
        {"TransformComponent", 0xCAB10936u},
        {"\xC3\xA9", 0x3CFA68C1u}, // sign-extended bytes: the published FNV-1a gives 0x1E9DE8C1
        {"a name longer than fifteen bytes \xE2\x82\xAC", 0},
    };
    for (const Case& c : cases) {
        std::uint32_t expected = c.hash ? c.hash : StringHash::CalcHash(c.text);
        UtfStringView view(c.text, std::strlen(c.text));
        std::uint32_t fromView = 0, fromCString = 0;
        StringHash::CalcHashView(view, fromView);
        StringHash::CalcHashCString(c.text, fromCString);
        EXPECT_EQ(StringHash::CalcHash(view), expected) << c.text;
        EXPECT_EQ(fromView, expected) << c.text;
        EXPECT_EQ(fromCString, expected) << c.text;
        EXPECT_EQ(StringHash(view).GetHash(), expected) << c.text;
        EXPECT_EQ(StringHash::FromCString(c.text).GetHash(), expected) << c.text;
        EXPECT_EQ(IdString(view).GetHash(), expected) << c.text;
        const Vant::UtfString engineString(c.text);
        std::uint32_t fromEngineString = 0;
        StringHash::CalcHashUtfString(engineString, fromEngineString);
        EXPECT_EQ(fromEngineString, expected) << c.text;
        EXPECT_EQ(StringHash(engineString).GetHash(), expected) << c.text;
        EXPECT_EQ(IdString(engineString).GetHash(), expected) << c.text;
        ASSERT_NE(StringHash(expected).GetString(), nullptr) << c.text;
        EXPECT_STREQ(StringHash(expected).GetString(), c.text);
        EXPECT_STREQ(IdString(expected).GetString(), c.text);
    }
}

TEST(StringHash, HashCoversEveryByteOfTheView) {
    const char text[] = "ab\0cd";
    EXPECT_NE(StringHash::CalcHash(UtfStringView(text, 5)), StringHash::CalcHash(UtfStringView(text, 2)));
    EXPECT_EQ(StringHash::CalcHash(UtfStringView(text, 2)), StringHash::CalcHash("ab"));
}

TEST(StringHash, BothEmptyHashesAreEmptyAndPrintEmpty) {
    for (std::uint32_t hash : {0u, 0x811C9DC5u}) {
        EXPECT_TRUE(StringHash(hash).IsEmpty());
        EXPECT_TRUE(IdString(hash).IsEmpty());
        ASSERT_NE(StringHash(hash).GetString(), nullptr);
        EXPECT_STREQ(StringHash(hash).GetString(), "");
    }
    EXPECT_FALSE(StringHash("x").IsEmpty());
    EXPECT_TRUE(StringHash(UtfStringView()).IsEmpty());
}

TEST(StringHash, FirstTextStaysAndUnknownHashesHaveNoText) {
    std::uint32_t unknown = StringHash::CalcHash("never registered anywhere");
    EXPECT_EQ(StringHash(unknown).GetString(), nullptr);

    Vant::HashToStringMapWrapper* table = Vant::HashToStringMapWrapper::GetInstance();
    const std::uint32_t hash = 0x12345678u;
    const char* first = table->Register(hash, "first text");
    EXPECT_STREQ(first, "first text");
    EXPECT_EQ(table->Register(hash, "second text"), first);
    EXPECT_EQ(StringHash(hash).GetString(), first);
}

TEST(StringHash, ManyNamesOutgrowTheArenasAndKeepTheirTexts) {
    constexpr int kNames = 100000;
    std::vector<std::uint32_t> hashes;
    std::vector<const char*> stored;
    char name[64];
    for (int i = 0; i < kNames; ++i) {
        std::snprintf(name, sizeof(name), "%s/%06d", i % 2 ? "gameplay/resources/long_entry" : "s", i);
        hashes.push_back(StringHash(UtfStringView(name, std::strlen(name))).GetHash());
        stored.push_back(StringHash(hashes.back()).GetString());
    }
    for (int i = 0; i < kNames; ++i) {
        std::snprintf(name, sizeof(name), "%s/%06d", i % 2 ? "gameplay/resources/long_entry" : "s", i);
        const char* text = StringHash(hashes[i]).GetString();
        ASSERT_EQ(text, stored[i]) << name; // texts never move
        ASSERT_STREQ(text, name);
    }
}

TEST(StringHash, ThreadsRegisterAndLookUpTogether) {
    constexpr int kThreads = 4, kNames = 2000;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &failures] {
            char name[32];
            for (int i = 0; i < kNames; ++i) {
                std::snprintf(name, sizeof(name), "thread%d_%d", t, i);
                StringHash hash = StringHash::FromCString(name);
                const char* text = hash.GetString();
                if (!text || std::strcmp(text, name) != 0)
                    ++failures[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int count : failures)
        EXPECT_EQ(count, 0);
}

// Every hash taking a view, plain or registering, ends an invalid one through the fatal abort
// rather than reading through it.
void HashThrough(int route, UtfStringView view) {
    ::dup2(2, 1); // the log writes to standard output; the death test reads standard error
    Vant::SetShowCrashDialog(false);
    std::uint32_t hash = 0;
    switch (route) {
    case 0:
        hash = StringHash::CalcHash(view);
        break;
    case 1:
        StringHash::CalcHashView(view, hash);
        break;
    case 2:
        hash = StringHash(view).GetHash();
        break;
    case 3:
        hash = IdString(view).GetHash();
        break;
    default:
        hash = StringHash::Register(view);
        break;
    }
    std::printf("survived with %08x\n", static_cast<unsigned>(hash));
}

TEST(StringHashDeathTest, InvalidViewsEndTheProcessThroughTheAbort) {
    const UtfStringView invalid[] = {UtfStringView(nullptr, 3), UtfStringView("x", UtfStringView::npos),
                                     UtfStringView(nullptr, UtfStringView::npos)};
    const char* routes[] = {"CalcHash", "CalcHashView", "StringHash", "IdString", "Register"};
    for (int route = 0; route < 5; ++route) {
        for (const UtfStringView& view : invalid) {
            EXPECT_DEATH(HashThrough(route, view), "VANT_ABORT\\( text.IsValid\\(\\) \\)")
                << routes[route] << " of " << static_cast<const void*>(view.data()) << " +" << view.size();
        }
    }
}

} // namespace
