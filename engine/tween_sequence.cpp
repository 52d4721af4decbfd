// Building sequences: laying tweens and callbacks out on one timeline.
#include <algorithm>

#include "engine/tween_internal.h"
#include "platform/log.h"

namespace engine {
namespace {

// Returns null silently for a dead handle, and with a warning for a locked sequence.
TweenNode* Editable(const Sequence& s) {
    TweenNode* n = TweenAccess::Node(s);
    if (!n) return nullptr;
    if (n->locked) {
        Log::Warning("Tween: a sequence cannot change once it has started or joined another sequence");
        return nullptr;
    }
    return n;
}

// Walks the parent links upwards from node, counting node itself. Insert uses it to refuse putting
// a sequence into itself or into one of its descendants; such a cycle would make this walk
// endless.
bool Contains(uint32_t ancestor, uint32_t node) {
    auto& pool = TweenPool::Get();
    for (uint32_t i = node; i != kNoTween; i = pool.at(i).parent)
        if (i == ancestor) return true;
    return false;
}

}  // namespace

void TweenPool::Lock(TweenNode& seq) {
    if (seq.locked) return;
    seq.locked = true;
    // Stable, so items at the same time keep the order they were added in. A sequence holds a
    // handful of items, so an insertion sort does it in place, where std::stable_sort would ask
    // the heap for a buffer.
    for (size_t i = 1; i < seq.items.size(); ++i)
        for (size_t j = i; j > 0 && seq.items[j].at < seq.items[j - 1].at; --j)
            std::swap(seq.items[j], seq.items[j - 1]);
    for (const TweenItem& item : seq.items) {
        if (item.node == kNoTween) continue;
        // A nested sequence is locked first so its duration is final before span() reads it. The
        // maximum picks up children whose span grew after they were inserted, and never shortens
        // the sequence.
        TweenNode& child = at(item.node);
        if (child.isSequence) Lock(child);
        seq.duration = std::max(seq.duration, static_cast<float>(item.at + child.span()));
    }
}

Sequence Tweens::NewSequence() {
    return TweenAccess::MakeSequence(TweenPool::Get().Create(true));
}

Sequence Sequence::Insert(float atTime, Tween t) const {
    TweenNode* s = Editable(*this);
    TweenNode* c = TweenAccess::Node(t);
    if (!s || !c) return *this;
    const uint32_t self = TweenAccess::Index(*this);
    const uint32_t child = TweenAccess::Index(t);
    // The checks run before anything is changed, so a refused tween keeps playing on its own.
    if (c->parent != kNoTween || c->started || Contains(child, self)) {
        Log::Warning("Tween: only a tween that has not started and is in no sequence can join one");
        return *this;
    }
    auto& pool = TweenPool::Get();
    // With a parent set, the pool's tick skips the tween as a root and Collect drops it from the
    // active list.
    c->parent = self;
    c->paused = false;
    if (c->isSequence) pool.Lock(*c);
    const float at = std::max(0.0f, atTime);
    s->items.push_back({at, child, {}});
    s->lastItemAt = at;
    // A child inserted at 1.5 with a span of 2 stretches a shorter sequence to 3.5; a longer one
    // keeps its length.
    s->duration = std::max(s->duration, static_cast<float>(at + c->span()));
    return *this;
}

Sequence Sequence::Append(Tween t) const {
    const TweenNode* s = TweenAccess::Node(*this);
    return s ? Insert(s->duration, t) : *this;
}

// Starts alongside the item added last. After appending 2 s and then 1 s, lastItemAt is 2, so
// joining a 3 s tween places it at 2 and the duration grows from 3 to 5.
Sequence Sequence::Join(Tween t) const {
    const TweenNode* s = TweenAccess::Node(*this);
    return s ? Insert(s->lastItemAt, t) : *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (TweenNode* s = Editable(*this)) {
        // A Join after an interval starts where the gap begins, an Append where it ends: with
        // duration 2 and a 0.5 interval, those are 2 and 2.5.
        s->lastItemAt = s->duration;
        s->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback cb) const {
    const TweenNode* s = TweenAccess::Node(*this);
    return s ? InsertCallback(s->duration, std::move(cb)) : *this;
}

Sequence Sequence::InsertCallback(float atTime, TweenCallback cb) const {
    if (TweenNode* s = Editable(*this)) {
        const float at = std::max(0.0f, atTime);
        // An item without a node is a bare callback. It takes no time, so it extends the sequence
        // only when placed past the current end.
        s->items.push_back({at, kNoTween, std::move(cb)});
        s->lastItemAt = at;
        s->duration = std::max(s->duration, at);
    }
    return *this;
}

}  // namespace engine
