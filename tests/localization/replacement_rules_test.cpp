// How the Hindi and Tamil replacement tables rewrite text: rules in table order, each a
// replace-all over the output of the rules before it, with the replacement built by the rule's mode.
#include <gtest/gtest.h>

#include "localization/localization_fixture.h"

namespace {

// One row: `table` is a JSON list of rules read as `kind`, and rewriting `text` with it must give
// `expected`. `what` describes the row in a failure message.
struct FixCase {
    const char* what;
    TableKind kind;
    // In a Hindi rule CharacterHexValue, when set, wins over every flag. The other codes matter
    // only in the modes that use them: Append and AppendBefore take CharName as text, while
    // AppendFirst and AppendStart read it as a hexadecimal code, so 0061 gives "a". CharRetain is
    // text and CharRetain2 is a code. A Tamil rule has one choice only: its CharacterHexValue, or
    // CharName when that is empty.
    const char* table;
    const char* text;
    const char* expected;
};

// Each row becomes a test of its own, so one failing row does not hide the others.
class ReplacementRules : public ::testing::TestWithParam<FixCase> {};

TEST_P(ReplacementRules, RewriteAsTheTableSays) {
    const FixCase& c = GetParam();
    // Besides the table, the result holds the problems met while reading it. They are printed on
    // failure but not checked, because many rows leave out fields they do not need and absent
    // fields are reported.
    const ReadTable read = TableFromJson(c.kind, c.table);
    EXPECT_EQ(read.table.Fix(c.text), c.expected) << c.what << "\n" << read.Problems();
}

// For "abd abd" the rule ab to c gives "cd cd", and the rule cd to e then gives "e e"; with the
// rules swapped "abd" stops at "cd". Inside one rule, "abb" becomes "Xb" through "ab" and "XX"
// through "b". In AppendFirst rows the Character name can change the order: "kriy" gives a, B, D,
// r and "iksii" gives a, B, r, D, while "kr" ignores CharRetain2. CharName 006B puts k last and
// leaves CharRetain out. Moving a rule or renaming its Character can therefore change the text
// shown.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplacementRules,
    ::testing::Values(
        FixCase{"an empty table passes the text unchanged", TableKind::Hindi, "[]", "खेलो कूदो", "खेलो कूदो"},
        FixCase{"the second rule rewrites the first one's output", TableKind::Hindi,
                R"([{"CharacterCombinations": ["ab"], "CharName": "c"},
                    {"CharacterCombinations": ["cd"], "CharName": "e"}])",
                "abd abd", "e e"},
        FixCase{"in the other order the first rule has nothing to rewrite yet", TableKind::Hindi,
                R"([{"CharacterCombinations": ["cd"], "CharName": "e"},
                    {"CharacterCombinations": ["ab"], "CharName": "c"}])",
                "abd", "cd"},
        FixCase{"a rule's sequences run in list order", TableKind::Hindi,
                R"([{"CharacterCombinations": ["ab", "b"], "CharName": "X"}])", "abb", "XX"},
        FixCase{"replace-all goes left to right without overlaps", TableKind::Hindi,
                R"([{"CharacterCombinations": ["aa"], "CharName": "b"}])", "aaaaa", "bba"},
        FixCase{"a replacement that holds its own sequence is not searched again", TableKind::Hindi,
                R"([{"CharacterCombinations": ["a"], "CharName": "aa"}])", "aba", "aabaa"},
        FixCase{"AppendBefore puts the second glyph in front of CharName", TableKind::Hindi,
                R"([{"AppendBefore": true, "CharName": "k", "CharacterHexValue2": "0041",
                     "CharacterCombinations": ["कि"]}])",
                "कि कि", "Ak Ak"},
        FixCase{"Append puts it after", TableKind::Hindi,
                R"([{"Append": true, "CharName": "ab", "CharacterHexValue2": "0042",
                     "CharacterCombinations": ["x"]}])",
                "x", "abB"},
        FixCase{"the first flag set decides: Append before AppendBefore", TableKind::Hindi,
                R"([{"Append": true, "AppendBefore": true, "CharName": "n", "CharacterHexValue2": "0042",
                     "CharacterCombinations": ["x"]}])",
                "x", "nB"},
        FixCase{"a plain substitution ignores the flags", TableKind::Hindi,
                R"([{"Append": true, "AppendBefore": true, "AppendFirst": true, "CharacterHexValue": "0915",
                     "CharacterHexValue2": "0041", "CharName": "n", "CharacterCombinations": ["q", "w"]}])",
                "qw", "कक"},
        FixCase{"AppendFirst: CharName's glyph, the second glyph, CharRetain", TableKind::Hindi,
                R"([{"Character": "kr", "AppendFirst": true, "CharName": "0061", "CharacterHexValue2": "0042",
                     "CharRetain": "rr", "CharRetain2": "0044", "CharacterCombinations": ["x"]}])",
                "x", "aBrr"},
        FixCase{
            "AppendFirst with CharName 006B: the second glyph, then k", TableKind::Hindi,
            R"([{"AppendFirst": true, "CharName": "006B", "CharacterHexValue2": "0042", "CharRetain": "rr",
                     "CharacterCombinations": ["x"]}])",
            "x", "Bk"},
        FixCase{
            "AppendFirst for kriy adds the CharRetain2 glyph before CharRetain", TableKind::Hindi,
            R"([{"Character": "kriy", "AppendFirst": true, "CharName": "0061", "CharacterHexValue2": "0042",
                     "CharRetain": "r", "CharRetain2": "0044", "CharacterCombinations": ["x"]}])",
            "x", "aBDr"},
        FixCase{
            "AppendFirst for iksii adds it after CharRetain", TableKind::Hindi,
            R"([{"Character": "iksii", "AppendFirst": true, "CharName": "0061", "CharacterHexValue2": "0042",
                     "CharRetain": "r", "CharRetain2": "0044", "CharacterCombinations": ["x"]}])",
            "x", "aBrD"},
        FixCase{"AppendStart: CharName's glyph, CharRetain, the second glyph", TableKind::Hindi,
                R"([{"AppendStart": true, "CharName": "0061", "CharRetain": "r", "CharacterHexValue2": "0042",
                     "CharacterCombinations": ["x"]}])",
                "x", "arB"},
        FixCase{"no flag: CharName as it stands, without reading the unused code", TableKind::Hindi,
                R"([{"CharName": "ि", "CharacterHexValue2": "", "CharacterCombinations": ["x"]}])", "x", "ि"},
        FixCase{"Tamil with no code substitutes CharName", TableKind::Tamil,
                R"([{"CharacterCombinations": ["கொ"], "CharacterHexValue": "", "CharName": "ெகா"}])", "கொடு",
                "ெகாடு"},
        FixCase{
            "Tamil with a code substitutes its one character", TableKind::Tamil,
            R"([{"CharacterCombinations": ["கு", "டு"], "CharacterHexValue": "e81e", "CharName": "unused"}])",
            "குடு", "\uE81E\uE81E"},
        FixCase{"codes above FFFF name one whole character (Hindi)", TableKind::Hindi,
                R"([{"CharacterCombinations": ["x"], "CharacterHexValue": "1F600"}])", "x!", "\U0001F600!"},
        FixCase{"codes above FFFF name one whole character (Tamil)", TableKind::Tamil,
                R"([{"CharacterCombinations": ["x"], "CharacterHexValue": "10FFFD"}])", "x", "\U0010FFFD"}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

