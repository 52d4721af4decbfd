// Remote configuration's typed lookups: a key is found only with a value of the asked type.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "services/static_remote_config_manager.h"
#include "support/log_capture.h"

namespace {
using Remote = StaticRemoteConfigManager;

class RemoteConfigTest : public ::testing::Test {
protected:
    // The configuration is static and outlives each test, so it is reset on both sides: a test
    // neither inherits values nor leaves its own behind.
    void SetUp() override { Remote::ResetForTests(); }
    void TearDown() override { Remote::ResetForTests(); }
    LogCapture log;
};

TEST_F(RemoteConfigTest, EachLookupFindsOnlyItsOwnType) {
    Remote::UseValuesText(R"({"values":{"text":"{2}{5}","count":12,"big":3000000000,"share":0.25,)"
                          R"("whole":3,"flag":true}})",
                          "test");
    EXPECT_TRUE(Remote::remoteConfigLoaded());
    struct Case {
        const char* key;
        bool string, integer, boolean, number;
    };
    // 3000000000 is above 2147483647, the largest 32-bit int, so the integer lookup must miss it
    // while the float lookup finds it. Whole numbers answer to both the integer and the float
    // lookup; 0.25 only to the float one.
    const Case cases[] = {
        {"text", true, false, false, false},     {"count", false, true, false, true},
        {"big", false, false, false, true},      {"share", false, false, false, true},
        {"whole", false, true, false, true},     {"flag", false, false, true, false},
        {"missing", false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Remote::GetConfigString(c.key).found, c.string) << c.key;
        EXPECT_EQ(Remote::GetConfigInt(c.key).found, c.integer) << c.key;
        EXPECT_EQ(Remote::GetConfigBool(c.key).found, c.boolean) << c.key;
        EXPECT_EQ(Remote::GetConfigFloat(c.key).found, c.number) << c.key;
    }
    // Braces in a text come back as they were written; the lookup fills nothing in.
    EXPECT_EQ(Remote::GetConfigString("text").value, "{2}{5}");
    EXPECT_EQ(Remote::GetConfigInt("count").value, 12);
    EXPECT_FLOAT_EQ(Remote::GetConfigFloat("share").value, 0.25f);
    EXPECT_TRUE(Remote::GetConfigBool("flag").value);
    EXPECT_TRUE(Remote::HasConfigKey("big"));
    EXPECT_FALSE(Remote::HasConfigKey("missing"));
    // The loop asks for the missing key once with each of the four typed lookups, and each logs
    // it. HasConfigKey asked for it too, so a count of 4 also shows that this check stays silent.
    EXPECT_EQ(log.Count("Remote Config Key: missing Not Found"), 4);
}

TEST_F(RemoteConfigTest, AFileThatIsNotAnObjectOfValuesLeavesEveryKeyNotFound) {
    // Each text fails at a different step: no JSON at all, a root that is an array, an object
    // without "values", and "values" that is itself an array.
    for (const char* text : {"not json", "[1]", R"({"count":1})", R"({"values":[1]})"}) {
        // Without this reset, values kept from an earlier round could answer for the text under
        // test.
        Remote::ResetForTests();
        Remote::UseValuesText(text, "test");
        EXPECT_FALSE(Remote::GetConfigInt("count").found) << text;
        EXPECT_FALSE(Remote::HasConfigKey("count")) << text;
    }
}

TEST_F(RemoteConfigTest, WithoutAGivenFileTheContentPacksServerFileIsRead) {
    // No values text was handed over since the reset in SetUp, so this key can only come from the
    // content pack's own file.
    EXPECT_TRUE(Remote::GetConfigString("RemoteBlockedOutfits").found);
    EXPECT_TRUE(Remote::remoteConfigLoaded());
}

}  // namespace
