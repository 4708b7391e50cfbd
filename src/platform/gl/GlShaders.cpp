// Shader sources and program building for the GL renderer.
#include <epoxy/gl.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/gl/GlShaders.h"

namespace eng::gl {

namespace {

// Compiled with the same defines as kLitFragment. The ambient light (spherical harmonics at
// most: smooth over a triangle) is worked out per vertex; the sun's light is too unless the
// variant has point lights, which need the pixel's own normal and position anyway.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUvST;
uniform vec3 uSunDir;     // direction the light travels
uniform vec3 uSunColor;   // zero without a sun
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform vec3 uSH[9];
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
#if TWO_SIDED
out vec3 vLightBack;  // the light of the face's back, seen where culling is off
#endif

vec3 Ambient(vec3 n) {
#if AMBIENT == 0
  return uAmbSky;
#elif AMBIENT == 1
  return n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
#else
  const float c1 = 0.429043, c2 = 0.511664, c3 = 0.743125, c4 = 0.886227, c5 = 0.247708;
  vec3 v = c4 * uSH[0] + 2.0 * c2 * (uSH[3] * n.x + uSH[1] * n.y + uSH[2] * n.z) +
           c1 * uSH[8] * (n.x * n.x - n.y * n.y) + c3 * uSH[6] * n.z * n.z - c5 * uSH[6] +
           2.0 * c1 * (uSH[4] * n.x * n.y + uSH[7] * n.x * n.z + uSH[5] * n.y * n.z);
  return max(v / 3.14159265, vec3(0.0));
#endif
}

void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  vUv = aUv * uUvST.xy + uUvST.zw;
  vColor = aColor;
#if LIT
  vec3 n = normalize(vNormal);
  vLight = Ambient(n);
#if TWO_SIDED
  vLightBack = Ambient(-n);
#endif
#if !POINTS
  vLight += uSunColor * max(dot(n, -uSunDir), 0.0);
#if TWO_SIDED
  vLightBack += uSunColor * max(dot(-n, -uSunDir), 0.0);
#endif
#endif
#else
  vLight = vec3(1.0);
#if TWO_SIDED
  vLightBack = vec3(1.0);
#endif
#endif
  gl_Position = uViewProj * w;
}
)";

// Compiled once per variant (LitVariant): the ambient mode, the fog mode, lighting and point
// lights are defines, not uniform switches, because a software rasteriser shades every branch
// of a uniform switch for every pixel.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
#if TWO_SIDED
in vec3 vLightBack;
#endif
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPos[4];   // xyz position, w range
uniform vec3 uPointColor[4];
uniform vec3 uFogColor;
uniform vec3 uFogParams;     // density, start, end
uniform vec3 uCamPos;
out vec4 fragColor;

void main() {
  vec4 base = texture(uTex, vUv) * uColor * vColor;
  vec3 rgb = base.rgb;
#if LIT
#if TWO_SIDED
  vec3 light = gl_FrontFacing ? vLight : vLightBack;
#else
  vec3 light = vLight;
#endif
#if POINTS
  vec3 n = normalize(vNormal);
#if TWO_SIDED
  if (!gl_FrontFacing) n = -n;
#endif
  light += uSunColor * max(dot(n, -uSunDir), 0.0);
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPos[i].xyz - vWorld;
    float dist = length(d);
    float att = clamp(1.0 - dist / max(uPointPos[i].w, 0.001), 0.0, 1.0);
    light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * att * att;
  }
#endif
  rgb *= light;
#endif
  rgb += uEmission;
#if FOG != 0
  float dist = length(vWorld - uCamPos);
#if FOG == 1
  float visible = uFogParams.z > uFogParams.y ? clamp((uFogParams.z - dist) / (uFogParams.z - uFogParams.y), 0.0, 1.0)
                                              : (dist >= uFogParams.z ? 0.0 : 1.0);
#elif FOG == 2
  float visible = exp(-uFogParams.x * dist);
#else
  float f = uFogParams.x * dist;
  float visible = exp(-f * f);
#endif
  rgb = mix(uFogColor, rgb, visible);
#endif
  fragColor = vec4(rgb, base.a);
}
)";

const char* kBatchVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// One program per MODE (BatchMode): 0 texture, 1 alpha from red, 2 round dot, 3 soft blob,
// 4 the texture as it is (no discard: a picture composed over the scene).
const char* kBatchFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
#if MODE == 4
  fragColor = texture(uTex, vUv);
#else
#if MODE == 0
  fragColor = texture(uTex, vUv) * vColor;
#elif MODE == 1
  fragColor = vec4(vColor.rgb, vColor.a * texture(uTex, vUv).r);
#else
  float r = length(vUv * 2.0 - 1.0);
#if MODE == 2
  float a = 1.0 - smoothstep(0.75, 1.0, r);
#else
  float a = clamp(1.0 - r, 0.0, 1.0);
  a = a * a * (3.0 - 2.0 * a);
#endif
  fragColor = vec4(vColor.rgb, vColor.a * a);
#endif
  if (fragColor.a <= 0.002) discard;
#endif
}
)";

// GLSL wants #version ahead of all other directives, so sources that take defines leave it out and
// get it here, with the defines between it and the body. Each define in the string needs a line of
// its own.
std::string WithDefines(const char* source, const std::string& defines) {
  return "#version 330 core\n" + defines + source;
}

