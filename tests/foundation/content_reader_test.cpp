// The content reader: typed fields with ranges, problems naming file and field, unknown keys, and
// no exception for any shape of document.
#include "foundation/content_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "support/save_store_fixture.h"

namespace {
// Keeps the order in which the problems were noted and ends each with a line break, so tests can
// compare the order and count the lines.
std::string Text(const ContentProblems& problems) {
    std::string text;
    for (const auto& p : problems) text += p.Text() + "\n";
    return text;
}

/// Reads `json` as "test.json" with `read` and returns its problems, one a line.
std::string Problems(const std::string& json, const std::function<void(ContentObject&)>& read) {
    ContentProblems problems;
    ContentFile file("test.json", engine::Json::parse(json), problems);
    {
        // The block ends the root object before anything is counted: an object reports its unknown
        // fields when it goes out of scope, so reading the list earlier would miss those of the
        // root.
        ContentObject root = file.Root();
        read(root);
    }
    // Only this file writes to the list, so its own count must match the list's size.
    EXPECT_EQ(file.ProblemCount(), problems.size());
    return Text(problems);
}
}  // namespace

TEST(ContentReader, ReadsEveryTypeOfAGoodDocumentWithoutAProblem) {
    const std::string problems = Problems(
        R"({"speed": 12.5, "lanes": 3, "loop": true, "name": "forest", "at": [1, 2, 3],
            "tint": [1, 0.5, 0], "kind": "slide", "reach": {"near": 2}, "ids": [4, 5],
            "models": [{"key": "a", "value": 1}, {"key": "b", "value": 2}], "events": {"x": "E1", "y": "E2"}})",
        [](ContentObject& o) {
            EXPECT_FLOAT_EQ(o.Float("speed", 0, Positive(100)), 12.5f);
            EXPECT_EQ(o.Int("lanes", 0, Between(1, 5)), 3);
            EXPECT_TRUE(o.Bool("loop", false));
            EXPECT_EQ(o.Name("name"), "forest");
            EXPECT_EQ(o.Vec3("at", {}, Between(-10, 10)), engine::Vec3(1, 2, 3));
            // Three numbers make a colour; alpha is filled in as 1.
            EXPECT_EQ(o.Color("tint"), engine::Color(1, 0.5f, 0, 1));
            EXPECT_EQ(o.Choice("kind", 0, {{"jump", 1}, {"slide", 2}}), 2);
            EXPECT_FLOAT_EQ(o.Object("reach").Float("near", 0, NotNegative(5)), 2);
            std::vector<int> ids;
            for (const ContentValue& id : o.List("ids")) ids.push_back(id.Int(0, Between(1, 9)));
            EXPECT_EQ(ids, (std::vector<int>{4, 5}));
            std::string order;
            // The values are numbers, so reading them as texts gives the default "?" and notes one
            // problem for each pair, expected below.
            for (const auto& [key, value] : o.Pairs("models")) order += key + value.String("?") + " ";
            EXPECT_EQ(order, "a? b? ") << "pairs keep authored order";
            for (const auto& [key, value] : o.Entries("events")) order += key + "=" + value.Name() + " ";
            EXPECT_EQ(order, "a? b? x=E1 y=E2 ");
            // Absent fields keep their defaults quietly.
            EXPECT_EQ(o.Int("missing", 7, Between(0, 9)), 7);
            // An absent object can still be read: its fields give their defaults and note nothing.
            EXPECT_EQ(o.Object("none").Float("near", 3, NotNegative(5)), 3);
        });
    // "value": 1 read as a text is a problem of the pair's value, named by its key.
    EXPECT_EQ(problems,
              "test.json: models.a: expected a text, not a number\n"
              "test.json: models.b: expected a text, not a number\n");
}

