#include "backends/desktop/shader_sources.h"

namespace engine::desktop::shaders {

// Per vertex: position, normal. Per instance: model matrix, normal matrix, colour, unlit flag.
// Light and fog are worked out per vertex: the shapes are flat-faced or finely divided, and a
// software renderer spends most of a frame in the fragment stage, which is left one colour to pass.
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
uniform vec2 uFogRange;  // start, end
uniform float uTwoSided; // 1 for quads: lit on the side the camera sees
out vec4 vColor;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    vec3 toCamera = uCameraPosition - world.xyz;
    // On a plane the side in view is the same at every vertex.
    if (uTwoSided > 0.5 && dot(n, toCamera) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = aColor.rgb * (uAmbient + uLightColor * diffuse);
    vec3 rgb = mix(lit, aColor.rgb, aUnlit);
    float fog = clamp((length(toCamera) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    vColor = vec4(mix(rgb, uFogColor, fog), aColor.a);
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
    vColor = mix(uSkyHorizon, uSkyTop, t);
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

// Interface quads in virtual pixels. Three fragment stages share this vertex stage: plain
// colour for rect interiors (most of the interface's pixels), rounded corners, and text.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;  // from the rect's centre
layout(location = 4) in vec3 aShape;  // half width, half height, corner radius
uniform vec4 uToNdc;  // scale xy, offset zw
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec3 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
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

}  // namespace engine::desktop::shaders
