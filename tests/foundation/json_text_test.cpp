// The blob's text helpers: float32 shortest round-trip text, and the fast JSON string writer.
#include "foundation/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "platform/json.h"

TEST(FloatToTextTest, ShortestRoundTripFloat32) {
    EXPECT_EQ(engine::FloatToText(0.1f), "0.1");
    EXPECT_EQ(engine::FloatToText(1.5f), "1.5");
    EXPECT_EQ(engine::FloatToText(3.0f), "3");
    EXPECT_EQ(engine::FloatToText(-2.25f), "-2.25");
    EXPECT_EQ(engine::FloatToText(0.0f), "0");
    // Negative zero keeps its decimal part, unlike 0 and 3: read back as the integer -0 it would
    // lose its sign.
    EXPECT_EQ(engine::FloatToText(-0.0f), "-0.0");
    EXPECT_EQ(engine::FloatToText(1e20f), "1e+20");
    EXPECT_EQ(engine::FloatToText(123.456f), "123.456");
    // These three texts are not JSON numbers, which is why the round-trip test below skips values
    // that are not finite.
    EXPECT_EQ(engine::FloatToText(std::nanf("")), "NaN");
    EXPECT_EQ(engine::FloatToText(INFINITY), "Infinity");
    EXPECT_EQ(engine::FloatToText(-INFINITY), "-Infinity");
}

TEST(FloatToTextTest, EveryTextReadsBackAsTheSameFloatThroughJson) {
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::uniform_int_distribution<uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns, not random values, also reach subnormals, huge exponents and both
        // signs.
        uint32_t b = bits(rng);
        float f;
        std::memcpy(&f, &b, sizeof f);
        if (!std::isfinite(f)) continue;
        const std::string text = engine::FloatToText(f);
        auto j = engine::Json::parse(text);
        const float back = static_cast<float>(j.get<double>());
        // Compares bits because == would accept 0.0 for -0.0.
        ASSERT_EQ(std::memcmp(&back, &f, sizeof f), 0) << text;
        // The longest form is a sign, nine digits, a point and an exponent such as e-38: 1 + 9 + 1
        // + 4 = 15.
        ASSERT_LE(text.size(), 15u) << text;
    }
}

TEST(JsonTextTest, MatchesTheLibrarysCompactDumpByteForByte) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> len(0, 40);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::vector<std::string> fixed = {
        "",     "plain", "q\"b\\s/",     std::string("\0x", 2), "\x7f",     "ü€😀",     "\b\f\n\r\t\x01\x1f",
        "\xff", "a\xc3", "\xed\xa0\x80", "\xf4\x90\x80\x80",    "\xc0\xaf", "\xe2\x82"};
    auto check = [](const std::string& s) {
        std::string mine;
        Trevik::Utils::AppendJsonString(mine, s);
        // No indentation, non-ASCII kept as UTF-8, and invalid bytes replaced by U+FFFD where the
        // default handler would throw.
        const std::string theirs =
            engine::Json(s).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
        ASSERT_EQ(mine, theirs) << "input bytes: " << s.size();
        ASSERT_NO_THROW(engine::Json::parse(mine));
        // The leading x shows that the writer appends to its target and leaves what is there.
        std::string content = "x";
        Trevik::Utils::AppendJsonStringContent(content, s);
        // The content form has no surrounding quotes, so the first and last characters of the dump
        // are cut off.
        ASSERT_EQ(content, "x" + theirs.substr(1, theirs.size() - 2));
    };
    for (auto& s : fixed) check(s);
    for (int i = 0; i < 5000; ++i) {
        std::string s;
        const int n = len(rng);
        // Even rounds stay in ASCII, control characters included; odd rounds use all 256 byte
        // values and so mostly produce broken UTF-8.
        for (int k = 0; k < n; ++k) s.push_back(static_cast<char>(byte(rng) % (i % 2 ? 256 : 128)));
        check(s);
    }
}

TEST(JsonTextTest, Utf8Validation) {
    EXPECT_TRUE(Trevik::Utils::IsValidUtf8("abc"));
    // Covers sequences of two, three and four bytes.
    EXPECT_TRUE(Trevik::Utils::IsValidUtf8("ü€😀"));
    EXPECT_FALSE(Trevik::Utils::IsValidUtf8("\xff"));
    EXPECT_FALSE(Trevik::Utils::IsValidUtf8("\xc0\xaf")) << "overlong";
    EXPECT_FALSE(Trevik::Utils::IsValidUtf8("\xed\xa0\x80")) << "surrogate";
    EXPECT_FALSE(Trevik::Utils::IsValidUtf8("\xe2\x82")) << "truncated";
}
