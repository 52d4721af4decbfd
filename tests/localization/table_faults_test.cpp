// Broken replacement tables: each fault is reported naming the rule by its place, the rest of
// the table still works, and rewriting never fails or hangs.
#include <gtest/gtest.h>

#include "localization/localization_fixture.h"
#include "localization/static_hindi_localizer.h"

namespace {

// `code` is pasted between quotes into the JSON below, so it must hold nothing that JSON would
// need escaped.
struct BadCode {
    const char* what;
    const char* code;
};

// Runs each code against both table kinds, since they keep it in different fields.
class BadCodes : public ::testing::TestWithParam<BadCode> {};

// A rule whose code names no character is dropped; the rule after it still applies.
TEST_P(BadCodes, DropTheirRuleOnly) {
    const std::string code = GetParam().code;
    for (TableKind kind : {TableKind::Hindi, TableKind::Tamil}) {
        // The code has to sit in a field the rule really uses, because an unused one is not read.
        // For Hindi, AppendBefore makes the rule need CharacterHexValue2; for Tamil, any
        // CharacterHexValue that is not empty is used.
        const std::string bad = kind == TableKind::Hindi
                                    ? R"({"Character": "kriy", "AppendBefore": true, "CharName": "k",
                                         "CharacterHexValue2": ")" +
                                          code + R"(", "CharacterCombinations": ["a"]})"
                                    : R"({"Character": "kriy", "CharacterHexValue": ")" + code +
                                          R"(", "CharName": "k", "CharacterCombinations": ["a"]})";
        const ReadTable read = TableFromJson(
            kind, "[" + bad + R"(, {"Character": "b", "CharName": "B", "CharacterCombinations": ["b"]}])");
        // "a" stays because its rule is gone, and "b" becomes B through the rule after it. Falling
        // back to the broken rule's CharName would give "kB".
        EXPECT_EQ(read.table.Fix("ab"), "aB") << GetParam().what;
        // Problems are located by the rule's index in the list and the field's name.
        const std::string field =
            kind == TableKind::Hindi ? "[0].CharacterHexValue2" : "[0].CharacterHexValue";
        EXPECT_TRUE(read.Has(field, "\"" + code + "\" is not a character code: the rule \"kriy\" is dropped"))
            << GetParam().what << "\n"
            << read.Problems();
    }
}

// Codes are bare hexadecimal digits, with no prefix, sign or space. 110000 is one past the highest
// code point, 10FFFF. FFFFFFFFFF does not fit in 32 bits, so it must not wrap around into a
// smaller number that looks valid. D800 is half of a UTF-16 pair and no character by itself.
INSTANTIATE_TEST_SUITE_P(Table, BadCodes,
                         ::testing::Values(BadCode{"not hexadecimal", "XYZ"}, BadCode{"a 0x prefix", "0x41"},
                                           BadCode{"a sign", "-41"}, BadCode{"a space", " 41"},
                                           BadCode{"beyond the last code point", "110000"},
                                           BadCode{"far beyond", "FFFFFFFFFF"},
                                           BadCode{"a UTF-16 surrogate", "D800"},
                                           BadCode{"no character", "0"}),
                         [](const auto& p) { return "code" + std::to_string(p.index); });

TEST(TableFaults, AnEmptyCodeDropsOnlyRulesThatUseIt) {
    // AppendStart needs both CharName's code and the second glyph; the default mode needs neither.
    const ReadTable read = TableFromJson(TableKind::Hindi, R"([
        {"Character": "st", "AppendStart": true, "CharName": "", "CharacterHexValue2": "0042", "CharacterCombinations": ["a"]},
        {"Character": "ok", "CharName": "Z", "CharacterHexValue2": "", "CharacterCombinations": ["b"]}])");
    // Rule "st" is gone, so "a" stays; rule "ok" gives Z although its CharacterHexValue2 is empty
    // as well.
    EXPECT_EQ(read.table.Fix("ab"), "aZ");
    EXPECT_TRUE(read.Has("[0].CharName", "\"\" is not a character code: the rule \"st\" is dropped"))
        << read.Problems();
    EXPECT_FALSE(read.Has("[1].CharacterHexValue2", "")) << read.Problems();
}

// An empty sequence is found at every position without moving forward, so a replace-all over it
// would never end.
TEST(TableFaults, AnEmptySequenceIsDroppedInsteadOfMatchingForever) {
    const ReadTable read = TableFromJson(
        TableKind::Tamil, R"([{"Character": "e", "CharacterCombinations": ["", "a"], "CharName": "b",
                                             "CharacterHexValue": ""}])");
    // Only the empty sequence goes. The rule keeps "a", so both letters are replaced and the table
    // still counts one rule.
    EXPECT_EQ(read.table.Fix("aa"), "bb");
    EXPECT_EQ(read.table.size(), 1u);
    EXPECT_TRUE(read.Has("[0].CharacterCombinations[0]", "an empty sequence, dropped")) << read.Problems();
}

