// The pet screens' looks: the shipped file reads clean and gives every world with pets a bar and a
// backdrop; authoring slips are named by field; the gallery's bars follow the looks' world order,
// leave out worlds without pets and keep catalogue order within a bar.
#include "pets/gallery/pet_screens_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "levels/level_content.h"
#include "pets/companion/animal_mimic_controller.h"
#include "pets/companion/companion_content.h"
#include "pets/companion/pet_model.h"
#include "pets/gallery/ui_pet_gallery_screen.h"
#include "pets/pet_content.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/render.h"
#include "support/engine_fixture.h"

namespace {

// Tests the looks of the pet screens, the gallery bars derived from them and the pet models built
// for the stage. The content tests read either the shipped file or small documents assembled by
// World and Document, and Worlds() resolves the world names in them through the level content.
// Looks that read clean then go into GalleryCategories together with the shipped pets. The rig
// test needs the engine fixture because it builds real scene objects, and it destroys each model
// after measuring it.
PetScreensContent::WorldFinder Worlds() {
    return [](const std::string& name) { return StaticLevelContent().FindWorldType(name); };
}

// One part is the least a backdrop can have, as a case below shows an empty parts list being
// refused.
const char* kBackdrop = R"({"parts":[{"shape":"box","size":[1,1,1],"offset":[0,0,0],"color":[1,1,1]}]})";

// Both arguments are pasted in as raw JSON, so each must be a complete value. The default stage is
// a valid one, which leaves the worlds as the only place for a slip unless a case passes its own
// stage.
std::string Document(const std::string& worlds, const std::string& stage = R"({"lookTargets":[[0,1,1]]})") {
    return R"({"worlds":)" + worlds + R"(,"stage":)" + stage + "}";
}
std::string World(const std::string& name) {
    return R"({"world":")" + name + R"(","backgroundColor":[1,1,1],"titleColor":[1,0,0],"backdrop":)" +
           kBackdrop + "}";
}

TEST(PetScreensContentTest, TheShippedLooksCoverEveryWorldThatHasPets) {
    engine::Log::SetConsole(false);
    PetScreensContent looks;
    ContentProblems problems;
    EXPECT_TRUE(looks.Load(problems, Worlds()));
    for (const auto& p : problems) ADD_FAILURE() << p.Text();
    // Goes from the pets to the looks, so a world needs an entry only if some pet comes from it.
    for (const PetDataVariations& pet : StaticPetContent().pets.allPetDataVariations()) {
        const PetScreenWorld* world = looks.Find(pet.CameFrom);
        ASSERT_NE(world, nullptr) << pet.petID;
        EXPECT_FALSE(world->backdrop.parts.empty()) << pet.petID;
    }
    EXPECT_GE(looks.lookTargets.size(), 2u);
}

TEST(PetScreensContentTest, AuthoringSlipsAreNamedByField) {
    engine::Log::SetConsole(false);
    struct Case {
        std::string document;
        const char* field;
    } cases[] = {
        {Document("[" + World("in_nowhere") + "]"), "worlds[0].world"},
        {Document("[" + World("in_candy") + "," + World("in_candy") + "]"), "worlds[1].world"},
        {Document(R"([{"world":"in_candy"}])"), "worlds[0].backdrop"},
        {Document(R"([{"world":"in_candy","backdrop":{"parts":[]}}])"), "worlds[0].backdrop.parts"},
        {Document("[" + World("in_candy") + "]", R"({"lookTargets":[[0,1]]})"), "stage.lookTargets[0]"},
        {Document("[" + World("in_candy") + "]", R"({"lookTargets":[],"cameraFieldOfView":500})"),
         "stage.cameraFieldOfView"},
        {R"({"worlds":[]})", "stage"},
    };
    for (const Case& c : cases) {
        PetScreensContent looks;
        ContentProblems problems;
        EXPECT_FALSE(looks.Read(engine::Json::parse(c.document), problems, Worlds())) << c.field;
        bool named = false;
        // The field and the file must match in the same problem. The |= keeps an earlier match
        // when later problems concern something else.
        for (const auto& p : problems) named |= p.field == c.field && p.file == PetScreensContent::kPath;
        EXPECT_TRUE(named) << c.field << ": " << (problems.empty() ? "no problem" : problems.front().Text());
    }
    // A repeated world keeps the first entry only.
    PetScreensContent looks;
    ContentProblems problems;
    // The return value is left unused because the cases above already show this same document
    // being refused; what counts here is what Read keeps of it, one entry out of two.
    looks.Read(engine::Json::parse(Document("[" + World("in_candy") + "," + World("in_candy") + "]")),
               problems, Worlds());
    EXPECT_EQ(looks.worlds.size(), 1u);
}

TEST(PetScreensContentTest, GalleryBarsFollowTheLooksOrderAndSkipWorldsWithoutPets) {
    engine::Log::SetConsole(false);
    PetScreensContent looks;
    ContentProblems problems;
    // The sea has no pets; forest is listed before candy.
    ASSERT_TRUE(looks.Read(engine::Json::parse(Document("[" + World("in_forest") + "," + World("in_sea") +
                                                        "," + World("in_candy") + "]")),
                           problems, Worlds()));
    const AllPetData& pets = StaticPetContent().pets;
    const auto bars = GalleryCategories(pets, looks);
    // Three looks give two bars. The test stops on any other count, since the next lines index
    // both.
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].looks->world->name, "in_forest");
    EXPECT_EQ(bars[1].looks->world->name, "in_candy");
    for (const GalleryCategory& bar : bars) {
        const auto* inWorld = pets.GetPetsInWorld(bar.looks->world);
        ASSERT_NE(inWorld, nullptr);
        // Catalogue order: ids of a world's pets rise in the shipped catalogue.
        ASSERT_EQ(bar.pets.size(), inWorld->size());
        // Order is judged by petID, so this also depends on the shipped catalogue listing a
        // world's pets by rising id. The strict comparison rules out a pet shown twice, and the
        // equal sizes above rule out one left out.
        for (size_t i = 1; i < bar.pets.size(); ++i) EXPECT_LT(bar.pets[i - 1]->petID, bar.pets[i]->petID);
    }
}

}  // namespace

