#pragma once
// The run camera's authored states, read from content/runner/camera_states.json: each state's
// offsets, its kind's settings and its transitions to the other states. The built-in states
// below are in place first, so a file that cannot be used leaves a working camera; a transition
// that cannot be used is left out, and that pair switches at once.
#include "foundation/content_reader.h"
#include "runner/camera/camera_state_kinds.h"

class CameraContent {
public:
    static constexpr const char* kPath = "runner/camera_states.json";

    AllCameraStates states;
    /// The state a run camera starts in.
    CameraState* startingCameraState = &states._manualCameraState;

    CameraContent();
    CameraContent(const CameraContent&) = delete;
    CameraContent& operator=(const CameraContent&) = delete;

    /// Reads the content folder's file; its problems are noted, and what is usable is kept.
    void Load(ContentProblems& problems);
    /// The same over a document in memory (tests).
    void Read(const engine::Json& document, ContentProblems& problems);

    /// The game's camera states, loaded on first use (problems are logged).
    static CameraContent& Shared();

private:
    void ReadFile(ContentFile& file);
};
