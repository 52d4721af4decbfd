#pragma once
// GLSL bodies (no version line) of the backend's programs, in the GLES 3.0 subset.

namespace engine::desktop::shaders {

/// Put before a vertex stage that grades its colours (primitives, sky, sky pattern).
extern const char* const kColorGrade;
extern const char* const kPrimitiveVertex;
extern const char* const kPrimitiveFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSkyPatternVertex;
extern const char* const kUiVertex;
extern const char* const kUiFlatFragment;
extern const char* const kUiRoundedFragment;
extern const char* const kUiTextFragment;
extern const char* const kUiShapeFragment;

}  // namespace engine::desktop::shaders
