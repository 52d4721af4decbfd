#pragma once
// Drawing: renderer components the game puts on its objects, and the frame description that the
// engine hands to the backend each frame. The game never talks to a graphics library.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace engine {

enum class Shape { Box, Sphere, Capsule, Cylinder, Quad };

/// A lit, coloured primitive drawn at its object's transform (unit size: box 1x1x1, sphere
/// diameter 1, capsule and cylinder 1 wide and 2 tall, quad 1x1 in the xy plane facing -z).
class PrimitiveRenderer : public Component, public Cloneable {
public:
    PrimitiveRenderer() = default;
    PrimitiveRenderer(Shape s, Color c) : shape(s), color(c) {}
    std::shared_ptr<Component> CloneComponent() const override {
        auto copy = std::make_shared<PrimitiveRenderer>(shape, color);
        copy->offset = offset;
        copy->size = size;
        copy->unlit = unlit;
        return copy;
    }
    Shape shape = Shape::Box;
    Color color;
    /// Extra local transform of the shape inside its object.
    Vec3 offset{0.0f};
    Vec3 size{1.0f};
    bool unlit = false;
};

/// The camera the frame is drawn from (the first active one wins).
class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    float nearClip = 0.1f;
    float farClip = 250.0f;
};

/// How fog thickens with distance: linearly from its start to its end, or exponentially (the
/// exponential modes cover 95 % of a surface at the end distance: densities 3 / end and
/// sqrt(3) / end).
enum class FogMode { Linear, Exponential, ExponentialSquared };

/// The share of a surface's colour the fog covers at `distance` from the eye, 0 to 1.
float FogAmount(FogMode mode, float start, float end, float distance);
/// The density of an exponential mode that reaches 95 % at `end` (0 for linear fog).
float FogDensity(FogMode mode, float end);

/// A pattern drawn over the sky's gradient.
enum class SkyPattern { Plain, Stars, Clouds };

/// The world-bending facility: everything drawn is moved sideways by an offset that grows with
/// the square of its distance ahead of the pivot (nothing behind it moves). Only drawing bends:
/// physics, triggers and touches stay on the straight track.
struct WorldBend {
    /// Sideways units at kReach ahead of the pivot, per unit of amount, are (kReach / kUnit)^2.
    static constexpr float kUnit = 10.0f;
    float amount = 0;
    Vec3 pivot{0.0f};
    /// The sideways offset of a point at world z.
    float OffsetAt(float z) const;
};

/// An optional colour grade over the drawn scene: tint, then saturation and contrast about grey.
struct ColorGrade {
    bool enabled = false;
    Color tint{1, 1, 1};
    float saturation = 1;
    float contrast = 1;
};

/// Sky, fog, light, bend and grade for the frame.
struct RenderEnvironment {
    Color skyTop{0.35f, 0.62f, 0.95f};
    Color skyHorizon{0.80f, 0.90f, 1.0f};
    SkyPattern skyPattern = SkyPattern::Plain;
    Color skyPatternColor{1, 1, 1};
    Color fogColor{0.80f, 0.90f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogStart = 40.0f;
    float fogEnd = 140.0f;
    Vec3 lightDirection{-0.4f, -1.0f, 0.35f};
    Color lightColor{1.0f, 0.97f, 0.9f};
    Color ambient{0.45f, 0.47f, 0.55f};
    WorldBend bend;
    ColorGrade grade;
};

class RenderSettings {
public:
    static RenderEnvironment& environment();
    /// Back to the look a scene has before any world sets one.
    static void ResetEnvironment();
};

// ---- Interface (2D) -------------------------------------------------------------------------
// Interface coordinates are virtual pixels of a portrait phone screen, kUiWidth x kUiHeight,
// origin at the top left. The backend scales them to the window.
constexpr float kUiWidth = 1080.0f;
constexpr float kUiHeight = 1920.0f;

enum class TextAlign { Left, Center, Right };

/// What an interface element's colour fills: its (rounded) rect, or a shape fitted into the rect.
/// Icons are built from these (a gem is a diamond, play a triangle, the best-score burst stars).
enum class UiShape : uint8_t { Rect, Ring, Diamond, TriangleRight, TriangleUp, Star };

struct DrawPrimitive {
    Shape shape = Shape::Box;
    Mat4 model{1.0f};
    Color color;
    bool unlit = false;
};

struct DrawUiRect {
    float x = 0, y = 0, w = 0, h = 0;
    Color color;
    float cornerRadius = 0;
    UiShape shape = UiShape::Rect;
    /// A ring's drawn share, clockwise from the top (0..1).
    float fill = 1;
    /// A ring's width.
    float thickness = 0;
};

struct DrawUiText {
    std::string text;  // UTF-8
    float x = 0, y = 0, w = 0, h = 0;
    float size = 48;  // font size in virtual pixels
    Color color;
    TextAlign align = TextAlign::Center;
    std::string font;      // a registered font set (platform/ui_fonts.h), or "" for the default
    std::string material;  // a registered material of it, or "" for plain
};

struct DrawUiItem {
    enum class Kind { Rect, Text } kind = Kind::Rect;
    DrawUiRect rect;
    DrawUiText text;
};

struct RenderFrame {
    Vec3 cameraPosition{0, 3, -6};
    Quat cameraRotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;
    float nearClip = 0.1f;
    float farClip = 250.0f;
    RenderEnvironment environment;
    std::vector<DrawPrimitive> primitives;
    std::vector<DrawUiItem> ui;  // drawn in order, over the 3D scene
};

}  // namespace engine
