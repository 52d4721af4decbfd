#pragma once
// Keyframe animation and a small timeline sequencer.
//
//   auto clip = std::make_shared<engine::AnimationClip>();
//   clip->name = "tip_over";
//   clip->length = 1.0f;
//   clip->tracks.push_back({"", engine::AnimatedProperty::Position,
//                           {{0.0f, {0, 6, 0}, engine::Ease::InQuad}, {0.5f, {0, 0, 0}}}});
//   auto* animator = obj->AddComponent<engine::Animator>();
//   animator->clip = clip;                     // plays while enabled, from 0 each time it is enabled
//
//   auto* timeline = obj->AddComponent<engine::Timeline>();
//   timeline->clips.push_back({"reveal", 2.0f, 1.0f, std::make_shared<MyBehaviour>()});
//   timeline->Play();
//
// Both run on game time (scaled by the time scale, frozen while paused) and advance in Update.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace engine {

enum class AnimatedProperty {
    Position,     // local position
    Rotation,     // local rotation; keys in Euler degrees, turned the shortest way between keys
    EulerAngles,  // local rotation; Euler degrees interpolated as numbers, so 0 to 360 spins once
    Scale,        // local scale
};

struct AnimationKey {
    float time = 0;
    Vec3 value{0.0f};
    /// Shape of the way from this key to the next.
    Ease ease = Ease::Linear;
};

struct AnimationTrack {
    /// The animated transform: "" for the animator's own object, else child names joined by '/'.
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    /// In ascending time order. Before the first key the first value holds, after the last the last.
    std::vector<AnimationKey> keys;

    Vec3 SampleValue(float time) const;
    /// The rotation at `time` (Rotation and EulerAngles tracks).
    Quat SampleRotation(float time) const;
};

struct AnimationClip {
    std::string name;
    /// Seconds of one play.
    float length = 0;
    /// Plays again from the start at the end; otherwise the last pose holds.
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    /// What is wrong with the clip ("" when it can be played): length, keys, times.
    std::string Problem() const;
};

/// Plays one clip on its object's transforms. Each time it is enabled it starts again from time 0
/// (the pose at 0 is applied at once); every frame it advances by the game's frame time × `speed`
/// and applies the pose. A clip that does not loop applies its last pose once and stops there.
class Animator : public Component, public Cloneable {
public:
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;

    void OnEnable() override;
    void Update() override;
    std::shared_ptr<Component> CloneComponent() const override;

    /// Seconds into the clip (wrapped when looping).
    float time() const { return time_; }
    /// The clip has reached its end and does not loop.
    bool finished() const { return finished_; }
    /// Apply the pose at `seconds` (and play on from there).
    void SetTime(float seconds);

private:
    void Bind();
    void Apply();

    std::vector<Ref<GameObject>> targets_;  // per track; empty where the path was not found
    std::shared_ptr<const AnimationClip> bound_;
    float time_ = 0;
    bool finished_ = false;
};

/// One start of a clip on an AnimationPlayer. A handle speaks for its start only: once the player
/// starts another clip (or stops), the old handle reads as not playing.
struct AnimationPlayback {
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

/// Plays one clip at a time on its object's transforms, through an Animator it drives itself.
/// Each start gets a fresh handle; a clip that does not loop calls its end callback once when it
/// reaches its end (a replaced or stopped start never calls it). Runs on game time.
class AnimationPlayer : public Component {
public:
    void Awake() override;
    void Update() override;

    /// Starts `clip` at `normalizedStart` (0 to 1 of its length); the previous start ends.
    AnimationPlayback Play(std::shared_ptr<const AnimationClip> clip, float normalizedStart = 0,
                           std::function<void()> onEnd = {});
    void Stop();
    /// The handle's start is the current one and has not reached its end.
    bool IsPlaying(AnimationPlayback playback) const;
    /// How far the handle's start is through its clip (0 to 1); 0 for a start no longer current.
    float NormalizedTime(AnimationPlayback playback) const;
    AnimationPlayback current() const { return {playing_ ? generation_ : 0u}; }
    const AnimationClip* clip() const;

private:
    Animator* EnsureAnimator();

