// Broken replacement tables: each fault is logged naming the table and the rule, the rest of the
// table still works, and rewriting never fails or hangs.
#include <gtest/gtest.h>

#include "localization/localization_fixture.h"
#include "localization/shaping_table_file.h"

namespace {

struct BadCode {
    const char* what;
    const char* code;
};

class BadCodes : public ::testing::TestWithParam<BadCode> {};

// A rule whose code names no character is dropped; the rule after it still applies.
TEST_P(BadCodes, DropTheirRuleOnly) {
    const std::string code = GetParam().code;
    for (TableKind kind : {TableKind::Hindi, TableKind::Tamil}) {
        const std::string bad = kind == TableKind::Hindi
                                    ? R"({"Character": "kriy", "AppendBefore": true, "CharName": "k",
                                         "CharacterHexValue2": ")" +
                                          code + R"(", "CharacterCombinations": ["a"]})"
                                    : R"({"Character": "kriy", "CharacterHexValue": ")" + code +
                                          R"(", "CharName": "k", "CharacterCombinations": ["a"]})";
        LogCapture log;
        const auto table = TableFromJson(
            kind, "[" + bad + R"(, {"Character": "b", "CharName": "B", "CharacterCombinations": ["b"]}])",
            "Pack");
        EXPECT_EQ(table.Fix("ab"), "aB") << GetParam().what;
        const std::string field = kind == TableKind::Hindi ? "CharacterHexValue2" : "CharacterHexValue";
        EXPECT_NE(log.Warnings().find("Pack[0] \"kriy\" dropped: " + field + " \"" + code + "\""),
                  std::string::npos)
            << GetParam().what << "\n"
            << log.Warnings();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BadCodes,
                         ::testing::Values(BadCode{"not hexadecimal", "XYZ"}, BadCode{"a 0x prefix", "0x41"},
                                           BadCode{"a sign", "-41"}, BadCode{"a space", " 41"},
                                           BadCode{"beyond the last code point", "110000"},
                                           BadCode{"far beyond", "FFFFFFFFFF"},
                                           BadCode{"a UTF-16 surrogate", "D800"},
                                           BadCode{"no character", "0"}),
                         [](const auto& p) { return "code" + std::to_string(p.index); });

TEST(TableFaults, AnEmptyCodeDropsOnlyRulesThatUseIt) {
    LogCapture log;
    // AppendStart needs both CharName's code and the second glyph; the default mode needs neither.
    const auto table = TableFromJson(TableKind::Hindi, R"([
        {"Character": "st", "AppendStart": true, "CharName": "", "CharacterHexValue2": "0042", "CharacterCombinations": ["a"]},
        {"Character": "ok", "CharName": "Z", "CharacterHexValue2": "", "CharacterCombinations": ["b"]}])",
                                     "Pack");
    EXPECT_EQ(table.Fix("ab"), "aZ");
    EXPECT_NE(log.Warnings().find("Pack[0] \"st\" dropped: CharName \"\" is not a character code"),
              std::string::npos)
        << log.Warnings();
    EXPECT_EQ(log.Warnings().find("Pack[1] \"ok\" dropped"), std::string::npos) << log.Warnings();
}

TEST(TableFaults, AnEmptySequenceIsDroppedInsteadOfMatchingForever) {
    LogCapture log;
    const auto table = TableFromJson(
        TableKind::Tamil, R"([{"Character": "e", "CharacterCombinations": ["", "a"], "CharName": "b"}])",
        "TamilReplacement");
    EXPECT_EQ(table.Fix("aa"), "bb");
    EXPECT_EQ(table.size(), 1u);
    EXPECT_NE(log.Warnings().find(
                  "TamilReplacement[0] \"e\": an empty sequence in CharacterCombinations is dropped"),
              std::string::npos)
        << log.Warnings();
}

TEST(TableFaults, MissingAndNullFieldsReadAsFalseOrEmpty) {
    LogCapture log;
    const auto table =
        TableFromJson(TableKind::Hindi,
                      R"([{"CharacterCombinations": ["a"], "Append": null}, {"Character": "x"}])", "Pack");
    EXPECT_EQ(table.Fix("bab"), "bb");  // no flag, no code: CharName, empty
    const std::string w = log.Warnings();
    EXPECT_NE(
        w.find("Pack[0] has no Character, Append, AppendBefore, AppendFirst, AppendStart, CharacterHexValue, "
               "CharacterHexValue2, CharRetain, CharRetain2, CharName: read as false or empty"),
        std::string::npos)
        << w;
    EXPECT_NE(w.find("Pack[1] \"x\" has no Append"), std::string::npos) << w;
}

TEST(TableFaults, RecordsOfTheWrongShapeAreDroppedOneByOne) {
    LogCapture log;
    const auto table = TableFromJson(TableKind::Hindi, R"([
        {"Character": "flag", "Append": "yes", "CharacterCombinations": ["a"], "CharName": "A"},
        {"Character": "list", "CharacterCombinations": "a", "CharName": "A"},
        {"Character": "item", "CharacterCombinations": ["a", 7], "CharName": "A"},
        {"Character": "code", "CharacterHexValue": 65, "CharacterCombinations": ["a"]},
        "not a record",
        {"Character": "good", "CharacterCombinations": ["b"], "CharName": "B"}])",
                                     "Pack");
    EXPECT_EQ(table.Fix("ab"), "aB");
    const std::string w = log.Warnings();
    for (const char* line : {"Pack[0] \"flag\" dropped: Append is not true or false",
                             "Pack[1] \"list\" dropped: CharacterCombinations is not a list of strings",
                             "Pack[2] \"item\" dropped: CharacterCombinations is not a list of strings",
                             "Pack[3] \"code\" dropped: CharacterHexValue is not a string",
                             "Pack[4] dropped: not a rule record"})
        EXPECT_NE(w.find(line), std::string::npos) << line << "\n" << w;
}

TEST(TableFaults, ATableThatIsNoListLeavesTextsUnchanged) {
    for (const char* json : {R"({"Character": "a"})", "null", "3"}) {
        LogCapture log;
        const auto table = TableFromJson(TableKind::Tamil, json, "TamilReplacement");
        EXPECT_TRUE(table.empty());
        EXPECT_EQ(table.Fix("கொடு"), "கொடு");
        EXPECT_NE(log.Warnings().find("TamilReplacement is not a list of rules"), std::string::npos) << json;
    }
}

TEST(TableFaults, AMissingTableFileIsLoggedAndLoadsNothing) {
    LogCapture log;
    EXPECT_FALSE(LoadShapingTable("NoSuchReplacement"));
    EXPECT_NE(log.Warnings().find("NoSuchReplacement not loaded"), std::string::npos) << log.Warnings();
    EXPECT_EQ(ShapingTablePath("HindiReplacement"), "localization/HindiReplacement.json");
}

}  // namespace