namespace {

class PetRigTest : public EngineTest {};

TEST_F(PetRigTest, EveryShippedPetHasABodyAndAHeadNodeAndIsStrokedOnItsHead) {
    engine::Log::SetConsole(false);
    const CompanionContent& companion = StaticCompanionContent();
    // A body scale of 1 would let the size check below pass even if the parts were never shrunk to
    // make up for it.
    EXPECT_GT(companion.rigScale.body, 1.0f);
    EXPECT_GT(companion.rigScale.head, 1.0f);
    auto* holder = engine::CreateObject("Holder");
    for (const PetDataVariations& pet : StaticPetContent().pets.allPetDataVariations()) {
        SCOPED_TRACE(pet.petID);
        // The name stroked must be the same "head" that is looked up as a node under the body
        // further down.
        EXPECT_NE(std::find(pet.pettingBoneNames.begin(), pet.pettingBoneNames.end(), "head"),
                  pet.pettingBoneNames.end());
        AnimalMimicController* model = BuildPetModel(holder, pet, companion, "stage");
        engine::Transform* body = model->transform()->Find("body");
        ASSERT_NE(body, nullptr);
        ASSERT_NE(body->Find("head"), nullptr);
        // The model keeps its size: its parts shrink as its nodes grow.
        const auto* part = body->gameObject()->GetComponent<engine::PrimitiveRenderer>();
        ASSERT_NE(part, nullptr);
        // The first authored part is taken to be the one drawn by the renderer on the body node
        // itself.
        const ModelPart& authored = pet.petPrefabAsset.parts[0];
        const float authoredX = authored.size.x;
        // For example, a part authored 0.6 wide under a body scale of 1.5 must be stored as 0.4,
        // since 0.4 * 1.5 = 0.6. The holder keeps its default scale, so lossyScale brings in
        // nothing from outside the model.
        EXPECT_NEAR(part->size.x * body->lossyScale().x, authoredX, 1e-4f);
        engine::Destroy(model->gameObject());
    }
}

}  // namespace