TEST(ContentReader, BadValuesAreNamedByFieldAndKeepTheDefault) {
    // Each case reads a small document whose value must be refused. The less obvious ones: 1e-50
    // is above 0 as written but becomes 0 in a float; 3.0 is not taken as a whole number;
    // 9000000000000000000 and 18446744073709551615 lie far outside 32 bits, and the second also
    // outside signed 64 bits, where a plain cast would turn it into -1. SharedFloat differs from
    // the rest: it gives back the authored 10, neither the file's 12 nor the default 4.
    struct Case {
        const char* json;
        std::function<bool(ContentObject&)> read;  // true when the default was kept
        const char* problem;
    } cases[] = {
        {R"({"v": "fast"})", [](ContentObject& o) { return o.Float("v", 4, Positive(10)) == 4; },
         "v: expected a number above 0 and at most 10, not a text"},
        {R"({"v": 0})", [](ContentObject& o) { return o.Float("v", 4, Positive(10)) == 4; },
         "v: expected a number above 0 and at most 10, not 0"},
        {R"({"v": 1e308})", [](ContentObject& o) { return o.Float("v", 4, Positive(10)) == 4; },
         "v: expected a number above 0 and at most 10, not 1e+308"},
        {R"({"v": -1e300})", [](ContentObject& o) { return o.Float("v", 4, Between(-10, 10)) == 4; },
         "v: expected a number from -10 to 10"},
        {R"({"v": 1e-50})", [](ContentObject& o) { return o.Float("v", 4, Positive(10)) == 4; },
         "v: expected a number above 0 and at most 10, not 1e-50 (0 as the game keeps it)"},
        {R"({"v": 10.5})", [](ContentObject& o) { return o.Float("v", 4, Positive(10)) == 4; },
         "v: expected a number above 0 and at most 10, not 10.5"},
        {R"({"v": 0.5})",
         [](ContentObject& o) {
             // The two flags leave out the ends of the range, so 0.5 itself is refused.
             return o.Float("v", 4, ContentRange{0, 0.5, true, true}) == 4;
         },
         "v: expected a number above 0 and below 0.5, not 0.5"},
        {R"({"v": 3.0})", [](ContentObject& o) { return o.Int("v", 2, Between(1, 5)) == 2; },
         "v: expected a whole number from 1 to 5, not 3.0"},
        {R"({"v": 9000000000000000000})", [](ContentObject& o) { return o.Int("v", 2, Between(1, 5)) == 2; },
         "v: expected a whole number from 1 to 5, not 9000000000000000000"},
        {R"({"v": 18446744073709551615})", [](ContentObject& o) { return o.Int("v", 2, Between(1, 5)) == 2; },
         "v: expected a whole number from 1 to 5, not 18446744073709551615"},
        {R"({"v": "yes"})", [](ContentObject& o) { return o.Bool("v", true); }, "v: expected true or false"},
        {R"({"v": ""})", [](ContentObject& o) { return o.Name("v").empty(); },
         "v: expected a name, not an empty text"},
        {R"({"v": [1, 2]})",
         [](ContentObject& o) {
             // Two numbers are too few, and the default is kept whole rather than filled in: x is
             // 9, not 1.
             return o.Vec3("v", {9, 9, 9}, Between(0, 5)).x == 9;
         },
         "v: expected 3 numbers, each from 0 to 5, not [1,2]"},
        {R"({"v": [1, 2, 50]})",
         [](ContentObject& o) {
             // One number out of range refuses all three, so the valid 1 does not get through.
             return o.Vec3("v", {9, 9, 9}, Between(0, 5)).x == 9;
         },
         "v: expected 3 numbers, each from 0 to 5, not [1,2,50]"},
        {R"({"v": [1, 2, 3]})", [](ContentObject& o) { return o.Color("v", engine::Color::Black()).r == 0; },
         "v: expected 3 numbers, each from 0 to 1"},
        {R"({"v": "hop"})",
         [](ContentObject& o) {
             return o.Choice("v", 0, {{"jump", 1}, {"slide", 2}}) == 0;
         },
         "v: expected jump or slide, not \"hop\""},
        {R"({"v": "dragon"})",
         [](ContentObject& o) {
             // The lookup finds nothing, so Token gives back null; "pet" serves only as the word
             // for the message.
             return o.Token("v", "pet", [](const std::string&) -> const int* { return nullptr; }) == nullptr;
         },
         "v: unknown pet 'dragon'"},
        {R"({"v": "RunerSpeed"})",
         [](ContentObject& o) { return o.SharedName("v", SharedKind::Float).empty(); },
         "v: unknown shared float 'RunerSpeed'"},
        {R"({"v": "OnHardHit"})",
         [](ContentObject& o) { return o.SharedName("v", SharedKind::Float).empty(); },
         "v: 'OnHardHit' is a shared event, not a float"},
        {R"({"v": 12})",
         [](ContentObject& o) { return o.SharedFloat("v", "RunnerSpeed", 4, Positive(100)) == 10; },
         "v: must be 10, the authored value of RunnerSpeed that the game starts from, not 12"},
        {R"({"v": 5})", [](ContentObject& o) { return o.Object("v").path() == "v"; },
         "v: expected an object, not a number"},
        {R"({"v": {}})", [](ContentObject& o) { return o.List("v").empty(); },
         "v: expected a list, not an object"},
        {R"({"r": {"deep": [{"x": [true]}]}})",
         [](ContentObject& o) {
             // The path grows with each step down, giving r.deep[0].x[0]. The default is 1 too, so
             // it is the message that shows true was not taken as the number 1.
             return o.Object("r").List("deep")[0].Object().List("x")[0].Float(1, Fraction()) == 1;
         },
         "r.deep[0].x[0]: expected a number from 0 to 1, not true"},
    };
    for (const Case& c : cases) {
        bool kept = false;
        const std::string problems = Problems(c.json, [&](ContentObject& o) { kept = c.read(o); });
        // rfind from position 0 is a test for the beginning, so a case may leave out the end of
        // its message.
        EXPECT_EQ(problems.rfind(std::string("test.json: ") + c.problem, 0), 0u) << c.json << "\n"
                                                                                 << problems;
        // One line break means one problem: a refused field counts as read and is not reported
        // again as unknown.
        EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), 1) << problems;
        EXPECT_TRUE(kept) << c.json;
    }
}

