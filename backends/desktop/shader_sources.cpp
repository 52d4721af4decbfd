#include "backends/desktop/shader_sources.h"

namespace engine::desktop::shaders {

// Per vertex: position, normal. Per instance: model matrix, normal matrix, colour, unlit flag.
// Light and fog are worked out per vertex: the shapes are flat-faced or finely divided, and a
// software renderer spends most of a frame in the fragment stage, which is left one colour to pass.
// The world's bend moves each vertex sideways by the square of its distance ahead of the pivot;
// only the drawing bends, so physics and touches keep to the straight track. The colour grade is
// a per-colour function whose tint, saturation and contrast are affine, so grading the vertices
// grades every pixel between them the same.
const char* const kColorGrade = R"(
uniform vec3 uGradeTint;
uniform vec2 uGrade;  // saturation, contrast (1, 1: no grade)
vec3 Grade(vec3 c) {
    c *= uGradeTint;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, uGrade.x);
    return clamp((c - 0.5) * uGrade.y + 0.5, 0.0, 1.0);
}
)";

const char* const kPrimitiveVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
layout(location = 10) in float aUnlit;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;  // towards which the light shines, normalised
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec4 uFog;    // mode (0 linear, 1 exponential, 2 exponential squared), start, end, density
uniform vec3 uBend;   // amount, pivot z, 1 / unit distance
uniform float uTwoSided; // 1 for quads: lit on the side the camera sees
out vec4 vColor;
float FogAmount(float d) {
    if (uFog.x < 0.5) return clamp((d - uFog.y) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0);
    float x = uFog.w * d;
    return 1.0 - exp(uFog.x < 1.5 ? -x : -x * x);
}
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    float ahead = max(world.z - uBend.y, 0.0) * uBend.z;
    world.x += uBend.x * ahead * ahead;
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    vec3 toCamera = uCameraPosition - world.xyz;
    // On a plane the side in view is the same at every vertex.
    if (uTwoSided > 0.5 && dot(n, toCamera) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = aColor.rgb * (uAmbient + uLightColor * diffuse);
    vec3 rgb = mix(lit, aColor.rgb, aUnlit);
    vColor = vec4(Grade(mix(rgb, uFogColor, FogAmount(length(toCamera)))), aColor.a);
    gl_Position = uViewProjection * world;
}
)";

const char* const kPrimitiveFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// A grid over the screen, drawn first. Each vertex works out the sky colour of its view ray; the
// colour is interpolated in between, so a pixel of sky costs no more than a clear.
const char* const kSkyVertex = R"(
layout(location = 0) in vec2 aNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTanHalfFov;  // x, y
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec3 vColor;
void main() {
    vec3 ray = uForward + aNdc.x * uTanHalfFov.x * uRight + aNdc.y * uTanHalfFov.y * uUp;
    float t = sqrt(clamp(normalize(ray).y, 0.0, 1.0));
    vColor = Grade(mix(uSkyHorizon, uSkyTop, t));
    gl_Position = vec4(aNdc, 0.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// The sky's pattern (stars, clouds): small shapes fixed in directions of the sky, drawn over the
// gradient. Each vertex is a direction, turned with the camera but never moved with it.
const char* const kSkyPatternVertex = R"(
layout(location = 0) in vec3 aDirection;
layout(location = 1) in float aShade;  // 0 at a shape's rim, 1 at its middle
uniform mat4 uRotationProjection;
uniform vec3 uPatternColor;
uniform vec3 uSkyHorizon;
uniform float uRimBlend;  // how much of the sky shows at a shape's rim
out vec3 vColor;
void main() {
    vColor = Grade(mix(uPatternColor, uSkyHorizon, uRimBlend * (1.0 - aShade)));
    vec4 clip = uRotationProjection * vec4(aDirection, 1.0);
    gl_Position = vec4(clip.xy, clip.w * 0.9999, clip.w);
}
)";

// Interface quads in virtual pixels. Three fragment stages share this vertex stage: plain
// colour for rect interiors (most of the interface's pixels), rounded corners, and text.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;  // from the rect's centre
layout(location = 4) in vec3 aShape;  // half width, half height, corner radius
layout(location = 5) in vec3 aStyle;  // shape kind, ring fill, ring thickness
uniform vec4 uToNdc;  // scale xy, offset zw
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec3 vShape;
out vec3 vStyle;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vStyle = aStyle;
    gl_Position = vec4(aPosition * uToNdc.xy + uToNdc.zw, 0.0, 1.0);
}
)";

const char* const kUiFlatFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The corner's coverage from the distance to the rounded edge, measured in window pixels for a
// one-pixel soft edge.
const char* const kUiRoundedFragment = R"(
in vec4 vColor;
in vec2 vLocal;
in vec3 vShape;
uniform float uPixelsPerUnit;
out vec4 fragColor;
void main() {
    float r = vShape.z;
    vec2 q = abs(vLocal) - vShape.xy + vec2(r);
    float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d * uPixelsPerUnit, 0.0, 1.0));
}
)";

const char* const kUiTextFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// The shapes icons are built from, fitted into the element's rect: signed distances in interface
// pixels (negative inside), interface y downwards. A ring is drawn clockwise from the top up to
// its fill.
const char* const kUiShapeFragment = R"(
in vec4 vColor;
in vec2 vLocal;
in vec3 vShape;
in vec3 vStyle;
uniform float uPixelsPerUnit;
out vec4 fragColor;

float Ring(vec2 p, vec2 h, float fill, float thickness) {
    float outer = min(h.x, h.y);
    float d = abs(length(p) - (outer - 0.5 * thickness)) - 0.5 * thickness;
    float a = atan(p.x, -p.y);
    if (a < 0.0) a += 6.2831853;
    return a <= fill * 6.2831853 ? d : 1e4;
}
float Diamond(vec2 p, vec2 h) {
    return (abs(p.x) / h.x + abs(p.y) / h.y - 1.0) * min(h.x, h.y) * 0.7071;
}
float TriangleRight(vec2 p, vec2 h) {
    vec2 n = normalize(vec2(h.y, 2.0 * h.x));
    return max(-h.x - p.x, dot(vec2(p.x - h.x, abs(p.y)), n));
}
float TriangleUp(vec2 p, vec2 h) {
    vec2 n = normalize(vec2(2.0 * h.y, -h.x));
    return max(p.y - h.y, dot(vec2(abs(p.x), p.y + h.y), n));
}
float Star(vec2 p, vec2 h) {
    float r = min(h.x, h.y);
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p = vec2(abs(p.x), -p.y);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = 0.45 * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float t = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * t) * sign(p.y * ba.x - p.x * ba.y);
}

void main() {
    float kind = vStyle.x;
    float d;
    if (kind < 1.5) {
        d = Ring(vLocal, vShape.xy, vStyle.y, vStyle.z);
    } else if (kind < 2.5) {
        d = Diamond(vLocal, vShape.xy);
    } else if (kind < 3.5) {
        d = TriangleRight(vLocal, vShape.xy);
    } else if (kind < 4.5) {
        d = TriangleUp(vLocal, vShape.xy);
    } else {
        d = Star(vLocal, vShape.xy);
    }
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d * uPixelsPerUnit, 0.0, 1.0));
}
)";

}  // namespace engine::desktop::shaders
