// The clip player with handles: it owns an Animator that it keeps disabled and moves by hand, so
// the pose, the end and its callback happen in the player's own frame step.
#include <algorithm>

#include "platform/animation.h"
#include "platform/time.h"

namespace engine {

void AnimationPlayer::Awake() {
    EnsureAnimator();
}

Animator* AnimationPlayer::EnsureAnimator() {
    if (!animator_) {
        animator_ = gameObject()->AddComponent<Animator>();
        animator_->setEnabled(false);
    }
    return animator_;
}

AnimationPlayback AnimationPlayer::Play(std::shared_ptr<const AnimationClip> clip, float normalizedStart,
                                        std::function<void()> onEnd) {
    Animator* animator = EnsureAnimator();
    ++generation_;
    if (generation_ == 0) ++generation_;  // 0 is the empty handle
    onEnd_ = std::move(onEnd);
    playing_ = clip != nullptr;
    animator->clip = std::move(clip);
    if (!animator->clip) return {};
    animator->SetTime(std::clamp(normalizedStart, 0.0f, 1.0f) * animator->clip->length);
    return {generation_};
}

void AnimationPlayer::Stop() {
    ++generation_;
    if (generation_ == 0) ++generation_;
    playing_ = false;
    onEnd_ = nullptr;
}

bool AnimationPlayer::IsPlaying(AnimationPlayback playback) const {
    return playback && playing_ && playback.generation == generation_;
}

float AnimationPlayer::NormalizedTime(AnimationPlayback playback) const {
    if (playback.generation != generation_ || !animator_ || !animator_->clip) return 0;
    const float length = animator_->clip->length;
    return length > 0 ? std::clamp(animator_->time() / length, 0.0f, 1.0f) : 1.0f;
}

const AnimationClip* AnimationPlayer::clip() const {
    return animator_ && playing_ ? animator_->clip.get() : nullptr;
}

void AnimationPlayer::Update() {
    if (!playing_ || !animator_ || !animator_->clip) return;
    animator_->SetTime(animator_->time() + Time::deltaTime() * animator_->speed);
    if (!animator_->finished()) return;
    // The end callback may start the next clip: it is taken out first, so it runs once.
    playing_ = false;
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    if (onEnd) onEnd();
}

}  // namespace engine