// A null counts as missing, the same as a field that is not there.
TEST(TableFaults, MissingAndNullFieldsAreReportedAndReadAsFalseOrEmpty) {
    const ReadTable read =
        TableFromJson(TableKind::Hindi, R"([{"CharacterCombinations": ["a"], "Append": null}])");
    EXPECT_EQ(read.table.Fix("bab"), "bb");  // no flag, no code: CharName, empty
    for (const char* field :
         {"Character", "Append", "AppendBefore", "AppendFirst", "AppendStart", "CharacterHexValue",
          "CharacterHexValue2", "CharRetain", "CharRetain2", "CharName"})
        EXPECT_TRUE(read.Has(std::string("[0].") + field, "missing")) << field << "\n" << read.Problems();
    // Nine absent fields and the null Append make ten. The exact count also shows that the one
    // field given, CharacterCombinations, is not reported.
    EXPECT_EQ(read.problems.size(), 10u) << read.Problems();
}

TEST(TableFaults, RecordsOfTheWrongShapeAreDroppedOneByOne) {
    // The first three rules all aim at "a", so an unchanged "a" in the result shows that none of
    // them survived in part.
    const ReadTable read = TableFromJson(TableKind::Tamil, R"([
        {"Character": "list", "CharacterCombinations": "a", "CharName": "A", "CharacterHexValue": ""},
        {"Character": "item", "CharacterCombinations": ["a", 7], "CharName": "A", "CharacterHexValue": ""},
        {"Character": "code", "CharacterHexValue": 65, "CharacterCombinations": ["a"], "CharName": ""},
        "not a record",
        {"Character": "good", "CharacterCombinations": ["b"], "CharName": "B", "CharacterHexValue": "", "Chr": 1}])");
    EXPECT_EQ(read.table.Fix("ab"), "aB");
    // A dropped rule gives two reports: this one at the rule's place, and the cause at the faulty
    // field or list item.
    for (const char* field : {"[0]", "[1]", "[2]"})
        EXPECT_TRUE(read.Has(field, "the rule is dropped")) << field;
    EXPECT_TRUE(read.Has("[0].CharacterCombinations", "expected a list")) << read.Problems();
    EXPECT_TRUE(read.Has("[1].CharacterCombinations[1]", "expected a text")) << read.Problems();
    EXPECT_TRUE(read.Has("[2].CharacterHexValue", "expected a text")) << read.Problems();
    // A bare string has no fields, so the fault is reported at the record itself.
    EXPECT_TRUE(read.Has("[3]", "expected an object")) << read.Problems();
    EXPECT_TRUE(read.Has("[4].Chr", "unknown field")) << read.Problems();  // a misspelt key is not lost
    // An unknown key is reported but does not cost the rule, which still turned b into B above.
    EXPECT_FALSE(read.Has("[4]", "dropped")) << read.Problems();

    // A flag of the wrong type drops the whole rule, unlike a missing or null flag, which reads as
    // false and keeps it.
    const ReadTable flag = TableFromJson(TableKind::Hindi, R"([{"Character": "flag", "Append": "yes"}])");
    EXPECT_TRUE(flag.Has("[0].Append", "expected true or false")) << flag.Problems();
    EXPECT_TRUE(flag.Has("[0]", "the rule is dropped")) << flag.Problems();
    EXPECT_TRUE(flag.table.empty());
}

TEST(TableFaults, ATableThatIsNoListLeavesTextsUnchanged) {
    // An object, a null and a number: valid JSON each time, but no list.
    for (const char* json : {R"({"Character": "a"})", "null", "3"}) {
        const ReadTable read = TableFromJson(TableKind::Tamil, json);
        EXPECT_TRUE(read.table.empty());
        EXPECT_EQ(read.table.Fix("கொடு"), "கொடு");
        // With no rule to point at, the problem is placed at "(file)".
        EXPECT_TRUE(read.Has("(file)", "expected a list of rules")) << json << "\n" << read.Problems();
    }
}

// Goes through ContentFile with a path, where the other tests pass their JSON as text.
TEST(TableFaults, AMissingTableFileIsReportedAndReadsAsEmpty) {
    ContentProblems problems;
    ContentFile file(ShapingTablePath("NoSuchReplacement"), problems);
    EXPECT_TRUE(ReadHindiReplacementTable(file).empty());
    // Exactly one problem: the reader must not add a complaint about the missing list to the one
    // about the missing file.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Text(),
              "localization/NoSuchReplacement.json: (file): missing content file: "
              "localization/NoSuchReplacement.json");
}

}  // namespace
