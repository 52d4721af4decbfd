// The pet screen's stage under a finger: strokes on a petting part, a food picked up, held to the
// mouth and eaten bite by bite, a food let go of, the foods on offer, and each pet's own glance
// list. A real camera looks at a pet model built as the game builds it; the finger's points are
// those of the model's nodes on screen.
#include "pets/care/pet_care_stage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/game_event.h"
#include "pets/care/pet_food_object.h"
#include "pets/care/pet_heart.h"
#include "pets/care/pet_interaction_zones.h"
#include "pets/companion/animal_mimic_controller.h"
#include "pets/companion/companion_content.h"
#include "pets/companion/pet_model.h"
#include "pets/pet_data.h"
#include "pets/static_local_pet_manager.h"
#include "platform/animation.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "support/save_store_fixture.h"

namespace {

using engine::InputEvent;

// Plays a finger on the pet screen through a real engine loop on a headless backend. Finger and
// Hold queue touch events, the event source hands them over at the next frame, and the stage
// answers with strokes, bites, hearts and events, which the tests read from the stage, the
// counters and the stored pet data. SetUp builds the pet, food, camera and heart target and wires
// them to the stage before Show presents the pet. Points come from the model's nodes by way of At,
// so they follow the layout. Nothing takes effect until a frame has run.
class PetCareStageTest : public ProgressStoreTest {
protected:
    void SetUp() override {
        ProgressStoreTest::SetUp();
        engine::Log::SetConsole(false);
        // Clears what an earlier test left in the world before this one builds its own.
        engine::Engine::ResetWorld();
        backend = engine::CreateHeadlessBackend();
        backend->Open({});
        eng = std::make_unique<engine::Engine>(*backend);
        // Hands over the queued events once and empties the queue, so one Finger call acts in one
        // frame only.
        eng->AddEventSource([this](int64_t, std::vector<InputEvent>& events) {
            events.insert(events.end(), pending.begin(), pending.end());
            pending.clear();
        });
        engine::SceneManager::Register("PetCareTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("PetCareTest");
        // A fixed seed makes the random choices, such as the food offered, the same in each run.
        engine::Random::InitState(5);
        scene = engine::SceneManager::GetActiveScene();

        pet.petID = 3;
        pet.pettingBoneNames = {"Head", "Ears"};
        pet.petPrefabAsset.parts = {{"sphere", {0.6f, 0.6f, 0.6f}, {0, 0.3f, 0}, {}},
                                    {"sphere", {0.4f, 0.4f, 0.4f}, {0, 0.8f, 0}, {}}};
        // The rig is listed under the pet's own ID, 3, which must stay the same as petID above.
        companion.rigs.push_back({3, {1}});
        // Gives every pet state a clip, so that no state the stage asks for is without one.
        for (int32_t state = 0; state < kPetStateCount; ++state) {
            auto clip = std::make_shared<engine::AnimationClip>();
            clip->name = "clip" + std::to_string(state);
            clip->length = 0.5f;
            // Celebrate plays once while the other states loop, so a celebration can come to its
            // end.
            clip->loop = static_cast<PetState>(state) != PetState::Celebrate;
            // Both keys hold the same position, so the body stays still and a screen point taken
            // once remains valid while clips play.
            clip->tracks.push_back(
                {"body", engine::AnimatedProperty::Position, {{0, {0, 0, 0}}, {0.5f, {0, 0, 0}}}});
            companion.animations.AllcharacterStateToAnimation[static_cast<PetState>(state)] = {clip};
        }
        food.foodName = "Food/Pear";
        // Three bites against four model parts: the steps of the food must follow the bites, not
        // the parts.
        food.bites = 3;
        food.model.parts = {{"sphere", {0.2f, 0.2f, 0.2f}, {0, 0.1f, 0}, {}},
                            {"sphere", {0.2f, 0.2f, 0.2f}, {0, 0.25f, 0}, {}},
                            {"sphere", {0.2f, 0.2f, 0.2f}, {0, 0.4f, 0}, {}},
                            {"box", {0.03f, 0.1f, 0.03f}, {0, 0.55f, 0}, {}}};
        foods = {food};
        // The pet must be owned before it is shown, because its happiness is kept in this record
        // and Happiness() dereferences it.
        StaticLocalPetManager::AddPet({PetLocalData(3)});

        engine::GameObject* eye = scene->CreateObject("StageCamera");
        // The camera stands 10 units from the pet's parent along z, from -6 to 4; the floating
        // food's depth is measured along that axis.
        eye->transform()->setPosition({0, 1.5f, -6});
        camera = eye->AddComponent<engine::Camera>();
        petParent = scene->CreateObject("PetParent");
        // Large enough that the fixed zone sizes are finger-sized: boxes 0.75 across, the mouth 0.2.
        petParent->transform()->setLocalScale(engine::Vec3(10.0f));
        petParent->transform()->setPosition({0, -3, 4});
        engine::GameObject* dispenser = scene->CreateObject("FoodDispensor");
        // Off to the side of the pet, so that picking up the food and stroking the pet need
        // different points.
        dispenser->transform()->setPosition({1.6f, -0.2f, 0});
        bar = scene->CreateObject("RunBar");
        bar->AddComponent<engine::UiElement>()->rect = {140, 1750, 800, 60};

        stage = scene->CreateObject("Stage")->AddComponent<PetCareStage>();
        stage->petCamera = camera;
        stage->foodDispensor = engine::Ref<engine::GameObject>(dispenser);
        // The stage holds plain pointers to the fixture's events and foods, so the world must be
        // torn down while these members are still alive.
        stage->petFedEvent = &fed;
        stage->petPattedEvent = &patted;
        stage->foods = &foods;
        stage->heartsTarget = engine::Ref<engine::GameObject>(bar);
        fed.RegisterListener(&onFed);
        patted.RegisterListener(&onPatted);
        Show();
    }
    void TearDown() override {
        // The reverse of SetUp: listeners first, then the world, then the engine that ran it, and
        // the base fixture last.
        fed.UnregisterListener(&onFed);
        patted.UnregisterListener(&onPatted);
        engine::Engine::ResetWorld();
        eng.reset();
        ProgressStoreTest::TearDown();
    }
    // A frame runs between building the model and handing it to the stage. Calling this again
    // after PetGone gives the stage a new model.
    void Show() {
        AnimalMimicController* model = BuildPetModel(petParent, pet, companion, "stage");
        RunFrames(1);
        stage->PetShown(model, pet, 3);
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame();
    }
    // The point is that of the node at this moment, so it has to be asked for again once the node
    // has moved.
    engine::Vec2 At(const std::string& node) {
        engine::Vec2 ui;
        EXPECT_TRUE(stage->ScreenPointOf(node, ui)) << node;
        return ui;
    }
    void Finger(InputEvent::Kind kind, engine::Vec2 at) { pending.push_back({kind, at}); }
    /// Holds the finger still at `at` for `seconds`.
    void Hold(engine::Vec2 at, float seconds) {
        // Counts in frames of 1/60 s. The added half rounds to the nearest frame: 0.1 s gives 6
        // frames, and 1/60 s gives 1 even if the product falls just short of 1.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            Finger(InputEvent::Kind::TouchMove, at);
            RunFrames(1);
        }
    }
    int32_t Happiness() { return StaticLocalPetManager::GetUnlockedPetLocalData(3)->happyMeter; }
    int Hearts() {
        int n = 0;
        // A destroyed object can still be in the scene's list, so it is left out of the count.
        for (const auto& object : scene->objects())
            if (object->GetComponent<PetHeart>() && !object->destroyed()) ++n;
        return n;
    }

