// The keyframe player: binds its clip's tracks to transforms and applies the pose every frame.
#include <cmath>

#include "engine/transform_path.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/time.h"

namespace engine {

// Enabling restarts the clip and looks up its targets again, even for the same clip, so changes in
// the hierarchy are picked up. The first pose is applied here rather than a frame later.
void Animator::OnEnable() {
    time_ = 0;
    finished_ = false;
    Bind();
    Apply();
}

void Animator::Update() {
    if (!clip || finished_) return;
    if (bound_ != clip) Bind();
    SetTime(time_ + Time::deltaTime() * speed);
}

void Animator::SetTime(float seconds) {
    if (!clip) return;
    // Checked here as well as in Update, because AnimationPlayer calls SetTime on an Animator it
    // keeps disabled.
    if (bound_ != clip) Bind();
    const float length = clip->length;
    if (clip->loop && length > 0) {
        // fmod keeps the sign of its input: with length 2, 2.5 becomes 0.5, while -0.5 stays
        // negative and is moved up to 1.5.
        time_ = std::fmod(seconds, length);
        if (time_ < 0) time_ += length;
        finished_ = false;
    } else {
        // A clip that does not loop stops at either end.
        time_ = seconds < 0 ? 0.0f : seconds;
        // Only reaching the far end finishes the clip; one played backwards is held at 0 and stays
        // unfinished.
        finished_ = time_ >= length;
        if (finished_) time_ = length > 0 ? length : 0.0f;
    }
    Apply();
}

// Time and targets are not copied, since the targets belong to the original's hierarchy; the copy
// binds its own when enabled.
std::shared_ptr<Component> Animator::CloneComponent() const {
    auto copy = std::make_shared<Animator>();
    copy->clip = clip;
    copy->speed = speed;
    return copy;
}

void Animator::Bind() {
    bound_ = clip;
    targets_.clear();
    if (!clip) return;
    targets_.reserve(clip->tracks.size());
    for (const auto& track : clip->tracks) {
        Transform* t = FindPath(transform(), track.path);
        if (!t)
            Log::Warning("Animator on \"" + gameObject()->name() + "\": clip \"" + clip->name +
                         "\" animates \"" + track.path + "\", which is not under it");
        // A missing target still takes a slot, because Apply pairs tracks and targets by index.
        targets_.emplace_back(t ? t->gameObject() : nullptr);
    }
}

void Animator::Apply() {
    if (!clip) return;
    for (size_t i = 0; i < clip->tracks.size() && i < targets_.size(); ++i) {
        GameObject* target = targets_[i].get();
        const AnimationTrack& track = clip->tracks[i];
        // An empty track would sample as zero, which on a Scale track would shrink the target to
        // nothing.
        if (!target || track.keys.empty()) continue;
        Transform* t = target->transform();
        switch (track.property) {
            case AnimatedProperty::Position:
                t->setLocalPosition(track.SampleValue(time_));
                break;
            case AnimatedProperty::Rotation:
            case AnimatedProperty::EulerAngles:
                t->setLocalRotation(track.SampleRotation(time_));
                break;
            case AnimatedProperty::Scale:
                t->setLocalScale(track.SampleValue(time_));
                break;
        }
    }
}

}  // namespace engine
