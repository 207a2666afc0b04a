#pragma once
// The shader set, without version lines (GlProgram adds them). Attribute
// locations match GlMeshCache's and GlRenderer's vertex layouts.
namespace prism {

struct GlShaderSources {
    // Lit meshes, instanced: a model matrix and material colour per instance;
    // lambert diffuse from one directional light plus ambient, then fog.
    static constexpr const char* LIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec4 vColor;
out float vDistance;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Normals go through the inverse transpose; for rotation times scale that
    // is the same matrix with each axis divided by its squared length.
    mat3 m = mat3(model);
    vec3 axisLengths2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(axisLengths2, vec3(1e-12)));
    vColor = aColor * aTint;
    vDistance = length(world.xyz - uCameraPosition);
    gl_Position = uViewProjection * world;
}
)";

    static constexpr const char* LIT_FRAGMENT = R"(
in vec3 vNormal;
in vec4 vColor;
in float vDistance;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform int uFogMode;
uniform vec3 uFogParams;
out vec4 fragColor;
void main() {
    float len = length(vNormal);
    vec3 n = len > 1e-6 ? vNormal / len : vec3(0.0);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse);
    float visibility = 1.0;
    if (uFogMode == 1) {
        visibility = clamp((uFogParams.z - vDistance) / max(uFogParams.z - uFogParams.y, 1e-6), 0.0, 1.0);
    } else if (uFogMode == 2) {
        visibility = exp(-uFogParams.x * vDistance);
    } else if (uFogMode == 3) {
        float d = uFogParams.x * vDistance;
        visibility = exp(-d * d);
    }
    fragColor = vec4(mix(uFogColor, lit, visibility), vColor.a);
}
)";

    // The sky: one triangle covering the screen; the view ray of each pixel
    // picks a colour from the vertical gradient plus a glow.
    static constexpr const char* SKY_VERTEX = R"(
uniform mat3 uSkyBasis;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vDirection = uSkyBasis * vec3(p, 1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

    static constexpr const char* SKY_FRAGMENT = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec4 uGlow;
out vec4 fragColor;
const vec3 GLOW_DIRECTION = vec3(0.0, 0.124, 0.992);
void main() {
    vec3 d = normalize(vDirection);
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uTop, sqrt(d.y)) : mix(uHorizon, uBottom, sqrt(-d.y));
    float toward = max(dot(d, GLOW_DIRECTION), 0.0);
    c += uGlow.rgb * uGlow.a * (pow(toward, 256.0) + 0.3 * pow(toward, 24.0));
    fragColor = vec4(c, 1.0);
}
)";

    // UI: screen-pixel positions; one-channel textures are alpha masks (text).
    static constexpr const char* UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

    static constexpr const char* UI_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaMask;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    t = mix(t, vec4(1.0, 1.0, 1.0, t.r), uAlphaMask);
    fragColor = t * vColor;
}
)";
};

}  // namespace prism
