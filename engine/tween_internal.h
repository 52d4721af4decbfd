#pragma once
// Engine-internal state of the tween facility: the node pool and the playing rules.
#include <memory>
#include <vector>

#include "platform/tween.h"

namespace engine {

constexpr uint32_t kNoTween = 0xFFFFFFFFu;
/// Sequence steps every pooled node has room for from its creation.
constexpr size_t kSequenceItemsReserved = 8;

/// How a value node blends between its two ends.
enum class TweenBlend { None, Linear, Slerp };

struct TweenItem {
    float at = 0;
    uint32_t node = kNoTween;  // kNoTween: a callback item
    TweenCallback callback;
};

struct TweenNode {
    enum class State { Free, Alive, Killed };
    State state = State::Free;
    uint32_t generation = 1;
    bool isSequence = false;

    // Timing.
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    std::shared_ptr<const EaseCurve> curve;
    bool unscaled = false;
    bool paused = false;

    // Lifetime.
    enum class Link { None, Object, Component } link = Link::None;
    Ref<GameObject> linkObject;
    Ref<Component> linkComponent;
    const void* target = nullptr;
    uint32_t parent = kNoTween;

    // Value (xyzw: a float uses x, a rotation is a quaternion x, y, z, w).
    TweenBlend blend = TweenBlend::None;
    Vec4 from{0.0f};
    Vec4 to{0.0f};
    bool relative = false;
    bool valueCaptured = false;
    std::function<Vec4()> get;
    std::function<void(const Vec4&)> set;
    // A float's or a 2D value's callbacks, kept as they are given: wrapping them for `get` and
    // `set` would put them on the heap each time a pop, a fade or a pulse starts.
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vec2()> getVec2;
    std::function<void(Vec2)> setVec2;

    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Play state.
    double position = 0;       // top level: seconds since play began, delay included
    double lastPosition = -1;  // inside a sequence: the position last applied
    bool started = false;
    bool completed = false;
    int loopIndex = 0;

    // Sequence content.
    std::vector<TweenItem> items;
    float lastItemAt = 0;
    bool locked = false;
    double inner = 0;  // sequence time last applied within the loop

    bool readable() const { return get || getFloat || getVec2; }
    Vec4 read() const {
        if (getFloat) return Vec4(getFloat(), 0, 0, 0);
        return getVec2 ? Vec4(getVec2(), 0, 0) : get();
    }

    bool alive() const { return state == State::Alive; }
    bool linkDead() const;
    /// delay + every loop; a nested endless tween counts one loop.
    double span() const;
};

class TweenPool {
public:
    static TweenPool& Get();

    uint32_t Create(bool sequence);
    TweenNode* Find(uint32_t index, uint32_t generation);
    TweenNode& at(uint32_t index) { return *nodes_[index]; }

    /// Play a node to `position` (seconds since its start, delay included).
    void Advance(uint32_t index, double position, bool fire);
    /// Jump to the end and fire OnComplete.
    void CompleteNode(uint32_t index);
    /// Mark dead (handles go inactive at once); OnKill unless silent. Children go with it.
    void KillNode(uint32_t index, bool silent);
    /// Return dead nodes to the pool once no callback is running.
    void Collect();

    void Tick(float gameDelta, float realDelta);
    /// Freeze a sequence's content: sort it by time and settle its length.
    void Lock(TweenNode& seq);
    std::vector<uint32_t>& active() { return active_; }

    /// Callers firing callbacks bracket them so that nodes are not recycled underneath.
    int busy = 0;

private:
    void AdvanceValue(TweenNode& n, double position, bool fire);
    void AdvanceSequence(uint32_t index, double position, bool fire);
    void MoveSequence(uint32_t index, double from, double to, bool fromLoopStart, bool fire);
    void MoveSequenceStep(uint32_t index, double from, double to, bool fromLoopStart, bool fire);
    void AdvanceChild(const TweenItem& item, double sequenceTime, bool fire);

    std::vector<std::unique_ptr<TweenNode>> nodes_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> dead_;
    std::vector<uint32_t> active_;
};

/// Opens handles for the engine side.
class TweenAccess {
public:
    static Tween MakeTween(uint32_t index);
    static Sequence MakeSequence(uint32_t index);
    static TweenNode* Node(const Tween& t);
    static uint32_t Index(const Tween& t) { return t.index_; }
};

/// Rotations are stored as x, y, z, w.
inline Quat VecToQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}
inline Vec4 QuatToVec(const Quat& q) {
    return Vec4(q.x, q.y, q.z, q.w);
}

/// Write the value at this eased progress.
void ApplyTweenValue(TweenNode& n, float eased);
/// Read the start value (once), resolving a relative end.
void CaptureTweenStart(TweenNode& n);

/// A value tween reading and writing through the given functions.
Tween MakeValueTween(TweenBlend blend, std::function<Vec4()> get, std::function<void(const Vec4&)> set,
                     const Vec4& to, float duration);

}  // namespace engine