    // The engine refers to the backend, so the backend is declared first and is destroyed after
    // it.
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> eng;
    std::vector<InputEvent> pending;
    engine::Scene* scene = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* petParent = nullptr;
    engine::GameObject* bar = nullptr;
    PetCareStage* stage = nullptr;
    PetDataVariations pet;
    PetFood food;
    std::vector<PetFood> foods;
    CompanionContent companion;
    // The listeners below are built with the addresses of these events, so the events come first.
    GameEvent fed{"petFedEvent"}, patted{"petPattedEvent"};
    int fedCount = 0, pattedCount = 0;
    GameEventListener onFed{&fed, [this] { ++fedCount; }};
    GameEventListener onPatted{&patted, [this] { ++pattedCount; }};
};

TEST_F(PetCareStageTest, AFingerRestingOnTheHeadStrokesOnceAndLiftingAfterTheRestStrokesAgain) {
    const engine::Vec2 head = At("head");
    // One frame for the touch and six of holding, all within the rest that follows a stroke: one
    // event, 5 happiness and one heart.
    Finger(InputEvent::Kind::TouchDown, head);
    RunFrames(1);
    Hold(head, 0.1f);
    EXPECT_EQ(pattedCount, 1);
    EXPECT_EQ(Happiness(), 5);
    EXPECT_TRUE(stage->petNotAvailable());
    EXPECT_EQ(stage->currentPetSpawned()->currentState, PetState::Celebrate);
    EXPECT_EQ(Hearts(), 1);
    // The happiness is already stored here, without a save called by the test.
    EXPECT_NE(StoredDocument(StaticLocalPetManager::PetSaveDataKey).find(R"("happyMeter":5)"),
              std::string::npos);

    Hold(head, 4.0f);  // resting: no more strokes, long after the rest is over
    EXPECT_EQ(pattedCount, 1);
    EXPECT_FALSE(stage->petNotAvailable());
    EXPECT_EQ(Hearts(), 0);  // the heart reached the bar

    // Lifting the finger is what allows the next stroke; four seconds of waiting did not.
    Finger(InputEvent::Kind::TouchUp, head);
    RunFrames(2);
    Finger(InputEvent::Kind::TouchDown, head);
    RunFrames(1);
    Hold(head, 0.1f);
    EXPECT_EQ(pattedCount, 2);
    EXPECT_EQ(Happiness(), 10);

    // Off the pet nothing is stroked.
    Finger(InputEvent::Kind::TouchUp, head);
    // A little over two seconds pass before the new touch, to give the pet time to come out of its
    // rest, so that the place touched is what decides.
    RunFrames(130);
    Finger(InputEvent::Kind::TouchDown, {60, 1800});
    Hold({60, 1800}, 1.0f);
    EXPECT_EQ(pattedCount, 2);
}

TEST_F(PetCareStageTest, AFoodHeldToTheMouthIsEatenBiteByBiteAndTheMealGivesFiftyOnce) {
    stage->SpawnPetFood();
    // The food is looked up after a frame, and the pointer then serves for the whole meal.
    RunFrames(1);
    PetFoodObject* held = stage->currentPetFood();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->foodSteps.size(), 3u);
    Finger(InputEvent::Kind::TouchDown, At("food"));
    RunFrames(1);
    EXPECT_TRUE(stage->pickedUpFood());
    // Holding the food swaps the colliders: the pick-up and petting ones go off and the mouth
    // comes on, so the same finger cannot feed and stroke at once.
    EXPECT_FALSE(held->pickUpCollider->enabled());
    EXPECT_FALSE(stage->zone()->touchColliders.front()->enabled());
    EXPECT_TRUE(stage->zone()->foodCollider->enabled());

