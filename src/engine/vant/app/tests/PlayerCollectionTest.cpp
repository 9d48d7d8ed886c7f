#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/vant/app/framework/PlayerCollection.h"
#include "engine/vant/app/framework/PlayerInfo.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/SerializerTemplates.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace PlayerCollectionTest {

using Vant::PlayerInfo;
using Vant::User;

User MakeUser(const char* id, const char* name) {
    return User(id, Vant::ControllerId::NONE, name, Vant::SharedPtr<Vant::UserPlatformData>());
}

std::string TextOf(Vant::MemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.GetData()), static_cast<std::size_t>(stream.GetSize()));
}

TEST(PlayerInfoRecord, BuiltFromAUserAndCopiedWholeButWrittenAsIdAndFlag) {
    const PlayerInfo fresh;
    EXPECT_TRUE(fresh.id.empty());
    EXPECT_FALSE(fresh.is_leading_player);
    EXPECT_TRUE(fresh.user.m_controllers.empty());

    const PlayerInfo anonymous(MakeUser("", "nameless"), false);
    EXPECT_TRUE(anonymous.id.empty());
    EXPECT_EQ(anonymous.user.m_name, "nameless");

    const PlayerInfo ann(MakeUser("id-1", "Ann"), true);
    const Vant::Type* type = Vant::TypeRegistry::GetInstance()->GetType<PlayerInfo>();
    PlayerInfo copy;
    type->GetDestroy()(&copy);
    type->CopyConstruct(&copy, &ann);
    EXPECT_EQ(copy.id, "id-1");
    EXPECT_EQ(copy.user.m_name, "Ann") << "the reflected copy keeps the user record";
    EXPECT_TRUE(copy.is_leading_player);

    Vant::MemoryStream stream;
    {
        Vant::TextSerializer writer(stream, Vant::Serializer::kWriting);
        ASSERT_TRUE(writer.Serialize(&copy));
    }
    const std::string text = TextOf(stream);
    EXPECT_NE(text.find("is_leading_player"), std::string::npos);
    EXPECT_EQ(text.find("Ann"), std::string::npos) << "the user record is not written:\n" << text;
    stream.Seek(0, 0);
    PlayerInfo read;
    Vant::TextSerializer reader(stream, Vant::Serializer::kReading);
    ASSERT_TRUE(reader.Serialize(&read));
    EXPECT_EQ(read.id, "id-1");
    EXPECT_TRUE(read.is_leading_player);
    EXPECT_TRUE(read.user.m_name.empty());
}

TEST(PlayerCollectionRecord, CopiesKeepThePlayerAndTheTextCarriesIt) {
    Vant::PlayerCollection collection;
    EXPECT_EQ(collection.GetPlayerInfo(), nullptr);
    collection.GetOrCreatePlayerInfo(MakeUser("id-3", "Di"), false);
    const Vant::PlayerCollection copy(collection);
    ASSERT_NE(copy.GetPlayerInfo(), nullptr);
    EXPECT_EQ(copy.GetPlayerInfo()->user.m_name, "Di");
    EXPECT_NE(copy.GetPlayerInfo(), collection.GetPlayerInfo());

    Vant::MemoryStream stream;
    {
        Vant::TextSerializer writer(stream, Vant::Serializer::kWriting);
        ASSERT_TRUE(writer.Serialize(&collection));
    }
    EXPECT_NE(TextOf(stream).find("components"), std::string::npos);
    stream.Seek(0, 0);
    Vant::PlayerCollection read;
    Vant::TextSerializer reader(stream, Vant::Serializer::kReading);
    ASSERT_TRUE(reader.Serialize(&read));
    ASSERT_NE(read.GetPlayerInfo(), nullptr);
    EXPECT_EQ(read.GetPlayerInfo()->id, "id-3");
}

} // namespace PlayerCollectionTest