// Returns a shader that the caller owns, or 0 after logging the driver's message; name only labels
// that message.
unsigned Compile(unsigned type, const char* src, const char* name) {
  unsigned s = glCreateShader(type);
  // The null length array makes GL read src up to its terminator. GL copies the text, so the
  // caller's string may go away after the call.
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048];
    glGetShaderInfoLog(s, sizeof(info), nullptr, info);
    Log::Error(std::string("GL: shader '") + name + "' does not compile | " + info);
    // The caller gets only 0 and could not delete the shader itself.
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

const char* const kPositionVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPos, 1.0); }
)";

// Vertex ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so the corners land at (-1,-1), (3,-1)
// and (-1,3). The long edge passes through (1,1), which puts the whole viewport inside the
// triangle; vUv reaches 2 only in the parts that are clipped away.
const char* const kViewTriangleVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

unsigned Link(const char* vs, const char* fs, const char* name) {
  // Compiled before either result is checked, so one run logs the errors of both stages.
  unsigned v = Compile(GL_VERTEX_SHADER, vs, name);
  unsigned f = Compile(GL_FRAGMENT_SHADER, fs, name);
  if (v == 0 || f == 0) return 0;
  unsigned p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader only marks it: it lives on with the program and goes when the
  // program is deleted, on the failure path below too.
  glDeleteShader(v);
  glDeleteShader(f);
  // Stages that compile can still fail to link, for instance when a fragment input has no matching
  // vertex output.
  int ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048];
    glGetProgramInfoLog(p, sizeof(info), nullptr, info);
    Log::Error(std::string("GL: program '") + name + "' does not link | " + info);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Needs a current GL context. A failure does not stop the remaining batch modes or the outline
// from being linked, so their errors are logged as well; after false, the programs that did build
// are still held until Destroy.
bool Programs::Build() {
  bool ok = true;
  for (int mode = 0; mode < kBatchModes; ++mode) {
    // The loop index becomes MODE, so BatchMode's values must keep the order of the branches in
    // kBatchFragment. A number without a branch of its own would draw as the soft blob.
    const std::string fragment = WithDefines(kBatchFragment, "#define MODE " + std::to_string(mode) + "\n");
    batch[mode] = Link(kBatchVertex, fragment.c_str(), "batch");
    ok = ok && batch[mode] != 0;
  }
  // The variant most scenes draw with, so a missing driver feature shows at once.
  ok = ok && Lit(LitVariant{}) != 0;
  outline = LinkOutline();
  return ok && outline != 0;
}

unsigned Programs::Lit(const LitVariant& v) {
  // Packs the variant into one number, each field scaled by the count of values of the next.
  // Ambient 2, fog 3 and all three flags set give 11, 23, 47 and finally 95; the default variant
  // gives 4. Fog must stay within 0..3: ambient 0 with fog 4 would share its key with ambient 1
  // and fog 0.
  const int key = (((v.ambient * 4 + v.fog) * 2 + (v.lit ? 1 : 0)) * 2 + (v.points ? 1 : 0)) * 2 + (v.twoSided ? 1 : 0);
  auto it = lit.find(key);
  if (it != lit.end()) return it->second;
  // Both stages get the same defines, or their interfaces would differ: vLightBack exists only
  // under TWO_SIDED. Flags are written as 0 or 1 rather than left undefined because the sources
  // test their values with #if.
  const std::string defines = "#define AMBIENT " + std::to_string(v.ambient) + "\n#define FOG " +
                              std::to_string(v.fog) + "\n#define LIT " + (v.lit ? "1" : "0") + "\n#define POINTS " +
                              (v.points ? "1" : "0") + "\n#define TWO_SIDED " + (v.twoSided ? "1" : "0") + "\n";
  const std::string vertex = WithDefines(kLitVertex, defines);
  const std::string fragment = WithDefines(kLitFragment, defines);
  const unsigned p = Link(vertex.c_str(), fragment.c_str(), "lit");
  lit.emplace(key, p);  // a failed variant stays 0: logged once, not linked again every frame
  return p;
}

void Programs::Destroy() {
  for (auto& [key, p] : lit)
    if (p) glDeleteProgram(p);
  // Also forgets the zeros of failed variants, so a later Lit call tries them again.
  lit.clear();
  for (unsigned& p : batch) {
    if (p) glDeleteProgram(p);
    // Written through the reference into the array, so a second Destroy finds nothing to delete.
    p = 0;
  }
  if (outline) glDeleteProgram(outline);
  outline = 0;
}

// The key includes the program because the same uniform can sit at different locations in
// different variants. Callers check for program 0 first, as RenderThumbnails does.
int Programs::Loc(unsigned program, const char* name) {
  auto key = std::make_pair(program, std::string(name));
  auto it = locations.find(key);
  if (it != locations.end()) return it->second;
  int l = glGetUniformLocation(program, name);
  // A -1 is cached like any other result. GL ignores uniform calls on location -1, so callers can
  // set uniforms that a variant compiled away, such as uSunDir in an unlit one.
  locations.emplace(key, l);
  return l;
}

}  // namespace eng::gl
