#include "engine/render/window/GlDevice.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Lighting and fog are worked out per vertex (flat-shaded low-poly meshes look the same and a software
// rasterizer keeps its frame rate); only water shades per pixel for its fresnel and sun glint.
// Each mode is its own program (MODE set at compile time): no branches for the rasterizer to run.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uVP;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform int uFog;
uniform vec2 uFogRange;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
out vec3 vWorld;
out vec3 vLight;
out float vFog;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = normalize(uNormalMat * aNormal);
  vColor = aColor;
  vUV = aUV;
#if MODE == 1 || MODE == 2
  vLight = uAmbient + uSunColor * max(dot(vNormal, -uSunDir), 0.0);
#else
  vLight = vec3(1.0);
#endif
  float d = length(uCamPos - world.xyz);
  vFog = (uFog == 1 && MODE != 3) ? clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0) : 0.0;
  gl_Position = uVP * world;
}
)";

const char* kFragment = R"(
precision highp float;
precision highp int;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in vec3 vWorld;
in vec3 vLight;
in float vFog;
uniform vec4 uColor;
uniform vec4 uHorizon;
uniform int uHasTex;
uniform sampler2D uTex;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uCamPos;
uniform vec4 uFogColor;
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor;
#if MODE == 3
  base.a *= texture(uTex, vUV).r;
#else
  if (uHasTex == 1) base *= texture(uTex, vUV);
#endif
#if MODE == 2
  {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCamPos - vWorld);
    float facing = 1.0 - max(dot(n, toEye), 0.0);
    base.rgb = mix(base.rgb, uHorizon.rgb, facing * facing * facing);
    vec3 h = normalize(toEye - uSunDir);
    base.rgb += uSunColor * pow(max(dot(n, h), 0.0), 60.0) * 0.5;
  }
#endif
  base.rgb *= vLight;
  fragColor = vec4(mix(base.rgb, uFogColor.rgb, vFog), base.a);
}
)";

const char* kSkyVertex = R"(#version 300 es
const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
out vec2 vNdc;
void main() {
  vNdc = corners[gl_VertexID];
  gl_Position = vec4(vNdc, 1.0, 1.0);  // on the far plane: drawn only where nothing else is
}
)";

const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec2 vNdc;
uniform mat4 uInvVP;
uniform vec4 uTint;
uniform vec4 uGround;
uniform float uThickness;
uniform float uExposure;
out vec4 fragColor;
void main() {
  vec4 a = uInvVP * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvVP * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float up = dir.y;
  // Day light scales with the atmosphere (0 leaves a black sky); a thick one turns hazy and warm.
  float day = clamp(uThickness, 0.0, 1.0);
  float haze = clamp((uThickness - 1.0) / 4.0, 0.0, 1.0);
  vec3 zenith = mix(vec3(0.22, 0.42, 0.78), vec3(0.75, 0.6, 0.5), haze) * (uTint.rgb * 2.0);
  vec3 horizon = mix(vec3(0.72, 0.82, 0.92), vec3(0.95, 0.8, 0.6), haze);
  vec3 sky = mix(horizon, zenith, pow(clamp(up, 0.0, 1.0), 0.5));
  vec3 col = up >= 0.0 ? sky : mix(horizon, uGround.rgb, clamp(-up * 4.0, 0.0, 1.0));
  fragColor = vec4(col * day * uExposure * 0.8, 1.0);
}
)";

GLuint Compile(GLenum type, const char* source, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const std::string& vs, const std::string& fs, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs.c_str(), error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs.c_str(), error);
  if (!f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("program link failed: ") + log;
    return 0;
  }
  return p;
}

void SetupVertexLayout() {
  constexpr GLsizei stride = sizeof(GlVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, uv)));
}

void Uniform(GLint loc, const Color& c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }

}  // namespace

GlDevice::~GlDevice() {
  for (auto& [id, m] : meshes_) glDeleteVertexArrays(1, &m.vao), glDeleteBuffers(1, &m.vbo), glDeleteBuffers(1, &m.ibo);
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [id, t] : targets_) glDeleteFramebuffers(1, &t.fbo), glDeleteTextures(1, &t.color), glDeleteRenderbuffers(1, &t.depth);
  for (const Program& p : programs_)
    if (p.id) glDeleteProgram(p.id);
  if (skyProgram_) glDeleteProgram(skyProgram_);
}

bool GlDevice::Init(std::string& error) {
  for (int mode = 0; mode < kModes; ++mode) {
    std::string header = "#version 300 es\n#define MODE " + std::to_string(mode) + "\n";
    Program& p = programs_[mode];
    p.id = Link(header + kVertex, header + kFragment, error);
    if (!p.id) return false;
    p.vp = glGetUniformLocation(p.id, "uVP");
    p.model = glGetUniformLocation(p.id, "uModel");
    p.normal = glGetUniformLocation(p.id, "uNormalMat");
    p.color = glGetUniformLocation(p.id, "uColor");
    p.horizon = glGetUniformLocation(p.id, "uHorizon");
    p.tex = glGetUniformLocation(p.id, "uTex");
    p.hasTex = glGetUniformLocation(p.id, "uHasTex");
    p.sunDir = glGetUniformLocation(p.id, "uSunDir");
    p.sunColor = glGetUniformLocation(p.id, "uSunColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.camPos = glGetUniformLocation(p.id, "uCamPos");
    p.fog = glGetUniformLocation(p.id, "uFog");
    p.fogColor = glGetUniformLocation(p.id, "uFogColor");
    p.fogRange = glGetUniformLocation(p.id, "uFogRange");
  }
  skyProgram_ = Link(kSkyVertex, kSkyFragment, error);
  if (!skyProgram_) return false;
  uSkyInv_ = glGetUniformLocation(skyProgram_, "uInvVP");
  uSkyTint_ = glGetUniformLocation(skyProgram_, "uTint");
  uSkyGround_ = glGetUniformLocation(skyProgram_, "uGround");
  uSkyThick_ = glGetUniformLocation(skyProgram_, "uThickness");
  uSkyExposure_ = glGetUniformLocation(skyProgram_, "uExposure");

  const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &streamVao_);
  glGenBuffers(1, &streamVbo_);
  glGenBuffers(1, &streamIbo_);
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
  SetupVertexLayout();
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(0);
  // Front faces wind clockwise on screen, as the meshes are authored.
  glFrontFace(GL_CW);
  return true;
}

