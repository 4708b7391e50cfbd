// Shader sources and program building for the GL renderer.
#include <epoxy/gl.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/gl/GlShaders.h"

namespace eng::gl {

namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUvST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  vUv = aUv * uUvST.xy + uUvST.zw;
  vColor = aColor;
  gl_Position = uViewProj * w;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uSunDir;     // direction the light travels
uniform vec3 uSunColor;   // zero without a sun
uniform int uPointCount;
uniform vec4 uPointPos[4];   // xyz position, w range
uniform vec3 uPointColor[4];
uniform int uAmbientMode;    // 0 flat, 1 trilight, 2 probe
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform vec3 uSH[9];
uniform int uFogMode;        // 0 off, 1 linear, 2 exp, 3 exp2
uniform vec3 uFogColor;
uniform vec3 uFogParams;     // density, start, end
uniform vec3 uCamPos;
out vec4 fragColor;

vec3 Ambient(vec3 n) {
  if (uAmbientMode == 0) return uAmbSky;
  if (uAmbientMode == 1) {
    return n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
  }
  const float c1 = 0.429043, c2 = 0.511664, c3 = 0.743125, c4 = 0.886227, c5 = 0.247708;
  vec3 v = c4 * uSH[0] + 2.0 * c2 * (uSH[3] * n.x + uSH[1] * n.y + uSH[2] * n.z) +
           c1 * uSH[8] * (n.x * n.x - n.y * n.y) + c3 * uSH[6] * n.z * n.z - c5 * uSH[6] +
           2.0 * c1 * (uSH[4] * n.x * n.y + uSH[7] * n.x * n.z + uSH[5] * n.y * n.z);
  return max(v / 3.14159265, vec3(0.0));
}

void main() {
  vec4 base = texture(uTex, vUv) * uColor * vColor;
  vec3 rgb = base.rgb;
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = Ambient(n) + uSunColor * max(dot(n, -uSunDir), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
      vec3 d = uPointPos[i].xyz - vWorld;
      float dist = length(d);
      float att = clamp(1.0 - dist / max(uPointPos[i].w, 0.001), 0.0, 1.0);
      light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * att * att;
    }
    rgb *= light;
  }
  rgb += uEmission;
  if (uFogMode != 0) {
    float dist = length(vWorld - uCamPos);
    float visible = 1.0;
    if (uFogMode == 1) {
      visible = uFogParams.z > uFogParams.y ? clamp((uFogParams.z - dist) / (uFogParams.z - uFogParams.y), 0.0, 1.0)
                                            : (dist >= uFogParams.z ? 0.0 : 1.0);
    } else if (uFogMode == 2) {
      visible = exp(-uFogParams.x * dist);
    } else {
      float f = uFogParams.x * dist;
      visible = exp(-f * f);
    }
    rgb = mix(uFogColor, rgb, visible);
  }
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

const char* kBatchFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;   // 0 texture, 1 alpha from red, 2 round dot, 3 soft blob
out vec4 fragColor;
void main() {
  if (uMode == 0) {
    fragColor = texture(uTex, vUv) * vColor;
  } else if (uMode == 1) {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uTex, vUv).r);
  } else {
    float r = length(vUv * 2.0 - 1.0);
    float a = uMode == 2 ? 1.0 - smoothstep(0.75, 1.0, r) : clamp(1.0 - r, 0.0, 1.0);
    if (uMode == 3) a = a * a * (3.0 - 2.0 * a);
    fragColor = vec4(vColor.rgb, vColor.a * a);
  }
  if (fragColor.a <= 0.002) discard;
}
)";

unsigned Compile(unsigned type, const char* src, const char* name) {
  unsigned s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048];
    glGetShaderInfoLog(s, sizeof(info), nullptr, info);
    Log::Error(std::string("GL: shader '") + name + "' does not compile | " + info);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

unsigned Link(const char* vs, const char* fs, const char* name) {
  unsigned v = Compile(GL_VERTEX_SHADER, vs, name);
  unsigned f = Compile(GL_FRAGMENT_SHADER, fs, name);
  if (v == 0 || f == 0) return 0;
  unsigned p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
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

bool Programs::Build() {
  lit = Link(kLitVertex, kLitFragment, "lit");
  batch = Link(kBatchVertex, kBatchFragment, "batch");
  outline = LinkOutline();
  return lit != 0 && batch != 0 && outline != 0;
}

void Programs::Destroy() {
  if (lit) glDeleteProgram(lit);
  if (batch) glDeleteProgram(batch);
  if (outline) glDeleteProgram(outline);
  lit = batch = outline = 0;
}

int Programs::Loc(unsigned program, const char* name) {
  auto key = std::make_pair(program, std::string(name));
  auto it = locations.find(key);
  if (it != locations.end()) return it->second;
  int l = glGetUniformLocation(program, name);
  locations.emplace(key, l);
  return l;
}

}  // namespace eng::gl
