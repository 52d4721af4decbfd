// The one reader of a model part: each field checked against the caller's ranges, each problem
// named by its field, and a bad field keeping the part's default.
#include "foundation/model_part.h"

#include <gtest/gtest.h>

namespace {
struct Read {
    ModelPart part;
    std::string problems;  // one a line, without the file's name
};

Read ReadOne(const std::string& json, ContentRange size, ContentRange offset) {
    ContentProblems problems;
    ContentFile file("models.json", engine::Json::parse(R"({"parts": [)" + json + "]}"), problems);
    Read read;
    {
        ContentObject root = file.Root();
        for (const ContentValue& value : root.List("parts")) read.part = ReadModelPart(value, size, offset);
    }
    for (const ContentProblem& p : problems) read.problems += p.field + ": " + p.problem + "\n";
    return read;
}

// Pets' scale and the track's: the same part can be fine for one and too big for the other.
constexpr ContentRange kPetSize = Positive(20);
constexpr ContentRange kPetOffset = Between(-20, 20);
constexpr ContentRange kTrackSize = NotNegative(100);
constexpr ContentRange kTrackOffset = Between(-100, 100);
}  // namespace

TEST(ModelPartReader, ReadsEveryFieldOfAGoodPart) {
    const Read read = ReadOne(R"({"shape": "cylinder", "size": [1, 2, 3], "offset": [0, 1.5, -2],
                                  "color": [1, 0.5, 0, 0.25]})",
                              kPetSize, kPetOffset);
    EXPECT_EQ(read.problems, "");
    EXPECT_EQ(read.part.shape, "cylinder");
    EXPECT_EQ(read.part.size, engine::Vec3(1, 2, 3));
    EXPECT_EQ(read.part.offset, engine::Vec3(0, 1.5f, -2));
    EXPECT_EQ(read.part.color, engine::Color(1, 0.5f, 0, 0.25f));

    // Every field may be left out: a white unit box at the pivot.
    const Read bare = ReadOne("{}", kPetSize, kPetOffset);
    EXPECT_EQ(bare.problems, "");
    EXPECT_EQ(bare.part.shape, "box");
    EXPECT_EQ(bare.part.size, engine::Vec3(1, 1, 1));
    EXPECT_EQ(bare.part.offset, engine::Vec3(0, 0, 0));
    EXPECT_EQ(bare.part.color, engine::Color::White());
}

TEST(ModelPartReader, BadFieldsAreNamedAndKeepTheDefaultWithinTheCallersRanges) {
    const ModelPart unit{.shape = "box"};  // a white unit box at the pivot
    struct Case {
        const char* json;
        ContentRange size, offset;
        const char* problems;
        ModelPart part;
    } cases[] = {
        {R"({"shape": "cone", "size": [1, 2, 3]})",
         kPetSize,
         kPetOffset,
         "parts[0].shape: expected box, sphere or cylinder, not \"cone\"\n",
         {.shape = "box", .size = {1, 2, 3}}},
        {R"({"shape": 3})", kPetSize, kPetOffset, "parts[0].shape: expected box, sphere or cylinder, not 3\n",
         unit},
        // The size's range is the caller's: 30 is too big for a pet, fine on the track.
        {R"({"size": [30, 1, 1]})", kPetSize, kPetOffset,
         "parts[0].size: expected 3 numbers, each above 0 and at most 20, not [30,1,1]\n", unit},
        {R"({"size": [30, 1, 1]})", kTrackSize, kTrackOffset, "", {.shape = "box", .size = {30, 1, 1}}},
        // A flat part only where the caller allows 0.
        {R"({"size": [0, 1, 1]})", kPetSize, kPetOffset,
         "parts[0].size: expected 3 numbers, each above 0 and at most 20, not [0,1,1]\n", unit},
        {R"({"size": [0, 1, 1]})", kTrackSize, kTrackOffset, "", {.shape = "box", .size = {0, 1, 1}}},
        {R"({"size": [1, 1]})", kTrackSize, kTrackOffset,
         "parts[0].size: expected 3 numbers, each from 0 to 100, not [1,1]\n", unit},
        {R"({"offset": [0, 50, 0]})", kPetSize, kPetOffset,
         "parts[0].offset: expected 3 numbers, each from -20 to 20, not [0,50,0]\n", unit},
        {R"({"offset": [0, 50, 0]})", kTrackSize, kTrackOffset, "", {.shape = "box", .offset = {0, 50, 0}}},
        {R"({"offset": "up"})", kTrackSize, kTrackOffset,
         "parts[0].offset: expected 3 numbers, each from -100 to 100, not \"up\"\n", unit},
        {R"({"color": [2, 0, 0]})", kPetSize, kPetOffset,
         "parts[0].color: expected 3 numbers, each from 0 to 1", unit},
        // A misspelt key is never silently ignored.
        {R"({"colour": [1, 0, 0]})", kPetSize, kPetOffset, "parts[0].colour: unknown field\n", unit},
        {"5", kPetSize, kPetOffset, "parts[0]: expected an object, not a number\n", unit},
        // Several bad fields are each named; the good ones are still read.
        {R"({"shape": "cube", "size": [1, 2, 3], "offset": [99, 0, 0], "color": [0, 0, 1]})",
         kPetSize,
         kPetOffset,
         "parts[0].shape: expected box, sphere or cylinder, not \"cube\"\n"
         "parts[0].offset: expected 3 numbers, each from -20 to 20, not [99,0,0]\n",
         {.shape = "box", .size = {1, 2, 3}, .color = {0, 0, 1}}},
    };
    for (const Case& c : cases) {
        const Read read = ReadOne(c.json, c.size, c.offset);
        if (*c.problems == '\0')
            EXPECT_EQ(read.problems, "") << c.json;
        else
            EXPECT_EQ(read.problems.rfind(c.problems, 0), 0u) << c.json << "\n" << read.problems;
        EXPECT_EQ(read.part.shape, c.part.shape) << c.json;
        EXPECT_EQ(read.part.size, c.part.size) << c.json;
        EXPECT_EQ(read.part.offset, c.part.offset) << c.json;
        EXPECT_EQ(read.part.color, c.part.color) << c.json;
    }
}
