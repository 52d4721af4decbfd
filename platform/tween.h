#pragma once
// Tweens: values animated over time with easing, delays, loops and sequences.
//
//   engine::Tweens::Scale(t, 1.2f, 0.15f).SetEase(engine::Ease::OutBack).OnComplete([] { ... });
//
//   auto seq = engine::Tweens::NewSequence();
//   seq.Append(engine::Tweens::Move(t, {0, 2, 0}, 0.3f))
//       .Join(engine::Tweens::Fade(renderer, 0.0f, 0.3f))
//       .AppendInterval(0.2f)
//       .AppendCallback([] { ... });
//   seq.SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);   // real time, runs while paused
//
// Handles are weak: once a tween completes or is killed its handle goes inactive and every call
// on it does nothing. Transform and renderer tweens are linked to their object, and any tween can
// be linked to an object with SetLink: when that object is destroyed the tween stops without
// calling back. Start values are read when a tween starts (after its delay), so tweens chained
// in a sequence pick up where the previous one left off.
//
// The engine ticks every tween once per frame (Tweens::Tick). A tween created during a tick, from
// a callback, first advances on the next tick. A tween added to a sequence is played by the
// sequence: set its delay, loops and ease before adding it, and control the sequence instead.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace engine {

class PrimitiveRenderer;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

constexpr float kDefaultOvershoot = 1.70158f;

/// Eased progress for t in [0, 1] (clamped); exactly 0 at 0 and 1 at 1. `overshoot` shapes the
/// Back curves.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

/// One key of a custom curve; tangents are slopes (value per unit of time).
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// A custom easing curve: Hermite segments between keys, held flat outside the first and last.
class EaseCurve {
public:
    EaseCurve() = default;
    /// Keys in any order; they are sorted by time.
    explicit EaseCurve(std::vector<CurveKey> keys);
    /// Straight lines between the points (x is time, y the value).
    static EaseCurve Linear(const std::vector<Vec2>& points);

    float Evaluate(float t) const;
    const std::vector<CurveKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<CurveKey> keys_;
};

enum class LoopType {
    Restart,  // every loop plays from the start
    Yoyo,     // every other loop plays backwards
};

enum class RotateMode {
    Fast,           // the shortest way to the target orientation
    FastBeyond360,  // Euler angles interpolated as given, so 360 about y spins once
};

using TweenCallback = std::function<void()>;

/// A weak handle to a running tween or sequence. Setters return the handle for chaining.
class Tween {
public:
    Tween() = default;

    /// Not yet completed or killed.
    bool IsActive() const;
    /// Active and not paused (a tween inside a sequence plays while its sequence does).
    bool IsPlaying() const;
    /// Seconds of one loop, delay excluded (a sequence: its whole content).
    float Duration() const;
    /// Seconds played since start, delay included.
    float Elapsed() const;
    int CompletedLoops() const;

    /// Tweens start with OutQuad, sequences with Linear.
    Tween SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
    Tween SetEase(const EaseCurve& curve) const;
    Tween SetDelay(float seconds) const;
    /// loops = -1 plays forever; 0 counts as 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// true: advance on real time, unaffected by the time scale; false (default): game time.
    Tween SetUpdate(bool unscaledTime) const;
    /// The end value is an offset from the start value (a rotation: applied after the start).
    Tween SetRelative(bool relative = true) const;
    /// Play from the given value to the current one; the given value is applied at once.
    Tween From() const;
    /// Stop silently once this object or component is destroyed.
    Tween SetLink(Ref<GameObject> object) const;
    Tween SetLink(Ref<Component> component) const;
    /// Identity used by Tweens::Kill(target); transform and colour tweens set it themselves.
    Tween SetTarget(const void* target) const;

    /// After the delay, before the first value is applied.
    Tween OnStart(TweenCallback cb) const;
    /// After every applied step.
    Tween OnUpdate(TweenCallback cb) const;
    /// At the end of every loop.
    Tween OnStepComplete(TweenCallback cb) const;
    /// When the last loop ends (or Complete is called).
    Tween OnComplete(TweenCallback cb) const;
    /// When the tween goes away: completed or killed (not when its link target dies).
    Tween OnKill(TweenCallback cb) const;

    void Pause() const;
    void Play() const;
    /// Stop here; with complete, jump to the end first (firing OnComplete).
    void Kill(bool complete = false) const;
    /// Jump to the end, fire OnComplete and go away. A tween that loops forever ends its current
    /// loop.
    void Complete() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenAccess;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0: empty handle
};

/// Tweens and callbacks laid out on one timeline, played as one tween.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// At the current end of the sequence.
    Sequence Append(Tween t) const;
    /// At the start of the last item added.
    Sequence Join(Tween t) const;
    /// At an absolute time; the sequence grows to hold it.
    Sequence Insert(float atTime, Tween t) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(TweenCallback cb) const;
    Sequence InsertCallback(float atTime, TweenCallback cb) const;

private:
    friend class TweenAccess;
};

class Tweens {
public:
    // Transforms (linked to the transform's object).
    static Tween Move(Transform* t, const Vec3& to, float duration);
    static Tween MoveX(Transform* t, float to, float duration);
    static Tween MoveY(Transform* t, float to, float duration);
    static Tween MoveZ(Transform* t, float to, float duration);
    static Tween LocalMove(Transform* t, const Vec3& to, float duration);
    static Tween LocalMoveX(Transform* t, float to, float duration);
    static Tween LocalMoveY(Transform* t, float to, float duration);
    static Tween LocalMoveZ(Transform* t, float to, float duration);
    static Tween Scale(Transform* t, const Vec3& to, float duration);
    static Tween Scale(Transform* t, float uniform, float duration);
    /// Euler angles in degrees.
    static Tween Rotate(Transform* t, const Vec3& toEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, const Vec3& toEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween RotateQuaternion(Transform* t, const Quat& to, float duration);
    static Tween LocalRotateQuaternion(Transform* t, const Quat& to, float duration);

    // Colours. A raw colour reference is not linked: link the tween to the colour's owner.
    static Tween ToColor(Color& target, const Color& to, float duration);
    static Tween ToColor(PrimitiveRenderer* renderer, const Color& to, float duration);
    static Tween ToColor(std::function<Color()> getter, std::function<void(Color)> setter, const Color& to,
                         float duration);
    static Tween Fade(Color& target, float toAlpha, float duration);
    static Tween Fade(PrimitiveRenderer* renderer, float toAlpha, float duration);
    static Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float toAlpha,
                      float duration);

    // Plain values through a getter and a setter (anchored positions, bend amounts, volumes).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, const Vec2& to,
                    float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, const Vec3& to,
                    float duration);
    /// A value that exists only for the callback.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    /// Call back once after a delay.
    static Tween DelayedCall(float delay, TweenCallback cb);

    static Sequence NewSequence();

    /// Kill every tween with this target (see Tween::SetTarget); returns how many.
    static int Kill(const void* target, bool complete = false);
    static bool IsTweening(const void* target);
    /// Kill every tween, calling OnKill (and with complete, completing them first).
    static void KillAll(bool complete = false);
    /// Active tweens and sequences, not counting the tweens inside sequences.
    static int Count();

    /// Engine side, once per frame: advance game-time tweens by gameDelta and real-time ones by
    /// realDelta.
    static void Tick(float gameDelta, float realDelta);
};

}  // namespace engine
