/*
 * Shows a track token as one coin or as a sliding pair, and spins the coins. Setup hides the
 * token's own shapes, builds the single coin and starts the spin; CheckExternalConditions later
 * swaps in the pair when the boost flag is on. The spin is stored only as a start time, and
 * BeforeDraw works out the angle from it for tokens near the runner, whose position is looked up
 * once a frame and shared. PetTrailRotateGroup starts the tokens below it in turn.
 */
#include "pets/pet_trail_pickable_object.h"

#include <cmath>
#include <vector>

#include "foundation/model_part_renderers.h"
#include "foundation/shared_variables.h"
#include "levels/passage/passage_records.h"
#include "pets/pet_run_templates.h"
#include "platform/render.h"
#include "platform/time.h"

namespace {
// Along the track, where the run's runner is this frame (the same for every token of a frame).
struct RunnerAlongTrack {
    int64_t frame = -1;
    bool known = false;
    float z = 0;
};

const RunnerAlongTrack& RunnerThisFrame() {
    static RunnerAlongTrack runner;
    const int64_t frame = engine::Time::frameCount();
    if (runner.frame != frame) {
        runner.frame = frame;
        const engine::GameObject* player = passage_records::Player().sceneObject.get();
        // Without a player, z keeps its last value, so callers must test known first.
        runner.known = player != nullptr;
        if (player) runner.z = player->transform()->position().z;
    }
    return runner;
}

/// A child of `parent` showing `model`'s parts.
engine::GameObject* BuildLook(engine::GameObject* parent, const std::string& name, const ModelAsset& model) {
    auto* look = parent->CreateChild(name);
    AddPrimitiveParts(look, model.parts);
    return look;
}
}  // namespace

void PetTrailPickableObject::Setup(const PetTokenTemplate& tokenTemplate) {
    look = &tokenTemplate;
    speed = tokenTemplate.speed;
    // The template's coin replaces the placed shapes, on a node of its own so that spinning it
    // leaves the token's collider still.
    for (auto& component : gameObject()->components())
        if (auto* r = dynamic_cast<engine::PrimitiveRenderer*>(component.get())) r->setEnabled(false);
    engine::GameObject* single = BuildLook(gameObject(), "SingleToken", tokenTemplate.single);
    _singleState = engine::Ref<engine::GameObject>(single);
    allObject[0] = _singleState;
    StartRotating();
}

// Needs look to be set, which its caller checks. The coins go into allObject so that ApplySpin
// turns them along with the single one.
void PetTrailPickableObject::BuildDoubleState() {
    auto* doubled = gameObject()->CreateChild("DoubleToken");
    doubleToken1 = engine::Ref<engine::GameObject>(BuildLook(doubled, "DoubleToken1", look->doubled));
    doubleToken2 = engine::Ref<engine::GameObject>(BuildLook(doubled, "DoubleToken2", look->doubled));
    _doubleState = engine::Ref<engine::GameObject>(doubled);
    allObject[1] = doubleToken1;
    allObject[2] = doubleToken2;
}

void PetTrailPickableObject::CheckExternalConditions() {
    // An already doubled token returns here, so the slide is not restarted on each check.
    if (doubleActive || !_doubleBoosterActive || !_doubleBoosterActive->RuntimeValue() || !look) return;
    doubleActive = true;
    if (!_doubleState) BuildDoubleState();
    _doubleState->SetActive(true);
    if (_singleState) _singleState->SetActive(false);
    // Both coins start at the token's centre and slide apart.
    const float spread = look->doubleSpread, seconds = look->doubleSpreadSeconds;
    // The side flips after the first coin: a spread of 0.2 sends them to -0.2 and 0.2.
    int side = -1;
    for (engine::GameObject* coin : {doubleToken1.get(), doubleToken2.get()}) {
        coin->transform()->setLocalPosition({0, 0, 0});
        engine::Tweens::LocalMoveX(coin->transform(), spread * static_cast<float>(side), seconds)
            .SetEase(engine::Ease::InBounce);
        side = -side;
    }
}

bool PetTrailPickableObject::InSpinWindow() const {
    const RunnerAlongTrack& runner = RunnerThisFrame();
    // With no runner to measure from, the token turns wherever it is.
    if (!runner.known) return true;
    const float ahead = gameObject()->transform()->position().z - runner.z;
    // Both ends count: with the runner at z 100, tokens from z 80 to z 400 turn.
    return ahead >= -kSpinBehindRunner && ahead <= kSpinAheadOfRunner;
}

void PetTrailPickableObject::StartRotating() {
    // A second call must not move the start time, or the coins would jump back to angle 0.
    if (rotating_) return;
    rotating_ = true;
    spinStart_ = engine::Time::time();
}

float PetTrailPickableObject::SpinAngle() const {
    if (!rotating_) return 0;
    // At 180 degrees per second, 2.5 seconds give 450, which wraps to 90. fmod keeps the sign, so
    // with a negative speed -90 is lifted to 270.
    const double turned = std::fmod(static_cast<double>(speed) * (engine::Time::time() - spinStart_), 360.0);
    return static_cast<float>(turned < 0 ? turned + 360.0 : turned);
}

void PetTrailPickableObject::BeforeDraw() {
    if (!rotating_ || !InSpinWindow()) return;
    ApplySpin();
}

// Sets the whole angle instead of adding a step, so frames skipped while hidden or outside the
// window lose nothing.
void PetTrailPickableObject::ApplySpin() {
    // Hidden coins are turned when they show (the doubled pair as the token doubles).
    const engine::Quat spin = engine::QuatFromYaw(SpinAngle());
    for (const auto& node : allObject)
        if (engine::GameObject* n = node.get(); n && n->activeInHierarchy())
            n->transform()->setLocalRotation(spin);
}

void PetTrailRotateGroup::OnEnable() {
    tasks().Start(StartInTurn());
}

engine::Task PetTrailRotateGroup::StartInTurn() {
    std::vector<PetTrailPickableObject*> tokens;
    gameObject()->GetComponentsInChildren(tokens);
    // The waits span many frames, in which a token may be destroyed, so references are kept and
    // resolved at each token's turn.
    std::vector<engine::Ref<engine::Component>> inTurn;
    for (auto* token : tokens) inTurn.emplace_back(token);
    for (auto& token : inTurn) {
        if (auto* t = static_cast<PetTrailPickableObject*>(token.get())) t->StartRotating();
        // The wait runs even after a token that is gone, so the fourth start still falls about 0.6
        // seconds after the first.
        co_await engine::WaitSeconds(kDelayBetweenTokens);
    }
}
