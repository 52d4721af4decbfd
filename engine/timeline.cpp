// The timeline sequencer: moves a playhead on game time and tells clips when they start and stop
// being played.
#include <algorithm>
#include <cmath>

#include "platform/animation.h"
#include "platform/time.h"

namespace engine {

// The latest clip end, or 0 without clips.
float Timeline::duration() const {
    float end = 0;
    for (const auto& c : clips) end = std::max(end, c.end());
    return end;
}

void Timeline::OnEnable() {
    if (!playOnEnable) return;
    // Rewinds first, so enabling starts from 0 and not from where OnDisable paused.
    Stop();
    Play();
}

void Timeline::OnDisable() {
    Pause();
}

// Resumes from the current time, or from 0 when the playhead is at the end. Clips outside the
// playhead are told to pause, so each behaviour starts from a known state.
void Timeline::Play() {
    if (playing_) return;
    if (time_ >= duration()) time_ = 0;
    playing_ = true;
    inside_.assign(clips.size(), 0);
    for (size_t i = 0; i < clips.size(); ++i) {
        if (Inside(i, time_))
            Enter(i);
        else if (clips[i].behaviour)
            clips[i].behaviour->OnClipPause();
    }
}

// Leaves the active clips but keeps the playhead, so Play can enter them again.
void Timeline::Pause() {
    if (!playing_) return;
    playing_ = false;
    for (size_t i = 0; i < inside_.size(); ++i)
        if (inside_[i]) Leave(i);
}

void Timeline::Stop() {
    Pause();
    time_ = 0;
}

void Timeline::Update() {
    if (!playing_) return;
    // Clips added during play get a cleared flag and are entered by the coming Advance.
    if (inside_.size() != clips.size()) inside_.resize(clips.size(), 0);
    const float end = duration();
    float to = time_ + (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    if (to < end) {
        Advance(to);
        return;
    }
    // Without looping, the playhead rests at the end, and the next Play starts over.
    Advance(end);  // every clip has been left
    if (!loop || end <= 0) {
        playing_ = false;
        return;
    }
    time_ = 0;
    // Carries the overshoot into the next round: with end 2, moving from 1.9 by 0.3 gives 2.2, so
    // play goes on at 0.2. The remainder drops whole rounds skipped by a long frame.
    Advance(std::fmod(to - end, end));
}

// Compares each clip's state at the new time with its flag, so enter and leave calls come in
// pairs.
void Timeline::Advance(float to) {
    const float from = time_;
    time_ = to;
    for (size_t i = 0; i < clips.size() && i < inside_.size(); ++i) {
        const bool now = Inside(i, to);
        if (now && !inside_[i]) {
            Enter(i);
        } else if (!now && inside_[i]) {
            // The clip's last pose before it is left.
            if (clips[i].behaviour)
                clips[i].behaviour->OnClipTime(std::min(to, clips[i].end()) - clips[i].start);
            // For example, a clip from 1.00 to 1.01 is passed over by a step from 0.99 to 1.02.
            Leave(i);
        } else if (!now && clips[i].start >= from && clips[i].start < to && !IsTrackMuted(clips[i].track)) {
            // A clip shorter than the frame still starts and stops.
            Enter(i);
            if (clips[i].behaviour) clips[i].behaviour->OnClipTime(clips[i].duration);
            Leave(i);
        }
        if (now && clips[i].behaviour) clips[i].behaviour->OnClipTime(to - clips[i].start);
    }
}

// The start counts as inside and the end does not, so back-to-back clips do not overlap.
bool Timeline::Inside(size_t i, float t) const {
    return t >= clips[i].start && t < clips[i].end() && !IsTrackMuted(clips[i].track);
}

// When not playing, clips under the playhead still get their pose through OnClipTime, but no play
// or pause calls.
void Timeline::Seek(float seconds) {
    const float to = std::clamp(seconds, 0.0f, duration());
    time_ = to;
    if (inside_.size() != clips.size()) inside_.resize(clips.size(), 0);
    for (size_t i = 0; i < clips.size(); ++i) {
        const bool now = Inside(i, to);
        if (playing_ && now && !inside_[i]) Enter(i);
        if (playing_ && !now && inside_[i]) Leave(i);
        if (now && clips[i].behaviour) clips[i].behaviour->OnClipTime(to - clips[i].start);
    }
}

// Muting leaves the track's active clips at once. Unmuting only lifts the block; the next Advance
// enters any clip the playhead is in.
void Timeline::SetTrackMuted(const std::string& track, bool muted) {
    const bool was = IsTrackMuted(track);
    if (muted && !was) muted_.push_back(track);
    if (!muted && was) std::erase(muted_, track);
    if (muted && playing_)
        for (size_t i = 0; i < clips.size() && i < inside_.size(); ++i)
            if (inside_[i] && clips[i].track == track) Leave(i);
}

bool Timeline::IsTrackMuted(const std::string& track) const {
    return !muted_.empty() && std::find(muted_.begin(), muted_.end(), track) != muted_.end();
}

// The flag changes before the behaviour is called, here and in Leave, so a callback that reaches
// back into the timeline sees the new state.
void Timeline::Enter(size_t i) {
    inside_[i] = 1;
    if (clips[i].behaviour) clips[i].behaviour->OnClipPlay();
}

void Timeline::Leave(size_t i) {
    inside_[i] = 0;
    if (clips[i].behaviour) clips[i].behaviour->OnClipPause();
}

}  // namespace engine
