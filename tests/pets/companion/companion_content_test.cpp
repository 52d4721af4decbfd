// The companion's content: the shipped file reads clean against the shipped pets, and each kind of
// authoring slip (a state without clips, a rig naming a part the model lacks, ...) is named.
#include "pets/companion/companion_content.h"

#include <gtest/gtest.h>

#include <functional>

#include "levels/level_content.h"
#include "pets/pet_content.h"
#include "platform/content.h"
#include "platform/log.h"

namespace {

// Checks the companion content from both sides: the shipped file must load without problems and
// fit the shipped pet catalogue, and copies of it with one slip each must be refused. Shipped()
// returns a fresh copy of the parsed document, or an empty Json if the asset or its json is
// missing, which the slip test stops on by requiring an object. Since each case starts from the
// shipped file, that file has to stay clean for the reported problem to come from the slip.
engine::Json Shipped() {
    auto asset = engine::Content::Load(CompanionContent::kPath);
    return asset && asset->json ? *asset->json : engine::Json();
}

const AllPetData& ShippedPets() {
    return StaticPetContent().pets;
}

TEST(CompanionContentTest, TheShippedFileGivesEveryStateItsClipsAndEveryPetItsHead) {
    engine::Log::SetConsole(false);
    CompanionContent content;
    ContentProblems problems;
    EXPECT_TRUE(content.Load(problems, &ShippedPets()));
    for (const auto& p : problems) ADD_FAILURE() << p.Text();
    EXPECT_FLOAT_EQ(content.mimic.delay, 0.3f);
    EXPECT_EQ(content.mimic.positionOffSet, engine::Vec3(1.3f, 0, -0.8f));
    EXPECT_EQ(content.actionToCharacterState.at("Jump"), PetState::Jumping);
    EXPECT_EQ(content.actionToCharacterState.at("Slide"), PetState::Sliding);
    EXPECT_EQ(content.actionToCharacterState.at("MoveLeft"), PetState::Running);
    EXPECT_GE(content.animations.AllcharacterStateToAnimation.at(PetState::Idle).size(), 2u);
    // The cast needs the PetState values to run from 0 to kPetStateCount - 1 without gaps; a state
    // added outside that range would go unchecked.
    for (int32_t s = 0; s < kPetStateCount; ++s)
        EXPECT_TRUE(content.animations.GetFirstAnimationState(static_cast<PetState>(s))) << s;
    for (const PetDataVariations& pet : ShippedPets().allPetDataVariations()) {
        const PetRig* rig = content.RigOf(pet.petID);
        // Stops the test here, because the next line reads through the pointer.
        ASSERT_TRUE(rig) << pet.petID;
        EXPECT_FALSE(rig->head.empty()) << pet.petID;
    }
}

TEST(CompanionContentTest, AuthoringSlipsAreNamedByField) {
    engine::Log::SetConsole(false);
    struct Case {
        const char* what;
        std::function<void(engine::Json&)> change;
        const char* field;
        // Looked for anywhere in the problem's text, so the wording around it can change without
        // breaking the case.
        const char* problem;
    };
    const Case cases[] = {
        {"a state with no clips", [](engine::Json& d) { d["clips"]["Celebrate"] = engine::Json::array(); },
         "clips.Celebrate", "needs a clip"},
        {"a state left out", [](engine::Json& d) { d["clips"].erase("Eat"); }, "clips.Eat", "needs a clip"},
        {"one idle clip",
         [](engine::Json& d) { d["clips"]["Idle"] = engine::Json::array({d["clips"]["Idle"][0]}); },
         "clips.Idle", "at least two"},
        {"no state of that name", [](engine::Json& d) { d["clips"]["Dancing"] = d["clips"]["Eat"]; },
         "clips.Dancing", "not a pet state"},
        {"a key past the clip's end", [](engine::Json& d) { d["clips"]["Eat"][0]["length"] = 0.1; },
         "clips.Eat[0]", ""},
        {"a part the model lacks",
         [](engine::Json& d) {
             // The part that does not exist stands second in the list, so the field has to carry
             // the index 1 and not just name the list.
             d["rigs"][0]["head"] = {1, 40};
         },
         "rigs[0].head[1]", "no part 40"},
        {"a pet not in the catalogue", [](engine::Json& d) { d["rigs"][0]["petID"] = 999; }, "rigs[0].petID",
         "no pet 999"},
        {"a pet without a rig", [](engine::Json& d) { d["rigs"].erase(d["rigs"].size() - 1); }, "rigs",
         "has no rig"},
        {"a negative delay", [](engine::Json& d) { d["mimic"]["delay"] = -1; }, "mimic.delay", ""},
        {"an unknown state for an action",
         [](engine::Json& d) { d["actionToCharacterState"]["Jump"] = "Hop"; }, "actionToCharacterState.Jump",
         ""},
    };
    for (const Case& c : cases) {
        // Read anew for each case, so one case's slip cannot carry over into the next.
        engine::Json doc = Shipped();
        ASSERT_TRUE(doc.is_object());
        c.change(doc);
        CompanionContent content;
        ContentProblems problems;
        EXPECT_FALSE(content.Read(doc, problems, &ShippedPets())) << c.what;
        bool named = false;
        // A slip may raise several problems. One of them has to match both the field and the text;
        // the others are ignored.
        for (const auto& p : problems)
            if (p.field == c.field && p.problem.find(c.problem) != std::string::npos) named = true;
        EXPECT_TRUE(named) << c.what;
        // On a miss, each reported problem is printed, which shows what the slip was taken for
        // instead.
        if (!named)
            for (const auto& p : problems) ADD_FAILURE() << c.what << ": " << p.Text();
    }
}

}  // namespace