// "ravi" is one of the Character names with an ordering of its own, in which the CharRetain2 glyph
// is used. CharRetain is empty here, so the test does not tell on which side of it that glyph
// goes.
TEST(ReplacementRules, SpecialOrderingsLogTheirDotGlyphWhenTheyApply) {
    // Created before the table is read, so the empty check below covers reading as well as the
    // first rewrite.
    ShapingLog log;
    const IndicReplacementTable table =
        TableFromJson(TableKind::Hindi, R"([{"Character": "ravi", "AppendFirst": true,
        "CharName": "0061", "CharacterHexValue2": "0042", "CharRetain": "", "CharRetain2": "0044",
        "CharacterCombinations": ["x"]}])")
            .table;
    // There is no x in "yy", so the rule does not apply and nothing may be logged: the line
    // belongs to a replacement, not to loading the table.
    EXPECT_EQ(table.Fix("yy"), "yy");
    EXPECT_TRUE(log.infos.empty());
    // The codes 0061, 0042 and 0044 give a, B and D.
    EXPECT_EQ(table.Fix("x"), "aBD");
    // One match gives one line. The assert also keeps the next check from indexing an empty list.
    ASSERT_EQ(log.infos.size(), 1u);
    EXPECT_EQ(log.infos[0], "dot D");
}

}  // namespace
