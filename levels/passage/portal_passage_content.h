#pragma once
// The authored portal passage, read from content/levels/portal_passage.json: where the approach
// and mouth triggers sit on a portal piece, the curve into the portal and its timing, the portal
// camera, and the slide (its timeline, the substitute's animation stretches, sounds and the
// chute it slides down). The built-in passage below is in place first; a file with any problem
// leaves it (the problems are noted), and a slide without a usable timeline is instant.
#include <string>
#include <vector>

#include "foundation/content_reader.h"
#include "levels/passage/branching_segment.h"
#include "levels/passage/slide_timeline.h"
#include "platform/bezier.h"

/// A primitive of the slide's chute: like a model part, turned by Euler degrees.
struct SlidePart {
    std::string shape = "box";
    engine::Vec3 size{1.0f};
    engine::Vec3 offset{0.0f};
    engine::Vec3 rotation{0.0f};
    engine::Color color;
};

struct PortalApproachSettings {
    /// Along the track from the portal piece: the approach trigger's start, the mouth trigger and
    /// the pass-by trigger (negative: before the portal).
    float approachDistance = 14;
    float mouthOffset = -3;
    float passByOffset = 8;
    float centringSpeed = 7;
    /// The curve into the portal, through these points in the portal piece's space.
    std::vector<engine::Vec3> path;
    float time = 2;
    float cutOffPoint = 0.8f;
    /// The portal camera in the piece's space: position and Euler degrees.
    engine::Vec3 cameraPosition{2.5f, 3.5f, -22};
    engine::Vec3 cameraRotation{6, -6, 0};
};

struct SlideSettings {
    SlideTimeline timeline;
    std::vector<BranchAnimationTimings> animationTimings;
    std::string slideSoundEffect;
    std::string characterSoundEffect;
    float fadeMusicOutDuration = 0.5f;
    std::vector<SlidePart> chute;
};

struct PortalPassageContent {
    static constexpr const char* kPath = "levels/portal_passage.json";

    PortalApproachSettings approach;
    SlideSettings slide;

    PortalPassageContent();
    /// Reads the content folder's file; false (problems noted, built-in passage kept) on any problem.
    bool Load(ContentProblems& problems);
    bool Read(const engine::Json& document, ContentProblems& problems);

    /// The game's passage, loaded on first use (problems are logged).
    static const PortalPassageContent& Shared();

private:
    bool ReadFile(ContentFile& file);
};
