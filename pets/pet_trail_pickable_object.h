#pragma once
// A pet-trail token on the track: a spinning coin that splits into two while double tokens runs.
// Its looks come from the token template: the single coin is built when the token is placed, the
// two coins of the doubled look the first time the token doubles.
#include <array>

#include "levels/model_asset.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "run_objects/pick_ups/pickable_object.h"

class BoolVariable;
struct PetTokenTemplate;

class PetTrailPickableObject : public PickableObject {
public:
    engine::Ref<engine::GameObject> _singleState;
    engine::Ref<engine::GameObject> _doubleState;
    /// On while the double-token power-up runs.
    BoolVariable* _doubleBoosterActive = nullptr;
    /// The nodes that spin: the single coin and, once built, the two doubled coins.
    std::array<engine::Ref<engine::GameObject>, 3> allObject;
    engine::Ref<engine::GameObject> doubleToken1;
    engine::Ref<engine::GameObject> doubleToken2;
    /// Degrees per second.
    float speed = 180;
    bool doubleActive = false;
    /// The template the looks are built from (must outlive the token).
    const PetTokenTemplate* look = nullptr;

    /// Builds the single look under the token (the placed object's own shapes stay hidden).
    void Setup(const PetTokenTemplate& tokenTemplate);
    /// While the double flag is on, an undoubled token shows its two coins sliding apart.
    void CheckExternalConditions() override;
    /// Spins every node of allObject about its own up axis at `speed` from now on, in game time.
    /// The turn is only seen, so it is put on the nodes just before a frame is drawn, and only
    /// while the token is shown and may be in sight: from a little behind the run's runner (where
    /// the cameras stand) to beyond the farthest distance a camera draws. A token coming into
    /// sight shows the turn it would have had all along; headless, nothing turns.
    void StartRotating();
    void BeforeDraw() override;
    /// Degrees turned since StartRotating, in [0, 360).
    float SpinAngle() const;

    /// Track lengths behind and ahead of the runner where tokens turn (the run cameras stand a
    /// few metres behind it and draw up to 250 m).
    static constexpr float kSpinBehindRunner = 20.0f;
    static constexpr float kSpinAheadOfRunner = 300.0f;

private:
    void BuildDoubleState();
    bool InSpinWindow() const;
    void ApplySpin();
    bool rotating_ = false;
    double spinStart_ = 0;  // game time of StartRotating
};

/// Starts the spinning of the tokens below it one after another, 0.2 s apart, when enabled.
class PetTrailRotateGroup : public engine::Component {
public:
    static constexpr float kDelayBetweenTokens = 0.2f;
    void OnEnable() override;

private:
    engine::Task StartInTurn();
};