    Animator* animator_ = nullptr;
    std::function<void()> onEnd_;
    uint32_t generation_ = 0;
    bool playing_ = false;
};

/// Turns one node of its object (a pet's head) towards a target point, on top of whatever pose
/// the clips give it: each LateUpdate it takes the node's posed rotation and adds a turn that eases
/// towards the target (or back to straight ahead when there is none). The node's front is its +z.
/// The turn is limited to `maxAngle` degrees so a glance never wrings the neck. Runs on game time.
class LookAtAnimator : public Component {
public:
    /// The turned node: "" for the animator's own object, else child names joined by '/'.
    std::string nodePath;
    /// Share of the remaining turn made in 1/60 s with smoothing; without it, degrees per 1/60 s.
    float rotationSpeed = 0.1f;
    bool smoothing = true;
    float maxAngle = 60.0f;

    void LateUpdate() override;
    void OnDisable() override;

    /// Looks at the object's position from now on (an empty handle looks straight ahead).
    void LookAt(Ref<GameObject> target);
    void LookStraight() { LookAt(Ref<GameObject>()); }
    GameObject* target() const { return target_.get(); }
    /// The turn added to the node's pose now.
    Quat turn() const { return turn_; }

private:
    Transform* Node();
    Ref<GameObject> target_;
    Ref<GameObject> node_;
    Quat turn_{1, 0, 0, 0};
    Quat posed_{1, 0, 0, 0};    // the node's rotation before the turn was added
    Quat written_{1, 0, 0, 0};  // what was written, to tell a new pose from our own write
    bool haveWritten_ = false;
};

/// What a timeline clip does. The timeline tells it when it starts and stops being played.
class TimelineBehaviour {
public:
    virtual ~TimelineBehaviour() = default;
    /// The playhead entered the clip while playing, or playback started or resumed inside it.
    virtual void OnClipPlay() {}
    /// The clip stopped being played: the playhead left it, or playback paused or stopped inside
    /// it. Also told once to every clip the playhead is outside of when playback starts, so a
    /// clip can put its target in its waiting state.
    virtual void OnClipPause() {}
    /// The playhead is `seconds` into the clip (each frame it plays inside it, and on a seek).
    virtual void OnClipTime(float /*seconds*/) {}
};

struct TimelineClip {
    std::string name;
    float start = 0;
    float duration = 0;
    std::shared_ptr<TimelineBehaviour> behaviour;
    /// The track the clip lies on; a muted track's clips are never played.
    std::string track;

    float end() const { return start + duration; }
};

/// Clips laid out on one time line, played on game time while the component plays. A clip is
/// played over [start, start + duration). At the end the timeline stops, or starts again when
/// `loop`.
class Timeline : public Component {
public:
    std::vector<TimelineClip> clips;
    bool loop = false;
    /// Play from the start each time the component is enabled.
    bool playOnEnable = false;
    /// Advance on real time instead of game time (a screen over a paused run).
    bool unscaledTime = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// From where the playhead is (from 0 after the end or a Stop).
    void Play();
    /// Hold the playhead; clips being played are paused.
    void Pause();
    /// Pause and put the playhead back at 0.
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    /// Moves the playhead to `seconds` (clamped to the timeline), entering and leaving clips as the
    /// new time says when playing, and posing every clip it lands inside.
    void Seek(float seconds);
    /// Mutes or unmutes every clip on the track of that name (a playing clip on it is left).
    void SetTrackMuted(const std::string& track, bool muted);
    bool IsTrackMuted(const std::string& track) const;
    /// The end of the last clip.
    float duration() const;

private:
    void Advance(float to);
    void Enter(size_t i);
    void Leave(size_t i);
    bool Inside(size_t i, float t) const;

    std::vector<char> inside_;  // per clip: being played
    std::vector<std::string> muted_;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace engine