    // The mouth's collider sits on the "body" node, so that node's point is where the food must be
    // held.
    const engine::Vec2 mouth = At("body");
    Hold(mouth, 0.1f);
    EXPECT_EQ(held->item.currentStep(), 1);  // the first contact bites at once
    // A bite hides the step that was showing and shows the next one.
    EXPECT_FALSE(held->foodSteps[0]->activeSelf());
    EXPECT_TRUE(held->foodSteps[1]->activeSelf());
    EXPECT_EQ(stage->currentPetSpawned()->currentState, PetState::Eat);
    // The food floats at the finger in front of the pet, at three quarters of its distance: near
    // enough to be eaten, far enough not to hide the pet.
    const float petDepth =
        stage->currentPetSpawned()->transform()->position().z - camera->transform()->position().z;
    // For a pet at its parent's origin the depth is 10, so the food hangs 7.5 in front of the
    // camera.
    EXPECT_NEAR(held->transform()->position().z - camera->transform()->position().z, 0.75f * petDepth, 1e-3f);
    // A bite's share of the three seconds is a second.
    int frames = 0;
    // The limit of 600 frames ends the loop if the bites stop coming, so the test fails instead of
    // hanging.
    while (held->item.currentStep() < 3 && frames < 600) {
        Hold(mouth, 1.0f / 60.0f);
        ++frames;
    }
    // Two bites remain after the first, a second apart, which is 120 frames. Six of them had
    // already passed in the hold above, so about 114 are left.
    EXPECT_NEAR(frames, 120 - 6, 2);
    // The food is eaten up, yet the meal is not reported until there is one more contact.
    EXPECT_FALSE(held->foodSteps[2]->activeSelf());
    EXPECT_EQ(fedCount, 0);
    Hold(mouth, 1.0f / 60.0f);  // the contact after the last bite finishes the meal
    EXPECT_EQ(fedCount, 1);
    EXPECT_EQ(Happiness(), 50);
    EXPECT_EQ(Hearts(), PetCareStage::kHeartsForAMeal);
    engine::Destroy(bar);  // the screen closes under the flying hearts: they go with it
    RunFrames(2);
    EXPECT_EQ(Hearts(), 0);
    EXPECT_EQ(stage->currentPetFood(), nullptr);
    EXPECT_FALSE(stage->pickedUpFood());
    // With the meal over the colliders swap back, and the pet can be stroked again.
    EXPECT_TRUE(stage->zone()->touchColliders.front()->enabled());
    EXPECT_FALSE(stage->zone()->foodCollider->enabled());
    EXPECT_NE(StoredDocument(StaticLocalPetManager::PetSaveDataKey).find(R"("happyMeter":50)"),
              std::string::npos);
    // The finger still rests on the mouth for three seconds; with no food in it the meal must not
    // be paid again.
    Hold(mouth, 3.0f);
    EXPECT_EQ(fedCount, 1);
    EXPECT_EQ(Happiness(), 50);
}

