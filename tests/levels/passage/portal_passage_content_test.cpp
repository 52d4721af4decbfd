// The authored passage: the shipped one, and the slips that leave the built-in passage in place,
// each named by file and field.
#include "levels/passage/portal_passage_content.h"

#include <gtest/gtest.h>

TEST(PortalPassageContentTest, TheShippedPassage) {
    PortalPassageContent content;
    ContentProblems problems;
    EXPECT_TRUE(content.Load(problems));
    // Lists the problems one by one, so a failing load shows which fields are at fault.
    for (const auto& p : problems) ADD_FAILURE() << p.Text();
    EXPECT_FLOAT_EQ(content.approach.time, 2);
    EXPECT_FLOAT_EQ(content.approach.cutOffPoint, 0.8f);
    EXPECT_EQ(content.slide.timeline.Problem(), "");
    // About two seconds, ending on the new level's start segment before its first block.
    EXPECT_NEAR(content.slide.timeline.duration, 2, 0.5f);
    for (const auto& track : content.slide.timeline.tracks)
        if (track.target == SlideTimeline::Target::Player &&
            track.keys.property == engine::AnimatedProperty::Position) {
            // Sampled at the timeline's duration and not at the last key, because the runner is
            // handed over when the timeline ends.
            const engine::Vec3 end = track.keys.SampleValue(content.slide.timeline.duration);
            EXPECT_GE(end.z, 0.0f);
            EXPECT_LT(end.z, 15.0f) << "before the level's spawner and its first block";
        }
}

TEST(PortalPassageContentTest, SlipsAreNamedAndTheBuiltInPassageStays) {
    struct Slip {
        const char* pointer;
        const char* value;
        const char* field;
    } slips[] = {
        {"/approach/time", "0", "approach.time"},
        {"/approach/time", "-2", "approach.time"},
        {"/approach/cutOffPoint", "0", "approach.cutOffPoint"},
        {"/approach/cutOffPoint", "1.2", "approach.cutOffPoint"},
        {"/slide/timeline/tracks", "[]", "slide.timeline.tracks"},
        {"/slide/animationTimings/0/characterState", R"("Wobbling")",
         "slide.animationTimings[0].characterState"},
        {"/slide/animationTimings/0/timing", "[1, 0.5]", "slide.animationTimings[0].timing"},
    };
    // Default-constructed and not loaded from anywhere, it is the reference for what must remain
    // after a rejected read.
    const PortalPassageContent builtIn;
    for (const Slip& s : slips) {
        ContentProblems read;
        PortalPassageContent shipped;
        // Each case changes one value of a valid document; if the shipped file had problems of its
        // own, the count of one below would mean nothing.
        ASSERT_TRUE(shipped.Load(read));
        engine::Json doc = engine::Json::parse(R"({})");
        {
            // The shipped file with one slip.
            ContentFile file(PortalPassageContent::kPath, read);
            // Copied out, because the file object ends with this block while the document is still
            // to be changed and read.
            doc = *file.RootValue().Json();
        }
        // Replaces the one value the pointer leads to, array elements included:
        // "/slide/animationTimings/0/timing" becomes [1, 0.5], a stretch that ends before it
        // starts.
        doc[engine::Json::json_pointer(s.pointer)] = engine::Json::parse(s.value);
        PortalPassageContent content;
        ContentProblems problems;
        EXPECT_FALSE(content.Read(doc, problems)) << s.pointer;
        // Must stop the test on a mismatch, as the next line reads problems[0]. The message checks
        // for an empty list for the same reason.
        ASSERT_EQ(problems.size(), 1u) << s.pointer << ": " << (problems.empty() ? "" : problems[0].Text());
        EXPECT_EQ(problems[0].field, s.field) << problems[0].Text();
        // Both halves are compared for every slip, so a fault in the slide must also keep the
        // approach from being taken over, and the reverse.
        EXPECT_EQ(content.approach.path, builtIn.approach.path);
        EXPECT_FLOAT_EQ(content.slide.timeline.duration, builtIn.slide.timeline.duration);
    }
}
