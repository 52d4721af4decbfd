// Playing rules: where a tween or sequence is at a given position on its own timeline.
#include <algorithm>
#include <cmath>

#include "engine/tween_internal.h"

namespace engine {
namespace {

struct Phase {
    bool before = false;    // still in the delay
    int loop = 0;           // current loop, 0-based
    float progress = 0;     // 0..1 through the loop, already reversed on a yoyo's way back
    bool finished = false;  // past the last loop
};

bool Backward(const TweenNode& n, int loop) {
    return n.loopType == LoopType::Yoyo && (loop % 2) == 1;
}

int LoopCount(const TweenNode& n) {
    return n.loops < 0 ? 1 : std::max(1, n.loops);
}

/// Endless only at the top level: a sequence plays its endless children once.
bool Endless(const TweenNode& n) {
    return n.loops < 0 && n.parent == kNoTween;
}

Phase PhaseAt(const TweenNode& n, double position) {
    Phase ph;
    const double local = position - n.delay;
    if (local < 0) {
        ph.before = true;
        return ph;
    }
    const double d = n.duration;
    const int count = LoopCount(n);
    double t = d;
    if (d <= 0) {
        ph.finished = true;
        ph.loop = count - 1;
    } else if (!Endless(n) && local >= d * count) {
        ph.finished = true;
        ph.loop = count - 1;
    } else {
        const double loop = std::floor(local / d);
        ph.loop = static_cast<int>(std::min(loop, 2.0e9));
        t = local - loop * d;
        if (!Endless(n) && ph.loop >= count) {
            ph.loop = count - 1;
            t = d;
        }
    }
    ph.progress = d > 0 ? static_cast<float>(std::clamp(t / d, 0.0, 1.0)) : 1.0f;
    if (Backward(n, ph.loop)) ph.progress = 1.0f - ph.progress;
    return ph;
}

float Eased(const TweenNode& n, float progress) {
    return n.curve ? n.curve->Evaluate(progress) : EaseValue(n.ease, progress, n.overshoot);
}

}  // namespace

void ApplyTweenValue(TweenNode& n, float eased) {
    if (n.blend == TweenBlend::None) return;
    if (n.setFloat) {
        n.setFloat(n.from.x * (1.0f - eased) + n.to.x * eased);
        return;
    }
    if (n.setVec2) {
        n.setVec2(Vec2(n.from * (1.0f - eased) + n.to * eased));
        return;
    }
    if (!n.set) return;
    if (n.blend == TweenBlend::Slerp) {
        if (eased == 1.0f) {
            n.set(n.to);
        } else if (eased == 0.0f) {
            n.set(n.from);
        } else {
            n.set(QuatToVec(glm::normalize(glm::slerp(VecToQuat(n.from), VecToQuat(n.to), eased))));
        }
        return;
    }
    // This form lands exactly on both ends.
    n.set(n.from * (1.0f - eased) + n.to * eased);
}

void CaptureTweenStart(TweenNode& n) {
    if (n.valueCaptured || !n.readable()) return;
    n.from = n.read();
    if (n.relative)
        n.to = n.blend == TweenBlend::Slerp ? QuatToVec(VecToQuat(n.from) * VecToQuat(n.to)) : n.from + n.to;
    n.valueCaptured = true;
}

double TweenNode::span() const {
    return delay + static_cast<double>(duration) * (loops < 0 ? 1 : std::max(1, loops));
}

bool TweenNode::linkDead() const {
    switch (link) {
        case Link::None:
            return false;
        case Link::Object:
            return !linkObject;
        case Link::Component:
            return !linkComponent;
    }
    return false;
}

void TweenPool::Advance(uint32_t index, double position, bool fire) {
    TweenNode& n = at(index);
    if (n.isSequence) {
        AdvanceSequence(index, position, fire);
    } else {
        AdvanceValue(n, position, fire);
    }
}

void TweenPool::AdvanceValue(TweenNode& n, double position, bool fire) {
    const Phase ph = PhaseAt(n, position);
    if (ph.before) {
        // Only a sequence winds a tween back into its delay: show the start again.
        if (n.started) {
            ApplyTweenValue(n, Eased(n, 0.0f));
            n.loopIndex = 0;
            n.completed = false;
        }
        return;
    }
    if (!n.started) {
        n.started = true;
        CaptureTweenStart(n);
        if (fire && n.onStart) {
            n.onStart();
            if (!n.alive()) return;
        }
    }
    ApplyTweenValue(n, Eased(n, ph.progress));
    if (fire && n.onUpdate) {
        n.onUpdate();
        if (!n.alive()) return;
    }
    if (ph.loop > n.loopIndex) {
        const int crossed = ph.loop - n.loopIndex;
        n.loopIndex = ph.loop;
        for (int i = 0; fire && n.onStepComplete && i < crossed; ++i) {
            n.onStepComplete();
            if (!n.alive()) return;
        }
    } else {
        n.loopIndex = ph.loop;
    }
    if (ph.finished && !n.completed) {
        n.completed = true;
        if (fire && n.onStepComplete) {
            n.onStepComplete();
            if (!n.alive()) return;
        }
        if (fire && n.onComplete) n.onComplete();
    } else if (!ph.finished) {
        n.completed = false;
    }
}

void TweenPool::AdvanceSequence(uint32_t index, double position, bool fire) {
    TweenNode& s = at(index);
    const Phase ph = PhaseAt(s, position);
    if (ph.before) {
        if (s.started && s.inner != 0) {
            MoveSequence(index, s.inner, 0, false, false);
            s.inner = 0;
            s.loopIndex = 0;
            s.completed = false;
        }
        return;
    }
    bool atLoopStart = false;
    if (!s.started) {
        s.started = true;
        Lock(s);
        s.inner = 0;
        s.loopIndex = 0;
        atLoopStart = true;
        if (fire && s.onStart) {
            s.onStart();
            if (!s.alive()) return;
        }
    }
    const double d = s.duration;
    auto innerAt = [&](float progress) { return static_cast<double>(Eased(s, progress)) * d; };

    // Walk loop by loop so that every loop's callbacks fire and restarts rewind the children.
    while (s.loopIndex < ph.loop) {
        const double end = innerAt(Backward(s, s.loopIndex) ? 0.0f : 1.0f);
        MoveSequence(index, s.inner, end, atLoopStart, fire);
        if (!s.alive()) return;
        s.inner = end;
        ++s.loopIndex;
        if (fire && s.onStepComplete) {
            s.onStepComplete();
            if (!s.alive()) return;
        }
        if (s.loopType == LoopType::Restart) {
            const double start = innerAt(0.0f);
            MoveSequence(index, s.inner, start, false, false);
            if (!s.alive()) return;
            s.inner = start;
        }
        atLoopStart = true;
    }
    const double target = innerAt(ph.progress);
    MoveSequence(index, s.inner, target, atLoopStart, fire);
    if (!s.alive()) return;
    s.inner = target;
    if (fire && s.onUpdate) {
        s.onUpdate();
        if (!s.alive()) return;
    }
    if (ph.finished && !s.completed) {
        s.completed = true;
        if (fire && s.onStepComplete) {
            s.onStepComplete();
            if (!s.alive()) return;
        }
        if (fire && s.onComplete) s.onComplete();
    } else if (!ph.finished) {
        s.completed = false;
    }
}

void TweenPool::MoveSequence(uint32_t index, double from, double to, bool fromLoopStart, bool fire) {
    // Stop at every start and end of a child on the way, so that one long tick fires the same
    // callbacks in the same order as many short ones.
    const TweenNode& s = at(index);
    double current = from;
    for (;;) {
        double next = to;
        for (const TweenItem& item : s.items) {
            const double edges[2] = {item.at,
                                     item.node == kNoTween ? item.at : item.at + at(item.node).span()};
            for (const double edge : edges) {
                if (to > current && edge > current && edge < next) next = edge;
                if (to < current && edge < current && edge > next) next = edge;
            }
        }
        MoveSequenceStep(index, current, next, fromLoopStart, fire);
        if (!s.alive() || next == to) return;
        current = next;
        fromLoopStart = false;
    }
}

void TweenPool::MoveSequenceStep(uint32_t index, double from, double to, bool fromLoopStart, bool fire) {
    TweenNode& s = at(index);
    const auto& items = s.items;  // fixed once the sequence is locked
    if (to >= from) {
        for (const TweenItem& item : items) {
            if (item.node != kNoTween) {
                AdvanceChild(item, to, fire);
            } else if (fire && item.callback) {
                // Callbacks fire going forward only, once per pass.
                const bool reached = item.at > from || (fromLoopStart && item.at >= from);
                if (reached && item.at <= to) item.callback();
            }
            if (!s.alive()) return;
        }
    } else {
        // Backwards, later items first, so that the earliest tween on a target wins.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (it->node == kNoTween) continue;
            AdvanceChild(*it, to, fire);
            if (!s.alive()) return;
        }
    }
}

void TweenPool::AdvanceChild(const TweenItem& item, double sequenceTime, bool fire) {
    TweenNode& c = at(item.node);
    if (!c.alive() || c.linkDead()) return;
    const double local = sequenceTime - item.at;
    if (local < 0 && !c.started) return;
    const double p = std::clamp(local, 0.0, c.span());
    // A child that finished (or has not moved) is left alone, so a later tween on the same
    // target is not overridden.
    if (c.started && p == c.lastPosition) return;
    c.lastPosition = p;
    Advance(item.node, p, fire);
}

}  // namespace engine