TEST_F(PetCareStageTest, AFoodLetGoOfGoesBackWithItsBitesEatenAndTheFingerStrokesAgain) {
    stage->SpawnPetFood();
    RunFrames(1);
    PetFoodObject* held = stage->currentPetFood();
    // Taken before the finger touches the food, as the place it must go back to.
    const engine::Vec3 offered = held->transform()->position();
    Finger(InputEvent::Kind::TouchDown, At("food"));
    RunFrames(1);
    // Twelve frames are enough for the bite at first contact but well short of the second that the
    // next one needs.
    Hold(At("body"), 0.2f);
    // The finger lifts over the pet, far from the dispenser, so the food must go back by itself.
    Finger(InputEvent::Kind::TouchUp, At("body"));
    RunFrames(1);
    EXPECT_FALSE(stage->pickedUpFood());
    // The same object and not a new one, which is why the eaten bite is still counted below.
    EXPECT_EQ(stage->currentPetFood(), held);
    EXPECT_NEAR(glm::distance(held->transform()->position(), offered), 0.0f, 1e-4f);
    EXPECT_TRUE(held->pickUpCollider->enabled());
    EXPECT_EQ(held->item.currentStep(), 1);
    EXPECT_TRUE(stage->zone()->touchColliders.front()->enabled());
    // Eating ends with the food taken away, not with the meal finished.
    EXPECT_EQ(stage->currentPetSpawned()->currentState, PetState::Idle);
    EXPECT_EQ(fedCount, 0);
}

TEST_F(PetCareStageTest, OnlyTheFoodsBeforeTheLastAreOfferedOneIsOfferedAndNoneOffersNothing) {
    struct Case {
        std::vector<const char*> names;
        std::set<std::string> offered;
    };
    // The last food of a longer list is held back, so A, B, C offers A and B. A list of one would
    // then offer nothing, so its only food is offered after all.
    const Case cases[] = {{{"A", "B", "C"}, {"A", "B"}}, {{"A"}, {"A"}}, {{}, {}}};
    for (const Case& c : cases) {
        // Takes the pet away and shows it anew, so a food from the previous list does not carry
        // over.
        stage->PetGone();
        Show();
        // The stage points at this same vector, so refilling it in place changes what is on offer.
        foods.clear();
        for (const char* name : c.names) {
            foods.push_back(food);
            foods.back().foodName = name;
        }
        std::set<std::string> offered;
        // Forty draws give both foods of the longest list ample chance to come up, and the fixed
        // seed keeps the outcome repeatable.
        for (int i = 0; i < 40; ++i) {
            stage->SpawnPetFood();
            RunFrames(1);
            // The spawned object bears the food's name, which tells the choices apart though their
            // models are alike. With an empty list there is no object to record.
            if (PetFoodObject* f = stage->currentPetFood()) offered.insert(f->gameObject()->name());
        }
        EXPECT_EQ(offered, c.offered) << c.names.size();
    }
}

TEST_F(PetCareStageTest, TheZonesAreOnTheNodesNamedForThePettingPartsAndTheMouthOnTheBody) {
    ASSERT_NE(stage->zone(), nullptr);
    // One box on the "head" node ("Ears" names no node of this model); the mouth on "body".
    ASSERT_EQ(stage->zone()->touchColliders.size(), 1u);
    // The petting part is written "Head" and the node "head", so the match does not depend on
    // case.
    EXPECT_EQ(stage->zone()->touchColliders[0]->gameObject()->name(), "head");
    // Sizes are in the model's own units: under the parent's scale of 10 the box is 0.75 across,
    // and the mouth's radius of 0.01 becomes 0.1.
    EXPECT_EQ(stage->zone()->touchColliders[0]->size(), engine::Vec3(0.075f));
    EXPECT_EQ(stage->zone()->foodCollider->gameObject()->name(), "body");
    EXPECT_FLOAT_EQ(stage->zone()->foodCollider->radius(), 0.01f);
    EXPECT_TRUE(stage->zone()->touchColliders[0]->isTrigger());
    // The mouth starts switched off and is enabled only while a food is held.
    EXPECT_FALSE(stage->zone()->foodCollider->enabled());
    // Shown again, the pet's zones are built afresh on the new model.
    stage->PetGone();
    // Showing() answers with the stage only while it has a pet, so it must be null between the two
    // models.
    EXPECT_EQ(PetCareStage::Showing(), nullptr);
    Show();
    EXPECT_EQ(PetCareStage::Showing(), stage);
    // Still one box after the second showing, so the old model's zone was not carried along.
    EXPECT_EQ(stage->zone()->touchColliders.size(), 1u);
}

}  // namespace