void GlDevice::Apply(const GlDrawState& s) {
  const Program& p = programs_[static_cast<int>(s.mode)];
  glUseProgram(p.id);
  glUniformMatrix4fv(p.vp, 1, GL_FALSE, glm::value_ptr(s.viewProjection));
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(s.model));
  glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(s.model)));
  glUniformMatrix3fv(p.normal, 1, GL_FALSE, glm::value_ptr(nm));
  Uniform(p.color, s.color);
  Uniform(p.horizon, s.horizonColor);
  glUniform3f(p.sunDir, lighting_.sunDirection.x, lighting_.sunDirection.y, lighting_.sunDirection.z);
  glUniform3f(p.sunColor, lighting_.sunColor.r, lighting_.sunColor.g, lighting_.sunColor.b);
  glUniform3f(p.ambient, lighting_.ambient.r, lighting_.ambient.g, lighting_.ambient.b);
  glUniform3f(p.camPos, lighting_.cameraPosition.x, lighting_.cameraPosition.y, lighting_.cameraPosition.z);
  glUniform1i(p.fog, lighting_.fog ? 1 : 0);
  Uniform(p.fogColor, lighting_.fogColor);
  glUniform2f(p.fogRange, lighting_.fogStart, lighting_.fogEnd);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.texture ? s.texture : white_);
  glUniform1i(p.tex, 0);
  glUniform1i(p.hasTex, s.texture ? 1 : 0);
  if (s.blend) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  if (s.cull) glEnable(GL_CULL_FACE);
  else glDisable(GL_CULL_FACE);
  if (s.depthTest) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
  glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
}

GlDevice::GpuMesh& GlDevice::Upload(const Mesh& mesh) {
  GpuMesh& g = meshes_[mesh.id()];
  g.lastUsed = frame_;
  if (g.version == mesh.version()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    SetupVertexLayout();
    glBindVertexArray(0);
  }
  const auto& v = mesh.vertices();
  std::vector<GlVertex> data(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    data[i].position = v[i];
    data[i].normal = i < mesh.normals().size() ? mesh.normals()[i] : math::Up;
    data[i].color = i < mesh.colors().size() ? mesh.colors()[i] : Color::White();
    data[i].uv = i < mesh.uv().size() ? mesh.uv()[i] : Vector2(0);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(GlVertex)), data.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(std::uint32_t)),
               mesh.triangles().data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(mesh.triangles().size());
  g.version = mesh.version();
  return g;
}

void GlDevice::DrawMesh(const Mesh& mesh, const GlDrawState& state) {
  if (mesh.triangles().empty()) return;
  GpuMesh& g = Upload(mesh);
  Apply(state);
  glBindVertexArray(g.vao);
  glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

void GlDevice::DrawStream(const std::vector<GlVertex>& vertices, const std::vector<std::uint32_t>& indices,
                          const GlDrawState& state) {
  if (indices.empty()) return;
  Apply(state);
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)), vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

void GlDevice::DrawSky(const Matrix4& inverseViewProjection, const Color& tint, const Color& ground, float thickness,
                       float exposure) {
  glUseProgram(skyProgram_);
  glUniformMatrix4fv(uSkyInv_, 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
  Uniform(uSkyTint_, tint);
  Uniform(uSkyGround_, ground);
  glUniform1f(uSkyThick_, thickness);
  glUniform1f(uSkyExposure_, exposure);
  // Drawn after the opaque world, at the far plane, so only uncovered pixels pay for it.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

GLuint GlDevice::TextureFor(const Texture& t) {
  GpuTexture& g = textures_[t.id()];
  g.lastUsed = frame_;
  if (g.version == t.version()) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.data().data());
  bool point = t.filterMode() == FilterMode::Point;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  GLint wrap = t.wrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  g.version = t.version();
  return g.id;
}

GLuint GlDevice::FramebufferFor(const RenderTexture& rt) {
  GpuTarget& g = targets_[rt.id()];
  g.lastUsed = frame_;
  if (g.fbo) return g.fbo;
  glGenTextures(1, &g.color);
  glBindTexture(GL_TEXTURE_2D, g.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rt.width(), rt.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &g.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, rt.width(), rt.height());
  glGenFramebuffers(1, &g.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
  return g.fbo;
}

GLuint GlDevice::ColorTextureOf(const RenderTexture& rt) {
  FramebufferFor(rt);
  return targets_[rt.id()].color;
}

void GlDevice::Collect(std::uint64_t frame) {
  constexpr std::uint64_t kIdleFrames = 600;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame - it->second.lastUsed > kIdleFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame - it->second.lastUsed > kIdleFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
