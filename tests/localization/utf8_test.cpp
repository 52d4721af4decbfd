// Code points of UTF-8 text, as the text tool prints them.
#include "localization/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, HexCodePointsOfWellFormedText) {
    EXPECT_EQ(utf8::HexCodePoints(""), "");
    EXPECT_EQ(utf8::HexCodePoints("A"), "0041");
    EXPECT_EQ(utf8::HexCodePoints("क्ष \uE04E\U0001F600\U0010FFFD"), "0915 094D 0937 0020 E04E 1F600 10FFFD");
}

TEST(Utf8, MalformedBytesComeOutOneReplacementEach) {
    // A lone continuation byte, an overlong NUL, an encoded surrogate, a cut-off sequence.
    EXPECT_EQ(utf8::HexCodePoints("\x80"), "FFFD");
    EXPECT_EQ(utf8::HexCodePoints("\xC0\x80"), "FFFD FFFD");
    EXPECT_EQ(utf8::HexCodePoints("\xED\xA0\x80"), "FFFD FFFD FFFD");
    EXPECT_EQ(utf8::HexCodePoints("a\xE0\xA4"), "0061 FFFD FFFD");
}

TEST(Utf8, AppendRoundTripsEveryLength) {
    for (char32_t cp : {U'A', U'\u00E9', U'\u0915', U'\uE000', U'\U0001F600', U'\U0010FFFF'}) {
        std::string s;
        utf8::Append(s, cp);
        std::size_t i = 0;
        EXPECT_EQ(utf8::Next(s, i), cp);
        EXPECT_EQ(i, s.size());
    }
}

}  // namespace