TEST(ContentReader, MissingAndUnknownFieldsAreReportedOnce) {
    EXPECT_EQ(
        Problems(R"({"name": null, "spede": 3, "reach": {"far": 1, "nera": 2}, "list": [{"a": 1, "b": 2}]})",
                 [](ContentObject& o) {
                     o.Name("name");  // null is absent: required, so missing
                     // This object lasts only for the statement, so its unknown field is noted
                     // here, ahead of the root's "spede", which waits until the root ends.
                     o.Object("reach").Float("far", 0, NotNegative(5));
                     // Ignore marks a field as known without reading it, which leaves just b to
                     // report.
                     for (const ContentValue& item : o.List("list")) item.Object().Ignore("a");
                     o.Object("extra").Name("id");  // inside an absent object: nothing missing
                 }),
        "test.json: name: missing\n"
        "test.json: reach.nera: unknown field\n"
        "test.json: list[0].b: unknown field\n"
        "test.json: spede: unknown field\n");
    // A record skipped after its first problem reports nothing more.
    EXPECT_EQ(Problems(R"({"name": 5, "other": 1})",
                       [](ContentObject& o) {
                           // Without this the root would also report "other" as an unknown field
                           // when it ends.
                           if (o.Name("name").empty()) o.Dismiss();
                       }),
              "test.json: name: expected a name, not a number\n");
}

TEST(ContentReader, PairsSkipMalformedAndRepeatedEntries) {
    std::vector<std::string> keys;
    const std::string problems = Problems(
        R"({"m": [{"key": "a", "value": 1}, {"key": "a", "value": 2}, {"value": 3}, 7,
                  {"key": "b", "value": null}, {"key": "c", "value": 4, "note": "x"}]})",
        [&](ContentObject& o) {
            // Pairs checks the whole list before the loop body reads a value, so its own problems
            // come first and m.b comes last. Shape problems are named by index, value problems by
            // key.
            for (const auto& [key, value] : o.Pairs("m")) {
                keys.push_back(key);
                // A null value still makes a valid pair, so b reaches this read and is refused
                // only here.
                value.Int(0, Between(0, 9));
            }
        });
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"})) << "the first of a repeated key wins";
    EXPECT_EQ(problems,
              "test.json: m[1]: 'a' is listed twice\n"
              "test.json: m[2]: expected {\"key\": name, \"value\": ...}\n"
              "test.json: m[3]: expected {\"key\": name, \"value\": ...}\n"
              "test.json: m[5].note: unknown field\n"
              "test.json: m.b: expected a whole number from 0 to 9, not null\n");
}

