// Tween handles: weak (index, generation) pairs into the pool.
#include <algorithm>

#include "engine/tween_internal.h"
#include "platform/log.h"

namespace engine {
namespace {

// Null means either a dead handle, passed over silently, or a nested tween, which gets the
// warning. Nested tweens are moved by their sequence, so callers act only on a non-null result.
TweenNode* TopLevel(const Tween& t, const char* what) {
    TweenNode* n = TweenAccess::Node(t);
    if (n && n->parent != kNoTween) {
        Log::Warning(std::string("Tween: ") + what + " is ignored on a tween inside a sequence");
        return nullptr;
    }
    return n;
}

}  // namespace

// The generation is copied along with the index so that the handle can be told apart from a later
// use of the same pool slot.
Tween TweenAccess::MakeTween(uint32_t index) {
    Tween t;
    t.index_ = index;
    t.generation_ = TweenPool::Get().at(index).generation;
    return t;
}

Sequence TweenAccess::MakeSequence(uint32_t index) {
    Sequence s;
    s.index_ = index;
    s.generation_ = TweenPool::Get().at(index).generation;
    return s;
}

TweenNode* TweenAccess::Node(const Tween& t) {
    return TweenPool::Get().Find(t.index_, t.generation_);
}

bool Tween::IsActive() const {
    return TweenAccess::Node(*this) != nullptr;
}

// A tween counts as playing only if neither it nor any sequence around it is paused, so the loop
// climbs to the top-level node. Waiting in the delay still counts as playing.
bool Tween::IsPlaying() const {
    auto& pool = TweenPool::Get();
    const TweenNode* n = TweenAccess::Node(*this);
    while (n) {
        if (n->paused) return false;
        if (n->parent == kNoTween) return true;
        n = &pool.at(n->parent);
    }
    return false;
}

// Length of one loop, without the delay; span() is the total.
float Tween::Duration() const {
    const TweenNode* n = TweenAccess::Node(*this);
    return n ? n->duration : 0.0f;
}

float Tween::Elapsed() const {
    const TweenNode* n = TweenAccess::Node(*this);
    if (!n) return 0.0f;
    // Both positions include the delay. A nested tween's lastPosition starts at -1 until its
    // sequence moves it, which the max turns into 0.
    return static_cast<float>(n->parent == kNoTween ? n->position : std::max(0.0, n->lastPosition));
}

int Tween::CompletedLoops() const {
    const TweenNode* n = TweenAccess::Node(*this);
    // loopIndex is 0-based and stays on the last loop at the end, so three loops read 2 during the
    // third and 3 once completed.
    return n ? n->loopIndex + (n->completed ? 1 : 0) : 0;
}

Tween Tween::SetEase(Ease ease, float overshoot) const {
    if (TweenNode* n = TweenAccess::Node(*this)) {
        n->ease = ease;
        n->overshoot = overshoot;
        // Playback prefers a curve whenever one is set, so a leftover curve would hide the named
        // ease.
        n->curve.reset();
    }
    return *this;
}

Tween Tween::SetEase(const EaseCurve& curve) const {
    if (TweenNode* n = TweenAccess::Node(*this)) {
        // An empty curve returns the tween to its named ease. Otherwise the tween keeps its own
        // copy, unaffected by later changes to the caller's curve.
        if (curve.empty()) {
            n->curve.reset();
        } else {
            n->curve = std::make_shared<const EaseCurve>(curve);
        }
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (TweenNode* n = TweenAccess::Node(*this)) n->delay = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (TweenNode* n = TweenAccess::Node(*this)) {
        // Any negative count means endless and 0 becomes 1. Inside a sequence an endless tween
        // plays just one loop.
        n->loops = loops < 0 ? -1 : std::max(1, loops);
        n->loopType = type;
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
    if (TweenNode* n = TweenAccess::Node(*this)) n->unscaled = unscaledTime;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (TweenNode* n = TweenAccess::Node(*this)) {
        // By then the end value has already been resolved, and the flag would no longer be looked
        // at.
        if (n->valueCaptured) {
            Log::Warning("Tween: SetRelative after the start value was read is ignored");
        } else {
            n->relative = relative;
        }
    }
    return *this;
}

// Swaps the direction: with a current value of 10 and an end of 3, the tween runs from 3 to 10, or
// from 13 to 10 if relative. It does nothing once the start has been captured, so call it before
// play begins and after SetRelative.
Tween Tween::From() const {
    TweenNode* n = TweenAccess::Node(*this);
    if (!n || n->blend == TweenBlend::None || !n->readable() || n->valueCaptured) return *this;
    // The reader may reach into the linked object, so it must not run once that is gone.
    if (n->linkDead()) return *this;
    const Vec4 current = n->read();
    // The end given at creation becomes the start; a relative one is an offset from here.
    n->from = n->to;
    // Rotations combine by quaternion product; adding their components would not compose them.
    if (n->relative)
        n->from = n->blend == TweenBlend::Slerp ? QuatToVec(VecToQuat(current) * VecToQuat(n->to))
                                                : current + n->to;
    n->to = current;
    n->relative = false;
    // Stops the first played step from reading the start again and overwriting the swapped ends.
    n->valueCaptured = true;
    // Shows the start value at once, even if a delay is still to come.
    ApplyTweenValue(*n, 0.0f);
    return *this;
}

// A tween has one link, so this replaces a component link. An empty reference counts as a dead
// link straight away.
Tween Tween::SetLink(Ref<GameObject> object) const {
    if (TweenNode* n = TweenAccess::Node(*this)) {
        n->link = TweenNode::Link::Object;
        n->linkObject = std::move(object);
        n->linkComponent.reset();
    }
    return *this;
}

Tween Tween::SetLink(Ref<Component> component) const {
    if (TweenNode* n = TweenAccess::Node(*this)) {
        n->link = TweenNode::Link::Component;
        n->linkComponent = std::move(component);
        n->linkObject.reset();
    }
    return *this;
}

// Stored as a bare pointer; it does not keep the target alive.
Tween Tween::SetTarget(const void* target) const {
    if (TweenNode* n = TweenAccess::Node(*this)) n->target = target;
    return *this;
}

// Replaces any earlier callback. It fires after the delay, once the start value is captured but
// before the first value is written.
Tween Tween::OnStart(TweenCallback cb) const {
    if (TweenNode* n = TweenAccess::Node(*this)) n->onStart = std::move(cb);
    return *this;
}

Tween Tween::OnUpdate(TweenCallback cb) const {
    if (TweenNode* n = TweenAccess::Node(*this)) n->onUpdate = std::move(cb);
    return *this;
}

// Fires at the end of each loop, including the last, where it comes before OnComplete.
Tween Tween::OnStepComplete(TweenCallback cb) const {
    if (TweenNode* n = TweenAccess::Node(*this)) n->onStepComplete = std::move(cb);
    return *this;
}

Tween Tween::OnComplete(TweenCallback cb) const {
    if (TweenNode* n = TweenAccess::Node(*this)) n->onComplete = std::move(cb);
    return *this;
}

Tween Tween::OnKill(TweenCallback cb) const {
    if (TweenNode* n = TweenAccess::Node(*this)) n->onKill = std::move(cb);
    return *this;
}

void Tween::Pause() const {
    if (TweenNode* n = TopLevel(*this, "Pause")) n->paused = true;
}

void Tween::Play() const {
    if (TweenNode* n = TopLevel(*this, "Play")) n->paused = false;
}

// May be called from the tween's own callbacks: the playing code checks alive() after them, and
// Collect holds back recycling while callbacks run.
void Tween::Kill(bool complete) const {
    if (!TopLevel(*this, "Kill")) return;
    auto& pool = TweenPool::Get();
    if (complete) {
        pool.CompleteNode(index_);
    } else {
        pool.KillNode(index_, false);
    }
    pool.Collect();
}

void Tween::Complete() const {
    Kill(true);
}

}  // namespace engine
