// The tween pool: node storage, the per-frame tick, killing and recycling.
#include <algorithm>

#include "engine/tween_internal.h"

namespace engine {

TweenPool& TweenPool::Get() {
    static TweenPool pool;
    return pool;
}

// Takes a recycled slot when one is free, otherwise grows the pool. Nodes are held by unique_ptr,
// so growing nodes_ moves only the pointers and node references held by callers stay valid when a
// callback creates more tweens.
uint32_t TweenPool::Create(bool sequence) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        nodes_.push_back(std::make_unique<TweenNode>());
        // Room for a sequence's steps now: a node first used as a sequence later (a bounce, a
        // pulse) then fills it without allocating mid-play, and recycling keeps the storage.
        nodes_.back()->items.reserve(kSequenceItemsReserved);
        index = static_cast<uint32_t>(nodes_.size() - 1);
    }
    TweenNode& n = at(index);
    n.state = TweenNode::State::Alive;
    n.isSequence = sequence;
    n.ease = sequence ? Ease::Linear : Ease::OutQuad;
    // Appended after the entries a running tick walks, so it first plays on the next tick.
    active_.push_back(index);
    return index;
}

// Resolves a handle to its live node. KillNode raises the generation, so a handle holding 7 finds
// nothing once the node stands at 8, even after the slot is reused.
TweenNode* TweenPool::Find(uint32_t index, uint32_t generation) {
    if (generation == 0 || index >= nodes_.size()) return nullptr;
    TweenNode& n = at(index);
    if (n.generation != generation || !n.alive()) return nullptr;
    return &n;
}

// Marks the node dead and raises its generation before running anything else, so a nested kill of
// the same node returns at once and old handles are already stale inside onKill. Children go
// first, then the node's own callback. The slot is only queued here; Collect recycles it.
void TweenPool::KillNode(uint32_t index, bool silent) {
    TweenNode& n = at(index);
    if (!n.alive()) return;
    n.state = TweenNode::State::Killed;
    // Generation 0 is skipped on wrap-around because Find treats it as no tween.
    if (++n.generation == 0) n.generation = 1;
    dead_.push_back(index);
    ++busy;
    for (const TweenItem& item : n.items)
        if (item.node != kNoTween) KillNode(item.node, silent);
    if (!silent && n.onKill) n.onKill();
    --busy;
}

void TweenPool::CompleteNode(uint32_t index) {
    TweenNode& n = at(index);
    if (!n.alive()) return;
    if (n.linkDead()) {
        KillNode(index, true);
        return;
    }
    ++busy;
    const bool endless = n.loops < 0 && n.parent == kNoTween;
    // An endless root tween has no final end, so it runs to the end of its current loop: delay
    // 0.5, duration 2 and loopIndex 1 give 0.5 + 2 * 2 = 4.5.
    const double end = endless && n.duration > 0 ? n.delay + (n.loopIndex + 1.0) * n.duration : n.span();
    n.position = std::max(n.position, end);
    Advance(index, end, true);
    // Callbacks run by Advance may have killed the node, hence the second alive check. The
    // completed flag keeps onComplete from being raised twice.
    if (n.alive() && !n.completed) {
        n.completed = true;
        if (n.onComplete) n.onComplete();
    }
    --busy;
    KillNode(index, false);
}

// Recycles killed nodes, but only when no tick or kill is in progress, since those still hold
// indices and references. Stale entries leave active_ in the same pass that frees their slots;
// otherwise a reused index would be listed twice and tick twice per frame.
void TweenPool::Collect() {
    if (busy > 0) return;
    std::erase_if(active_, [this](uint32_t i) {
        const TweenNode& n = at(i);
        return !n.alive() || n.parent != kNoTween;
    });
    for (uint32_t index : dead_) {
        TweenNode& n = at(index);
        if (n.state != TweenNode::State::Killed) continue;
        // Keep the generation (old handles stay dead) and the item storage (no reallocation).
        const uint32_t generation = n.generation;
        std::vector<TweenItem> items = std::move(n.items);
        items.clear();
        n = TweenNode{};
        n.generation = generation;
        n.items = std::move(items);
        free_.push_back(index);
    }
    dead_.clear();
}

void TweenPool::Tick(float gameDelta, float realDelta) {
    ++busy;
    // Callbacks can append to active_ and reallocate it, so the loop uses a fixed count and
    // indices instead of iterators. The raised busy count keeps Collect from shrinking the list
    // meanwhile.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = active_[i];
        TweenNode& n = at(index);
        if (!n.alive() || n.parent != kNoTween) continue;
        // Checked before the pause test, so a paused tween also goes away when its linked object
        // dies.
        if (n.linkDead()) {
            KillNode(index, true);
            continue;
        }
        if (n.paused) continue;
        const float dt = std::max(0.0f, n.unscaled ? realDelta : gameDelta);
        if (dt == 0 && n.started) continue;  // frozen: leave the target alone
        n.position += dt;
        Advance(index, n.position, true);
        if (n.alive() && n.completed) KillNode(index, false);
    }
    --busy;
    Collect();
}

void Tweens::Tick(float gameDelta, float realDelta) {
    TweenPool::Get().Tick(gameDelta, realDelta);
}

void Tweens::KillAll(bool complete) {
    auto& pool = TweenPool::Get();
    ++pool.busy;
    // Tweens started by the callbacks of the ones killed here live on.
    const size_t count = pool.active().size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = pool.active()[i];
        if (!pool.at(index).alive() || pool.at(index).parent != kNoTween) continue;
        if (complete) {
            pool.CompleteNode(index);
        } else {
            pool.KillNode(index, false);
        }
    }
    --pool.busy;
    // When called from a tween callback, busy is still above zero here and the cleanup is left to
    // the outer tick.
    pool.Collect();
}

// Returns how many root tweens matched. Tweens inside a sequence are skipped, so they can only end
// along with that sequence.
int Tweens::Kill(const void* target, bool complete) {
    if (!target) return 0;
    auto& pool = TweenPool::Get();
    ++pool.busy;
    int killed = 0;
    const size_t count = pool.active().size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = pool.active()[i];
        const TweenNode& n = pool.at(index);
        if (!n.alive() || n.parent != kNoTween || n.target != target) continue;
        ++killed;
        if (complete) {
            pool.CompleteNode(index);
        } else {
            pool.KillNode(index, false);
        }
    }
    --pool.busy;
    pool.Collect();
    return killed;
}

// A paused tween counts as tweening; one that belongs to a sequence does not.
bool Tweens::IsTweening(const void* target) {
    if (!target) return false;
    auto& pool = TweenPool::Get();
    for (uint32_t index : pool.active()) {
        const TweenNode& n = pool.at(index);
        if (n.alive() && n.parent == kNoTween && n.target == target) return true;
    }
    return false;
}

int Tweens::Count() {
    auto& pool = TweenPool::Get();
    int count = 0;
    for (uint32_t index : pool.active()) {
        const TweenNode& n = pool.at(index);
        if (n.alive() && n.parent == kNoTween) ++count;
    }
    return count;
}

}  // namespace engine