TEST(ContentReader, FilesThatCannotBeReadAreOneProblem) {
    TempDir dir;
    // The content root is shared by the whole program, so it is kept here and put back at the end.
    const std::string original = engine::Content::Root();
    engine::Content::SetRoot(dir.path());
    // The unnamed stream closes at the end of the statement, so the text is written out before the
    // reader opens the file.
    std::ofstream(dir.path() + "/broken.json") << "{\"a\": ";
    std::ofstream(dir.path() + "/list.json") << "[1, 2]";
    struct Case {
        const char* path;
        const char* problem;
    } cases[] = {
        {"absent.json", "absent.json: (file): missing content file: absent.json"},
        {"broken.json", "broken.json: (file): broken.json: not valid JSON"},
        {"list.json", "list.json: (file): expected a JSON object, not a list"},
        {"../outside.json", "../outside.json: (file): refused path outside the content folder"},
    };
    for (const Case& c : cases) {
        ContentProblems problems;
        ContentFile file(c.path, problems);
        // A file that failed to load still gives a root to read. The required name is then not
        // reported as missing, so the one problem is about the file.
        file.Root().Name("required");
        ASSERT_EQ(problems.size(), 1u) << Text(problems);
        EXPECT_EQ(problems[0].Text().rfind(c.problem, 0), 0u) << problems[0].Text();
    }
    engine::Content::SetRoot(original);
}

// Whatever shape a document has, no read throws: each either reads or notes a problem.
TEST(ContentReader, NoShapeOfValueThrows) {
    // Each text must be valid JSON, because Problems() parses it with a call that throws on bad
    // text, which would fail the test before any read.
    const char* values[] = {"null",
                            "true",
                            "-1",
                            "0",
                            "1.5",
                            "1e308",
                            "18446744073709551615",
                            "\"x\"",
                            "\"\"",
                            "[]",
                            "[1,2,3]",
                            "[null]",
                            "{}",
                            "{\"a\":1}",
                            "[{\"key\":1}]",
                            "[{\"key\":\"k\",\"value\":[]}]"};
    // Results are dropped, since only a throw matters. The nested reads go one level deeper, so a
    // wrong outer shape must also give something that can be read.
    const std::function<void(ContentObject&)> reads[] = {
        [](ContentObject& o) { o.String("v"); },
        [](ContentObject& o) { o.Name("v"); },
        [](ContentObject& o) { o.Float("v", 0, Between(-1, 1)); },
        [](ContentObject& o) { o.Int("v", 0, Between(-1, 1)); },
        [](ContentObject& o) { o.Bool("v", false); },
        [](ContentObject& o) { o.Vec3("v", {}, Between(-1, 1)); },
        [](ContentObject& o) { o.Color("v"); },
        [](ContentObject& o) { o.Object("v", Presence::Required).Float("a", 0, Between(0, 1)); },
        [](ContentObject& o) {
            for (const ContentValue& item : o.List("v")) item.Object().Name("key");
        },
        [](ContentObject& o) {
            for (const auto& [key, value] : o.Pairs("v")) value.List();
        },
        [](ContentObject& o) {
            for (const auto& [key, value] : o.Entries("v")) value.Name();
        },
        [](ContentObject& o) {
            o.Choice("v", 0, {{"x", 1}});
        },
        [](ContentObject& o) {
            // Finds "x" alone, so the lookup is tried both with a hit and with a miss.
            o.Token("v", "kind", [](const std::string& n) { return n == "x" ? &n : nullptr; });
        },
    };
    // 16 values times 13 reads make 208 combinations, and Problems() checks the problem count of
    // each one as well.
    for (const char* value : values)
        for (const auto& read : reads)
            EXPECT_NO_THROW(Problems(std::string("{\"v\": ") + value + "}", read)) << value;
}
