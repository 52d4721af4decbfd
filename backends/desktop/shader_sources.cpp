#include "backends/desktop/shader_sources.h"

namespace engine::desktop::shaders {

// Per vertex: position, normal. Per instance: model matrix, normal matrix, colour, unlit flag.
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
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vUnlit;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vColor = aColor;
    vUnlit = aUnlit;
    gl_Position = uViewProjection * world;
}
)";

const char* const kPrimitiveFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vUnlit;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;  // towards which the light shines, normalised
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // start, end
out vec4 fragColor;
void main() {
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse);
    vec3 rgb = mix(lit, vColor.rgb, vUnlit);
    float distance = length(vWorld - uCameraPosition);
    float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(rgb, uFogColor, fog), vColor.a);
}
)";

// A triangle covering the screen; the view direction of each pixel picks the sky colour.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTanHalfFov;  // x, y
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uTanHalfFov.x * uRight + vNdc.y * uTanHalfFov.y * uUp);
    float t = sqrt(clamp(dir.y, 0.0, 1.0));
    fragColor = vec4(mix(uSkyHorizon, uSkyTop, t), 1.0);
}
)";

// Interface quads in virtual pixels. Rounded corners come from the distance to the rect's edge,
// measured in window pixels for a one-pixel soft edge.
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

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec3 vShape;
uniform sampler2D uTexture;
uniform float uPixelsPerUnit;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    float r = vShape.z;
    if (r > 0.0) {
        vec2 q = abs(vLocal) - vShape.xy + vec2(r);
        float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
        c.a *= clamp(0.5 - d * uPixelsPerUnit, 0.0, 1.0);
    }
    fragColor = c;
}
)";

}  // namespace engine::desktop::shaders
