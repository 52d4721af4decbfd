// The stored date-time form: local time with seven fraction digits and the offset, read back with
// or without fraction and offset; impossible dates and other text are refused.
#include "foundation/local_date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {
using Trevik::Utils::FormatLocalDateTime;
using Trevik::Utils::ParseDateTime;

class LocalDateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        saved = tz ? tz : "";
        hadTz = tz != nullptr;
    }
    void TearDown() override {
        if (hadTz)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void Zone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    std::string saved;
    bool hadTz = false;
};

TEST_F(LocalDateTimeTest, TheStoredFormIsLocalTimeWithItsOffsetAndReadsBackToTheSameInstant) {
    Zone("UTC");
    const double t = *ParseDateTime("2025-03-06T10:00:00");
    EXPECT_EQ(t, 1741255200.0);
    EXPECT_EQ(FormatLocalDateTime(t), "2025-03-06T10:00:00.0000000+00:00");
    Zone("Asia/Kolkata");
    EXPECT_EQ(FormatLocalDateTime(t), "2025-03-06T15:30:00.0000000+05:30");
    Zone("America/New_York");
    EXPECT_EQ(FormatLocalDateTime(t + 0.25), "2025-03-06T05:00:00.2500000-05:00");
    // A stored text names its instant in any zone; one without an offset is this zone's time.
    EXPECT_EQ(*ParseDateTime("2025-03-06T15:30:00.0000000+05:30"), t);
    EXPECT_EQ(*ParseDateTime("2025-03-06T10:00:00Z"), t);
    EXPECT_EQ(*ParseDateTime("2025-03-06T05:00:00"), t);
    EXPECT_NEAR(*ParseDateTime(FormatLocalDateTime(t + 1234.5678901)), t + 1234.5678901, 1e-6);
}

TEST_F(LocalDateTimeTest, TextThatNamesNoRealMomentIsRefusedWithAReason) {
    Zone("UTC");
    const char* bad[] = {
        "",
        "2025-03-06",
        "2025-03-06 10:00:00",
        "2025-02-29T10:00:00",
        "2025-02-30T10:00:00",
        "2025-13-01T10:00:00",
        "2025-03-06T24:00:00",
        "2025-03-06T10:60:00",
        "2025-03-06T10:00:00.",
        "2025-03-06T10:00:00.12345678",
        "2025-03-06T10:00:00+5:30",
        "2025-03-06T10:00:00+05:30junk",
        "２025-03-06T10:00:00",
        "0000-01-01T00:00:00",
    };
    for (const char* text : bad) {
        std::string why;
        EXPECT_FALSE(ParseDateTime(text, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
    EXPECT_TRUE(ParseDateTime("2024-02-29T23:59:59"));  // a leap day
}

}  // namespace
