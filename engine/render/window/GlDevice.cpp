/*
 * Draws the engine's meshes, streamed geometry, sky, stars and sun shadows through OpenGL ES 3,
 * keeping GL copies of engine objects in maps keyed by id or pointer. Init must succeed first,
 * since it builds the shader variants and shared buffers that the draw calls use. In a frame the
 * shadow pass runs before the draws that look its map up; it also fills the footprints that tell
 * DrawChunks which ground cells need that look-up. Most draws go through Apply, which skips GL
 * calls by comparing with a cached state, so code that changes GL state directly has to invalidate
 * that cache. Uploads happen on demand when a version differs, and Collect drops meshes and
 * textures left idle.
 */
#include "engine/render/window/GlDevice.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <unordered_map>

#include "engine/render/GroundLod.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Lighting and fog are worked out per vertex (flat-shaded low-poly meshes look the same and a software
// rasterizer keeps its frame rate: few values to interpolate per pixel); only water shades per pixel for
// its fresnel and sun glint. Each mode is its own program (MODE set at compile time), without branches, and
// so is drawing with or without a texture (TEXTURED): most of the world is vertex-coloured, and without a
// texture the fog is mixed into the vertex colour, so a pixel interpolates one colour and does nothing else.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uVP;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec4 uColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCamPos;
uniform int uFog;
uniform vec2 uFogRange;
uniform vec4 uFogColor;
uniform mat4 uShadowVP;
out vec4 vColor;  // with the shadow: the colour lit by the ambient light alone
#if TEXTURED || MODE == 2
out vec2 vUV;
#endif
#if TEXTURED || MODE == 2 || SHADOWED
out float vFog;
#endif
#if MODE == 2
out vec3 vNormal;
out vec3 vWorld;
#endif
#if SHADOWED
out vec3 vSunLight;
out vec3 vShadow;
#endif
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vColor = uColor * aColor;
#if MODE == 1 || MODE == 2
  vec3 normal = normalize(uNormalMat * aNormal);
  // The sky lights what faces up, the ground what faces down.
  vec3 ambient = mix(uGroundAmbient, uAmbient, normal.y * 0.5 + 0.5);
  vec3 sun = uSunColor * max(dot(normal, -uSunDir), 0.0);
#if SHADOWED
  vSunLight = vColor.rgb * sun;
  vColor.rgb *= ambient;
  // Looked up a little off the surface along its normal, so a face does not shadow itself.
  vec4 s = uShadowVP * vec4(world.xyz + normal * 0.06, 1.0);
  vShadow = s.xyz * 0.5 + 0.5;
  // Beyond the map's square nothing is shadowed (a depth past the far side reads as lit).
  if (any(greaterThan(abs(s.xy), vec2(1.0)))) vShadow.z = 2.0;
#else
  vColor.rgb *= ambient + sun;
#endif
#endif
#if MODE == 2
  vNormal = normal;
  vWorld = world.xyz;
#endif
  float d = length(uCamPos - world.xyz);
  float fog = (uFog == 1 && MODE != 3) ? clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0) : 0.0;
#if TEXTURED || MODE == 2
  vUV = aUV;
#endif
#if TEXTURED || MODE == 2 || SHADOWED
  vFog = fog;
#else
  vColor.rgb = mix(vColor.rgb, uFogColor.rgb, fog);
#endif
  gl_Position = uVP * world;
}
)";

// Its inputs stand under the same #if conditions as the outputs of kVertex, and the two lists must
// change together or a variant stops linking. Init compiles with SOFT_SHADOWS 0, so Sunlit makes
// one filtered comparison: a strength of 0.6 with a quarter of the samples lit gives 1 - 0.6 *
// 0.75 = 0.55 of the sunlight. On water the share of sky follows the cube of the viewing angle
// term: facing 0.5 mixes in 0.12 + 0.88 * 0.125 = 0.23.
const char* kFragment = R"(
precision highp float;
precision highp int;
in vec4 vColor;
#if TEXTURED || MODE == 2
in vec2 vUV;
#endif
#if TEXTURED || MODE == 2 || SHADOWED
in float vFog;
#endif
#if MODE == 2
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uHorizon;
uniform float uShore;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform float uTime;
#endif
#if SHADOWED
in vec3 vSunLight;
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
#endif
uniform sampler2D uTex;
uniform vec4 uFogColor;
out vec4 fragColor;
#if SHADOWED
// The share of sunlight reaching this point: four bilinear depth comparisons (each already a 2x2 filter)
// round it, so shadow edges are soft. Outside the map nothing is shadowed.
float Sunlit() {
  if (vShadow.z >= 1.0) return 1.0;
#if SOFT_SHADOWS
  float o = uShadowTexel * 0.75;
  float lit = (texture(uShadowMap, vec3(vShadow.xy + vec2(-o, -o), vShadow.z)) +
               texture(uShadowMap, vec3(vShadow.xy + vec2(o, o), vShadow.z))) * 0.5;
#else
  float lit = texture(uShadowMap, vShadow);
#endif
  return 1.0 - uShadowStrength * (1.0 - lit);
}
#endif
void main() {
#if !TEXTURED && MODE != 2 && !SHADOWED
  fragColor = vColor;
#else
#if SHADOWED
  vec4 base = vec4(vColor.rgb + vSunLight * Sunlit(), vColor.a);
#else
  vec4 base = vColor;
#endif
#if MODE == 3
  base.a *= texture(uTex, vUV).r;
#elif TEXTURED
  base *= texture(uTex, vUV);
#endif

#if MODE == 2
  // Ripples: two sets of small waves crossing and drifting, bending the surface's normal.
  vec2 w = vWorld.xz;
  float a = sin(w.x * 1.7 + w.y * 0.6 + uTime * 1.9), b = sin(w.y * 2.3 - w.x * 0.8 - uTime * 1.4);
  vec3 n = normalize(vNormal + vec3(a * 0.07 + b * 0.03, 0.0, b * 0.07 - a * 0.02));
  vec3 toEye = normalize(uCamPos - vWorld);
  float facing = 1.0 - max(dot(n, toEye), 0.0);
  vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);
  // The sky, faintly everywhere and fully at grazing angles.
  base.rgb = mix(base.rgb, uHorizon.rgb * light, 0.12 + 0.88 * facing * facing * facing);
  // Foam where the depth carried by the mesh runs out at the shore, lapping with the ripples.
  float foam = uShore * (1.0 - smoothstep(0.0, 0.3, vUV.y + (a + b) * 0.05));
  base.rgb = mix(base.rgb, vec3(0.93, 0.96, 1.0) * light, foam * 0.85);
  base.a = mix(base.a, 0.92, foam);
  vec3 h = normalize(toEye - uSunDir);
  base.rgb += uSunColor * pow(max(dot(n, h), 0.0), 60.0) * 0.5;
#endif
  fragColor = vec4(mix(base.rgb, uFogColor.rgb, vFog), base.a);
#endif
}
)";

// Depth as the sun sees it, for the shadow map.
const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uVP;
uniform mat4 uModel;
void main() { gl_Position = uVP * uModel * vec4(aPos, 1.0); }
)";

// Empty on purpose: the shadow framebuffer has no colour buffer, and the depth is written without
// any help from the shader.
const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Stars: points on the sky's upper half, placed on the screen the way the sky grid finds its directions.
const char* kStarVertex = R"(#version 300 es
layout(location = 0) in vec4 aStar;  // direction, brightness
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform float uBrightness;
out float vLight;
void main() {
  vec3 d = aStar.xyz;
  float ahead = dot(d, uForward);
  vec2 ndc = vec2(dot(d, uRight) / dot(uRight, uRight), dot(d, uUp) / dot(uUp, uUp)) / max(ahead, 1e-4);
  gl_Position = ahead > 0.0 ? vec4(ndc, 1.0, 1.0) : vec4(2.0, 2.0, 2.0, 1.0);
  gl_PointSize = aStar.w > 0.8 ? 2.0 : 1.0;
  // Faint near the horizon, where the air is thickest.
  vLight = uBrightness * aStar.w * smoothstep(0.0, 0.25, d.y);
}
)";

const char* kStarFragment = R"(#version 300 es
precision mediump float;
in float vLight;
out vec4 fragColor;
void main() { fragColor = vec4(vec3(0.85, 0.9, 1.0) * vLight, 1.0); }
)";

// The sky is a screen-covering grid coloured per vertex (a gradient needs no per-pixel work). The view
// direction through a point of the screen is linear in its NDC position, so it is exact at the vertices.
const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec2 aNdc;
uniform vec3 uForward;
uniform vec3 uRight;   // camera right x tan(half horizontal fov)
uniform vec3 uUp;      // camera up x tan(half vertical fov)
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vColor;
void main() {
  vec3 dir = normalize(uForward + aNdc.x * uRight + aNdc.y * uUp);
  float up = dir.y;
  // Plain ground colour from up = -0.25 down (DrawSky relies on it).
  vColor = up >= 0.0 ? mix(uHorizon, uZenith, sqrt(up)) : mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
  gl_Position = vec4(aNdc, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Returns 0 on failure, which GL never hands out as a shader name, and puts the driver's log into
// `error`. A log longer than the buffer is cut off but still ends in a null.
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

// Joins the two stages into a program, or returns 0 with the message in `error`. Attribute
// locations need no binding here because the vertex shaders fix them with layout(location).
GLuint Link(const std::string& vs, const std::string& fs, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs.c_str(), error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs.c_str(), error);
  if (!f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // A shader marked for deletion lives on while it is attached to a program, so these names can be
  // given up right after linking and the shaders go when the program goes.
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

// Records the attributes into the vertex array bound now, each reading from the GL_ARRAY_BUFFER
// bound now, so both must be bound before the call. Locations 0 to 3 match the inputs of kVertex;
// kShadowVertex reads only location 0 and can therefore draw from the same vertex arrays.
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

// A vertex array with its vertex and index buffers, in the game's vertex layout; left bound.
void CreateVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // The index buffer binding is stored in the vertex array, so this has to follow
  // glBindVertexArray; later draws get the indices back by binding the vertex array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  SetupVertexLayout();
}

// Binds a kept vertex array and its vertex buffer, made on first use.
void BindOrCreateVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo) {
  if (!vao) {
    CreateVertexArray(vao, vbo, ibo);
  } else {
    glBindVertexArray(vao);
    // The GL_ARRAY_BUFFER binding is not part of a vertex array. Without this line the caller's
    // next glBufferData would fill whichever vertex buffer was bound last; the index buffer does
    // come back with the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
  }
}

void Uniform(GLint loc, const Color& c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }

// The sky grid: cells over NDC, `kCols` across and `kRows` up (rows from the bottom of the screen).
constexpr int kCols = 6, kRows = 12;
float SkyNdc(int line, int lines) { return -1 + 2.f * static_cast<float>(line) / static_cast<float>(lines); }
// At and below this height of the view direction the sky shader gives the plain ground colour.
constexpr float kSkySolidGround = -0.25f;

}  // namespace

// Needs the GL context to be current still. Every dynamic entry is released here too, since
// Collect does not sweep those.
GlDevice::~GlDevice() {
  for (auto& [id, m] : meshes_) DeleteMesh(m);
  for (auto& [key, d] : dynamic_)
    glDeleteVertexArrays(1, &d.vao), glDeleteBuffers(1, &d.vbo), glDeleteBuffers(1, &d.ibo);
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [id, t] : targets_)
    glDeleteFramebuffers(1, &t.fbo), glDeleteTextures(1, &t.color), glDeleteRenderbuffers(1, &t.depth);
  for (const Program& p : programs_)
    if (p.id) glDeleteProgram(p.id);
  if (skyProgram_) glDeleteProgram(skyProgram_);
  if (starProgram_) glDeleteProgram(starProgram_);
  if (shadowProgram_) glDeleteProgram(shadowProgram_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowDepth_) glDeleteTextures(1, &shadowDepth_);
}

// Builds all programs and fixed buffers, stopping at the first program that fails with its message
// in `error`. After a false return the device must not be drawn with, as later programs and
// buffers were never made.
bool GlDevice::Init(std::string& error) {
  for (int variant = 0; variant < kPrograms; ++variant) {
    // A variant number packs mode * 4 + textured * 2 + shadowed: variant 6 is mode 1 with a
    // texture and no shadow. Apply chooses its program through Variant, which has to number them
    // the same way.
    const int mode = variant / 4, textured = (variant / 2) % 2;
    // Only the lit mode takes the shadow; the others' shadowed variants are the same programs again.
    const int shadowed = variant % 2 == 1 && mode == static_cast<int>(GlDrawState::Mode::Lit);
    // The #version directive must come first in a GLSL ES 3 source, so kVertex and kFragment carry
    // none and the header is put in front of them.
    std::string header = "#version 300 es\n#define MODE " + std::to_string(mode) + "\n#define TEXTURED " +
                         std::to_string(textured) + "\n#define SHADOWED " + std::to_string(shadowed) +
                         "\n#define SOFT_SHADOWS 0\n";
    Program& p = programs_[variant];
    p.id = Link(header + kVertex, header + kFragment, error);
    if (!p.id) return false;
    // A uniform that a variant does not use gets location -1, and GL silently ignores values sent
    // to -1. That lets Apply set most uniforms without asking which variant it has; uHorizon, for
    // one, exists only in mode 2.
    p.vp = glGetUniformLocation(p.id, "uVP");
    p.model = glGetUniformLocation(p.id, "uModel");
    p.normal = glGetUniformLocation(p.id, "uNormalMat");
    p.color = glGetUniformLocation(p.id, "uColor");
    p.horizon = glGetUniformLocation(p.id, "uHorizon");
    p.shore = glGetUniformLocation(p.id, "uShore");
    p.time = glGetUniformLocation(p.id, "uTime");
    p.tex = glGetUniformLocation(p.id, "uTex");
    p.sunDir = glGetUniformLocation(p.id, "uSunDir");
    p.sunColor = glGetUniformLocation(p.id, "uSunColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.groundAmbient = glGetUniformLocation(p.id, "uGroundAmbient");
    p.shadowVP = glGetUniformLocation(p.id, "uShadowVP");
    p.shadowMap = glGetUniformLocation(p.id, "uShadowMap");
    p.shadowStrength = glGetUniformLocation(p.id, "uShadowStrength");
    p.shadowTexel = glGetUniformLocation(p.id, "uShadowTexel");
    p.camPos = glGetUniformLocation(p.id, "uCamPos");
    p.fog = glGetUniformLocation(p.id, "uFog");
    p.fogColor = glGetUniformLocation(p.id, "uFogColor");
    p.fogRange = glGetUniformLocation(p.id, "uFogRange");
  }
  shadowProgram_ = Link(kShadowVertex, kShadowFragment, error);
  if (!shadowProgram_) return false;
  uShadowVP_ = glGetUniformLocation(shadowProgram_, "uVP");
  uShadowModel_ = glGetUniformLocation(shadowProgram_, "uModel");
  starProgram_ = Link(kStarVertex, kStarFragment, error);
  if (!starProgram_) return false;
  uStarForward_ = glGetUniformLocation(starProgram_, "uForward");
  uStarRight_ = glGetUniformLocation(starProgram_, "uRight");
  uStarUp_ = glGetUniformLocation(starProgram_, "uUp");
  uStarBrightness_ = glGetUniformLocation(starProgram_, "uBrightness");
  {
    // A fixed sky of stars over the upper half, a few brighter than the rest.
    std::vector<float> stars;
    // The constant seed makes the same stars appear on every run.
    std::uint32_t seed = 12345;
    // A linear congruential generator that relies on unsigned wrap-around. Its upper 24 bits are
    // used because they fit a float exactly, so the result stays within [0, 1) and can't round up
    // to 1.
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 700; ++i) {
      // Picks a unit direction: y is the height, from 0.05 up, and r the radius of the circle at
      // that height, so y = 0.6 gives r = 0.8. Heights spread evenly put an even density of stars
      // on the sphere, with no crowding at the top.
      const float y = 0.05f + 0.95f * next(), angle = 6.2831853f * next(), r = std::sqrt(1 - y * y);
      // Multiplying two random numbers favours small values: 0.5 and 0.5 give 0.35 + 0.65 * 0.25 =
      // 0.5125. The vertex shader's larger points need more than 0.8, so the product must exceed
      // about 0.69 and few stars reach it.
      const float bright = 0.35f + 0.65f * next() * next();
      stars.insert(stars.end(), {r * std::cos(angle), y, r * std::sin(angle), bright});
    }
    starCount_ = static_cast<GLsizei>(stars.size() / 4);
    glGenVertexArrays(1, &starVao_);
    glBindVertexArray(starVao_);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stars.size() * sizeof(float)), stars.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer bound here, so DrawStars needs only starVao_. One vec4
    // per star: direction in xyz, brightness in w.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindVertexArray(0);
  }
  skyProgram_ = Link(kSkyVertex, kSkyFragment, error);
  if (!skyProgram_) return false;
  uSkyForward_ = glGetUniformLocation(skyProgram_, "uForward");
  uSkyRight_ = glGetUniformLocation(skyProgram_, "uRight");
  uSkyUp_ = glGetUniformLocation(skyProgram_, "uUp");
  uSkyZenith_ = glGetUniformLocation(skyProgram_, "uZenith");
  uSkyHorizon_ = glGetUniformLocation(skyProgram_, "uHorizon");
  uSkyGround_ = glGetUniformLocation(skyProgram_, "uGround");

  // Stands in when glyphs are drawn without a texture: Apply binds it and its red value of 1
  // leaves the quad's alpha as it was, giving solid rectangles.
  const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
  // The default minifying filter expects mipmaps, and a texture without them would count as
  // incomplete; this one has a single level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  CreateVertexArray(streamVao_, streamVbo_, streamIbo_);
  // The sky grid over NDC: fine enough that the per-vertex gradient curves with the view like the exact
  // one, coarse enough that few blocks of pixels lie on the edges of two triangles (each is shaded twice).
  {
    std::vector<float> grid;
    std::vector<std::uint16_t> index;
    // Points go in row by row from the bottom of the screen, 7 to a row and 13 rows, 91 in all,
    // well within 16-bit indices.
    for (int y = 0; y <= kRows; ++y)
      for (int x = 0; x <= kCols; ++x) grid.insert(grid.end(), {SkyNdc(x, kCols), SkyNdc(y, kRows)});
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kCols; ++x) {
        // `a` is the cell's lower left point and `b` the one above it. For x = 2, y = 1 they are 9
        // and 16, giving triangles 9, 16, 10 and 10, 16, 17. Cells are written row after row, 36
        // indices to a row, and DrawSky counts on that to draw a span of rows.
        auto a = static_cast<std::uint16_t>(y * (kCols + 1) + x), b = static_cast<std::uint16_t>(a + kCols + 1);
        index.insert(index.end(), {a, b, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 1), b,
                                   static_cast<std::uint16_t>(b + 1)});
      }
    skyIndexCount_ = static_cast<GLsizei>(index.size());
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(skyVao_);
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index.size() * sizeof(std::uint16_t)), index.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
  }
  glBindVertexArray(0);
  // Front faces wind clockwise on screen, as the meshes are authored.
  glFrontFace(GL_CW);
  return true;
}

// Makes GL match the wanted state: program, per-draw uniforms, lighting if it changed, texture,
// then blending, culling and depth. Anything already recorded in cache_ is skipped, so the cache
// must agree with GL. It binds no vertex array, so callers may bind theirs before or after.
void GlDevice::Apply(const GlDrawState& s) {
  // Glyphs always read their atlas; the other modes sample only a texture they were given.
  const bool textured = s.texture != 0 || s.mode == GlDrawState::Mode::Glyphs;
  // The last test covers the time before any shadow pass has made a map: everything is then drawn
  // with the unshadowed programs.
  const bool shadowed = lighting_.shadows && s.receiveShadow && s.mode == GlDrawState::Mode::Lit && shadowDepth_;
  const int variant = Variant(s.mode, textured, shadowed);
  Program& p = programs_[variant];
  if (cache_.program != variant) glUseProgram(p.id), cache_.program = variant;
  glUniformMatrix4fv(p.vp, 1, GL_FALSE, glm::value_ptr(s.viewProjection));
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(s.model));
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a model
  // stretched by (2, 1, 1) scales its normals by (0.5, 1, 1). The shader normalizes afterwards, so
  // their length doesn't matter. The model must be invertible.
  glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(s.model)));
  glUniformMatrix3fv(p.normal, 1, GL_FALSE, glm::value_ptr(nm));
  Uniform(p.color, s.color);
  if (s.mode == GlDrawState::Mode::Water) Uniform(p.horizon, s.horizonColor), glUniform1f(p.shore, s.shoreLine);
  // Uniform values belong to a program, so each one remembers the lighting version it last
  // received and catches up when next used. lightingVersion_ must therefore change whenever
  // lighting_ does, the time for the water included, or programs keep the old values.
  if (p.lightingVersion != lightingVersion_) {
    glUniform3f(p.sunDir, lighting_.sunDirection.x, lighting_.sunDirection.y, lighting_.sunDirection.z);
    glUniform3f(p.sunColor, lighting_.sunColor.r, lighting_.sunColor.g, lighting_.sunColor.b);
    glUniform3f(p.ambient, lighting_.ambient.r, lighting_.ambient.g, lighting_.ambient.b);
    glUniform3f(p.groundAmbient, lighting_.groundAmbient.r, lighting_.groundAmbient.g, lighting_.groundAmbient.b);
    glUniform1f(p.time, lighting_.time);
    // A shadowed variant is reached only with `shadowed` true, so its program can't record the new
    // version while missing these values.
    if (shadowed) {
      glUniformMatrix4fv(p.shadowVP, 1, GL_FALSE, glm::value_ptr(lighting_.shadowViewProjection));
      // Texture unit 1 is where EndShadowPass leaves the shadow map bound; unit 0 is for the
      // ordinary texture of the draw.
      glUniform1i(p.shadowMap, 1);
      glUniform1f(p.shadowStrength, lighting_.shadowStrength);
      glUniform1f(p.shadowTexel, 1.f / static_cast<float>(std::max(1, shadowSize_)));
    }
    glUniform3f(p.camPos, lighting_.cameraPosition.x, lighting_.cameraPosition.y, lighting_.cameraPosition.z);
    glUniform1i(p.fog, lighting_.fog ? 1 : 0);
    Uniform(p.fogColor, lighting_.fogColor);
    glUniform2f(p.fogRange, lighting_.fogStart, lighting_.fogEnd);
    glUniform1i(p.tex, 0);
    p.lightingVersion = lightingVersion_;
  }
  GLuint tex = s.texture ? s.texture : white_;
  // Untextured programs never sample, so their draws leave the bound texture and its cache entry
  // alone, and a later textured draw may still find its texture in place.
  if (textured && cache_.texture != tex) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    cache_.texture = tex;
  }
  // The cached values are ints: one that is neither 0 nor 1 equals neither wish and forces the GL
  // call.
  auto set = [](int& cached, bool want, GLenum cap) {
    if (cached == static_cast<int>(want)) return;
    if (want)
      glEnable(cap);
    else
      glDisable(cap);
    cached = want;
  };
  // Must run before the next line updates cache_.blend, which shows whether blending is just being
  // switched on. Alpha has its own factors so that coverage adds up in the target: 0.5 drawn over
  // an empty pixel leaves 0.5, where the colour factors would leave 0.25.
  if (s.blend && cache_.blend != 1)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  set(cache_.blend, s.blend, GL_BLEND);
  set(cache_.cull, s.cull, GL_CULL_FACE);
  set(cache_.depthTest, s.depthTest, GL_DEPTH_TEST);
  if (cache_.depthWrite != static_cast<int>(s.depthWrite)) {
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    cache_.depthWrite = s.depthWrite;
  }
}

// Tests two circles on the ground plane and ignores height. With a shadow radius of 40 and a
// sphere of radius 5 the centre must lie less than 45 away horizontally.
bool GlDevice::InShadowReach(const Vector3& centre, float radius) const {
  if (!lighting_.shadows) return false;
  const Vector2 d(centre.x - lighting_.shadowCentre.x, centre.z - lighting_.shadowCentre.z);
  return glm::length(d) < lighting_.shadowRadius + radius;
}

// Footprints gather during the shadow pass. BeginShadowPass clears them, so add them after it and
// before the draws that receive shadows; a caster left out here casts nothing on chunked ground.
void GlDevice::AddShadowFootprint(const Bounds& caster, const Vector3& light) { footprints_.Add(caster, light); }

// How far a shadow travels along the light while falling by `drop`; `light` points away from the
// sun, so its y is negative by day. For (0.6, -0.8, 0) and a drop of 4 the factor is 5 and the
// offset (3, -4, 0). At y = -0.1 the divisor stays 0.2, so the same drop gives a factor of 20 and
// a fall of only 2.
Vector3 GlDevice::ShadowOffset(const Vector3& light, float drop) {
  const float down = std::max(-light.y, 0.2f);  // a sun near the horizon: long shadows, capped
  return light * (drop / down);
}

// Tries the cheap distance test on the box's enclosing sphere before searching the footprints.
bool GlDevice::ShadowMayFall(const Bounds& b) const {
  return InShadowReach(b.center, glm::length(b.extents)) && footprints_.Touch(b);
}

// Frees the GL objects but leaves the map entry, which the caller erases. The cell vertex array
// reads the same vertex buffer as the main one, so only its index buffer is extra.
void GlDevice::DeleteMesh(GpuMesh& g) {
  glDeleteVertexArrays(1, &g.vao);
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ibo);
  if (g.cellVao) glDeleteVertexArrays(1, &g.cellVao), glDeleteBuffers(1, &g.cellIbo);
}

// Returns the GL copy of a mesh, rebuilding it only when the mesh's version has moved on. A change
// to the mesh's data that leaves its version alone is never seen here.
GlDevice::GpuMesh& GlDevice::Upload(const Mesh& mesh) {
  GpuMesh& g = meshes_[mesh.id()];
  // Marked before the early return, so a mesh that is drawn but never changes is not collected as
  // idle.
  g.lastUsed = frame_;
  if (g.version == mesh.version()) return g;
  if (!g.vao) {
    CreateVertexArray(g.vao, g.vbo, g.ibo);
    glBindVertexArray(0);
  }
  const auto& v = mesh.vertices();
  // Normals, colours and texture coordinates may be shorter than the vertex list or empty;
  // vertices beyond their end get an upward normal, white and (0, 0).
  std::vector<GlVertex> data(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    data[i].position = v[i];
    data[i].normal = i < mesh.normals().size() ? mesh.normals()[i] : math::Up;
    data[i].color = i < mesh.colors().size() ? mesh.colors()[i] : Color::White();
    data[i].uv = i < mesh.uv().size() ? mesh.uv()[i] : Vector2(0);
  }
  // A copy, because Chunked reorders the indices and appends coarser ones, which must not reach
  // the mesh itself.
  std::vector<std::uint32_t> indices = mesh.triangles();
  g.chunks = Chunked(mesh, indices, g.lodStep);
  // Bound first so that the index data below lands in this mesh's index buffer and not in that of
  // another vertex array.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(GlVertex)), data.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(indices.size());
  g.version = mesh.version();
  if (g.chunks.empty()) {
    // Only chunked meshes need their indices in memory; a mesh that shrank below the limit gives
    // them back here.
    g.indices.clear();
    return g;
  }
  // A second vertex array over the same vertices, with an index buffer that DrawChunks refills.
  // New vertex data goes into the same buffer name, so the attributes recorded here stay valid and
  // this is done once per mesh.
  if (!g.cellVao) {
    glGenVertexArrays(1, &g.cellVao);
    glGenBuffers(1, &g.cellIbo);
    glBindVertexArray(g.cellVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.cellIbo);
    SetupVertexLayout();
    glBindVertexArray(0);
  }
  // Kept in memory because DrawChunks copies single cells' index ranges out of it.
  g.indices = std::move(indices);
  return g;
}

namespace {

// Ground seen from above: nearly all of its area faces up or down (cliffs and banks are a small part).
bool IsGroundLike(const std::vector<Vector3>& v, const std::vector<std::uint32_t>& t) {
  // Areas are summed as cross product lengths, twice the true area, which cancels out in the
  // ratio. Doubles keep the sums accurate over many small triangles.
  double level = 0, all = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Vector3 n = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    const double area = glm::length(n);
    all += area;
    // The vertical part of the normal must exceed 0.3 of its length, a tilt of up to about 72
    // degrees. Taking the absolute value makes the winding irrelevant, and triangles without area
    // are left out.
    if (area > 0 && std::abs(n.y) > 0.3 * area) level += area;
  }
  return all > 0 && level >= 0.9 * all;
}

// Vertices the coarse copies must keep: those on the mesh's outer edge (edges of one triangle) and those
// shared by triangles of two chunks.
std::vector<bool> BorderVertices(const std::vector<std::vector<std::uint32_t>>& cells, size_t vertexCount) {
  // Each cell here is one chunk's triangle list. `owner` holds the first chunk seen using a
  // vertex; use by a second chunk pins it.
  std::vector<bool> pinned(vertexCount, false);
  std::vector<int> owner(vertexCount, -1);
  std::unordered_map<std::uint64_t, int> edgeUses;
  for (size_t cell = 0; cell < cells.size(); ++cell) {
    const auto& t = cells[cell];
    for (size_t i = 0; i < t.size(); ++i) {
      // The edge runs from this corner to the next, wrapping round within its triangle: i = 3
      // pairs with 4, and i = 5 goes back to 3.
      std::uint32_t a = t[i], b = t[i % 3 == 2 ? i - 2 : i + 1];
      // The smaller index goes into the high half, so an edge walked as 3 to 7 by one triangle and
      // 7 to 3 by its neighbour counts as the same. Uses are counted across chunks, so a seam
      // between two chunks isn't mistaken for the outer edge.
      ++edgeUses[(static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b)];
      if (owner[a] == -1)
        owner[a] = static_cast<int>(cell);
      else if (owner[a] != static_cast<int>(cell))
        pinned[a] = true;
    }
  }
  for (const auto& [edge, uses] : edgeUses)
    if (uses == 1) pinned[edge >> 32] = pinned[edge & 0xffffffff] = true;
  return pinned;
}

}  // namespace

// Splits a large mesh into an 8 x 8 grid of chunks over x and z, each divided into cells, and
// rewrites `indices` so that every chunk, cell and coarser copy is one contiguous range. Small
// meshes return no chunks and keep their indices as they were. A positive lodStep is the distance
// covered by each level of detail; 0 means there is only one level.
std::vector<GlDevice::Chunk> GlDevice::Chunked(const Mesh& mesh, std::vector<std::uint32_t>& indices, float& lodStep) {
  constexpr size_t kChunkAbove = 12000;  // triangles; smaller meshes are culled whole by their renderer
  constexpr int kGrid = 8;
  // A chunk this many grid cells away (or farther) is drawn from the next coarser copy.
  constexpr float kCellsPerLod = 25;
  lodStep = 0;
  size_t triangles = indices.size() / 3;
  if (triangles <= kChunkAbove) return {};
  const auto& v = mesh.vertices();
  Bounds all = mesh.bounds();
  // The lower limit on the size prevents a division by zero for a mesh that is flat along one
  // axis.
  Vector3 lo = all.min(), size = glm::max(all.size(), Vector3(1e-3f));
  // A spacing of 0 marks a mesh that is not regular ground; it still gets chunks and cells, but no
  // coarser copies.
  const float spacing = IsGroundLike(v, indices) ? GroundLod::GridSpacing(v, indices) : 0.f;
  // Each chunk's finest copy in cells, on ground the squares of its own grid, so that the shadow is looked
  // up only on the cells a caster's shadow may fall on (the coarser copies, far away, lie beyond its reach).
  const int cellsPerChunk =
      spacing > 0 ? std::clamp(static_cast<int>(std::lround(size.x / kGrid / spacing)), 1, 32) : 16;
  // Ground 128 wide with a spacing of 1 gets 128 / 8 / 1 = 16 cells per chunk, hence 128 along
  // each side, one per grid square. The limit of 32 caps the table at 256 x 256 cells.
  const int fine = kGrid * cellsPerChunk;
  std::vector<std::vector<std::uint32_t>> chunkTriangles(kGrid * kGrid), cellTriangles(fine * fine);
  std::vector<Chunk> chunks(kGrid * kGrid);
  std::vector<Cell> cells(fine * fine);
  // Boxes start inside out, so the first triangle added sets both corners.
  for (auto& c : chunks) c.min = Vector3(1e30f), c.max = Vector3(-1e30f);
  for (auto& c : cells) c.min = Vector3(1e30f), c.max = Vector3(-1e30f);
  for (size_t t = 0; t < triangles; ++t) {
    const Vector3& a = v[indices[t * 3]];
    const Vector3& b = v[indices[t * 3 + 1]];
    const Vector3& c = v[indices[t * 3 + 2]];
    // A triangle goes where its centre lies, so it lands in exactly one cell. The boxes grow
    // around all its corners, so neighbouring boxes may overlap, and culling by them loses no part
    // of a triangle.
    Vector3 centre = (a + b + c) / 3.f - lo;
    int fx = std::clamp(static_cast<int>(centre.x / size.x * fine), 0, fine - 1);
    int fz = std::clamp(static_cast<int>(centre.z / size.z * fine), 0, fine - 1);
    // Cells nest exactly inside chunks: with 16 cells per chunk, fine column 37 is chunk column 2,
    // cell 5 within it.
    const auto chunk = static_cast<size_t>((fz / cellsPerChunk) * kGrid + fx / cellsPerChunk);
    const auto cell = static_cast<size_t>(fz * fine + fx);
    for (int k = 0; k < 3; ++k) {
      chunkTriangles[chunk].push_back(indices[t * 3 + k]);
      cellTriangles[cell].push_back(indices[t * 3 + k]);
    }
    for (Vector3* lo3 : {&chunks[chunk].min, &cells[cell].min}) *lo3 = glm::min(*lo3, glm::min(a, glm::min(b, c)));
    for (Vector3* hi3 : {&chunks[chunk].max, &cells[cell].max}) *hi3 = glm::max(*hi3, glm::max(a, glm::max(b, c)));
  }
  std::vector<bool> pinned;
  if (spacing > 0) {
    // Neighbouring chunks may be drawn at different levels. Keeping the vertices on their seams in
    // every copy makes the edges meet without gaps.
    pinned = BorderVertices(chunkTriangles, v.size());
    lodStep = kCellsPerLod * spacing;
  }
  // From here the triangles live in the per-chunk and per-cell lists, and the index buffer is
  // written anew from them.
  indices.clear();
  std::vector<Chunk> out;
  // Empty chunks are dropped, so this remembers which grid slot each remaining chunk came from.
  std::vector<size_t> kept;
  for (size_t i = 0; i < chunkTriangles.size(); ++i)
    if (!chunkTriangles[i].empty()) out.push_back(chunks[i]), kept.push_back(i);
  // The finest copies first, chunk after chunk in rows, each chunk's cells in rows within it; then each
  // coarser copy of every chunk. Neighbours drawn alike lie next to each other: one draw call.
  for (size_t k = 0; k < out.size(); ++k) {
    const int cx = static_cast<int>(kept[k]) % kGrid, cz = static_cast<int>(kept[k]) / kGrid;
    out[k].first[0] = static_cast<GLsizei>(indices.size());
    for (int z = 0; z < cellsPerChunk; ++z)
      for (int x = 0; x < cellsPerChunk; ++x) {
        // Goes from the cell's place in its chunk to the fine grid. With 16 cells per chunk and
        // 128 per side, chunk (2, 1) and cell (5, 3) give (16 + 3) * 128 + 32 + 5 = 2469.
        const auto i = static_cast<size_t>((cz * cellsPerChunk + z) * fine + cx * cellsPerChunk + x);
        if (cellTriangles[i].empty()) continue;
        Cell cell = cells[i];
        cell.first = static_cast<GLsizei>(indices.size());
        cell.count = static_cast<GLsizei>(cellTriangles[i].size());
        indices.insert(indices.end(), cellTriangles[i].begin(), cellTriangles[i].end());
        out[k].cells.push_back(cell);
      }
    // The chunk's cells were written back to back, so one range covers the whole finest copy and
    // DrawChunks can draw it in a single call.
    out[k].count[0] = static_cast<GLsizei>(indices.size()) - out[k].first[0];
  }
  for (int lod = 1; lod < (spacing > 0 ? kLods : 1); ++lod)
    for (size_t k = 0; k < out.size(); ++k) {
      // Levels 1, 2 and so on merge to 2, 4 and more times the grid spacing. The copies are drawn
      // from the mesh's own vertex buffer, so their indices have to refer to its existing
      // vertices.
      std::vector<std::uint32_t> copy =
          GroundLod::Merge(v, chunkTriangles[kept[k]], spacing * static_cast<float>(1 << lod), {lo.x, lo.z}, pinned);
      out[k].first[lod] = static_cast<GLsizei>(indices.size());
      out[k].count[lod] = static_cast<GLsizei>(copy.size());
      indices.insert(indices.end(), copy.begin(), copy.end());
    }
  if (spacing <= 0)  // one copy, drawn at every distance
    for (Chunk& chunk : out)
      for (int coarser = 1; coarser < kLods; ++coarser)
        chunk.first[coarser] = chunk.first[0], chunk.count[coarser] = chunk.count[0];
  return out;
}

// Uploads before Apply and before binding, because an upload unbinds the vertex array. Meshes
// without chunks go out in one call; the rest are culled piece by piece in DrawChunks.
void GlDevice::DrawMesh(const Mesh& mesh, const GlDrawState& state) {
  if (mesh.triangles().empty()) return;
  GpuMesh& g = Upload(mesh);
  if (g.chunks.empty()) {
    Apply(state);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++counters_.drawCalls, counters_.triangles += static_cast<std::uint64_t>(g.indexCount / 3);
    return;
  }
  DrawChunks(g, state);
}

// Sends a chunked mesh in up to three groups: whole visible chunks, then the unshadowed cells of
// chunks near a shadow, then the shadowed cells. Only the last group pays for the shadow look-up.
void GlDevice::DrawChunks(GpuMesh& g, const GlDrawState& state) {
  // Clip planes in mesh space, from the rows of the full transform (Gribb & Hartmann).
  Matrix4 m = glm::transpose(state.viewProjection * state.model);
  // After the transpose m[i] is row i of the transform, and a point is inside when its product
  // with each plane is not negative: m[3] + m[0] says x >= -w. The planes aren't normalized, which
  // is fine because only the sign is used.
  const Vector4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  // The eye in mesh space; distances there scale back by the model's own scale.
  const Vector3 eye = Vector3(glm::inverse(state.model) * Vector4(lighting_.cameraPosition, 1));
  // Measured along the model's x axis alone, so distances are right for evenly scaled models.
  const float scale = glm::length(Vector3(state.model[0]));
  const bool lookUpShadows = lighting_.shadows && state.receiveShadow && state.mode == GlDrawState::Mode::Lit;
  auto toWorld = [&](const Vector3& lo3, const Vector3& hi3) {
    Bounds b;
    b.SetMinMax(lo3, hi3);
    return b.Transformed(state.model);
  };
  // Adds the box's reach toward the plane to its centre's distance and rejects it only when wholly
  // outside one plane. For the plane (1, 0, 0, 5) and a half size of 3, a centre at x = -7 gives 1
  // and stays, while -9 gives -1 and goes. A box near a corner of the view may be kept though
  // unseen, which costs only time.
  auto inView = [&](const Vector3& lo3, const Vector3& hi3) {
    const Vector3 centre = (lo3 + hi3) * 0.5f, extents = (hi3 - lo3) * 0.5f;
    for (const Vector4& p : planes)
      if (glm::dot(Vector3(p), centre) + p.w + glm::dot(extents, glm::abs(Vector3(p))) < 0) return false;
    return true;
  };
  // Whole chunks and unshadowed cells share this state, so it is applied once for both groups.
  GlDrawState plain = state;
  plain.receiveShadow = false;
  Apply(plain);
  glBindVertexArray(g.vao);
  // Visible chunks lying next to each other in the index buffer go in one call.
  GLsizei runFirst = 0, runCount = 0;
  auto flush = [&] {
    if (!runCount) return;
    glDrawElements(GL_TRIANGLES, runCount, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(runFirst) * sizeof(std::uint32_t)));
    ++counters_.drawCalls, counters_.triangles += static_cast<std::uint64_t>(runCount / 3);
    runCount = 0;
  };
  // Extends the current run when the new range starts where it ends, otherwise sends the run and
  // starts another. A run at 0 with 300 indices takes in a range at 300, but one at 900 causes a
  // call. The last run goes out only with the flush after the loop.
  auto draw = [&](GLsizei first, GLsizei count) {
    if (runCount && runFirst + runCount == first) {
      runCount += count;
    } else {
      flush();
      runFirst = first, runCount = count;
    }
  };
  // A chunk that a caster's shadow may reach is split cell by cell: the cells under a footprint take the
  // shadow, the others (most of the ground) are drawn without looking the map up. Both sets are sent as
  // indices of this frame, after the whole chunks.
  shadedCells_.clear(), plainCells_.clear();
  for (const Chunk& c : g.chunks) {
    if (!inView(c.min, c.max)) continue;
    int lod = 0;
    // Guards the division below, as a mesh with a single level has a step of 0.
    if (g.lodStep > 0) {
      // Distance to the nearest point of the box, 0 when the eye is inside, so large chunks near
      // the camera stay fine. With a step of 50, a distance of 120 gives level 2; anything farther
      // than the last level uses that one.
      const float distance = glm::length(glm::max(glm::max(c.min - eye, eye - c.max), Vector3(0))) * scale;
      lod = std::min(kLods - 1, static_cast<int>(distance / g.lodStep));
    }
    const Bounds chunk = toWorld(c.min, c.max);
    // Collects only the footprints near this chunk, so its cells are tested against a short list.
    // It stays empty for coarser levels, which have no cells of their own to split.
    nearChunk_.Clear();
    if (lod == 0 && lookUpShadows && InShadowReach(chunk.center, glm::length(chunk.extents)))
      footprints_.Near(chunk, nearChunk_);
    if (nearChunk_.empty()) {
      draw(c.first[lod], c.count[lod]);
      continue;
    }
    for (const Cell& cell : c.cells) {
      std::vector<std::uint32_t>& to = nearChunk_.Touch(toWorld(cell.min, cell.max)) ? shadedCells_ : plainCells_;
      to.insert(to.end(), g.indices.begin() + cell.first, g.indices.begin() + cell.first + cell.count);
    }
  }
  // Sends the last run while the main vertex array is still bound; its offsets mean nothing in the
  // cells' index buffer.
  flush();
  if (!shadedCells_.empty() || !plainCells_.empty()) {
    // Both sizes are taken before the append below, which makes shadedCells_ grow.
    const auto shaded = static_cast<GLsizei>(shadedCells_.size()), rest = static_cast<GLsizei>(plainCells_.size());
    // One upload holds both sets, shadowed cells first. With 600 shadowed indices the plain ones
    // begin at byte 2400.
    shadedCells_.insert(shadedCells_.end(), plainCells_.begin(), plainCells_.end());
    glBindVertexArray(g.cellVao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadedCells_.size() * sizeof(std::uint32_t)),
                 shadedCells_.data(), GL_STREAM_DRAW);
    // The plain cells go first because the unshadowed state is still applied; the shadowed ones
    // then need just one more Apply.
    if (rest) {
      glDrawElements(GL_TRIANGLES, rest, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(shaded) * sizeof(std::uint32_t)));
      ++counters_.drawCalls, counters_.triangles += static_cast<std::uint64_t>(rest / 3);
    }
    if (shaded) {
      Apply(state);
      glDrawElements(GL_TRIANGLES, shaded, GL_UNSIGNED_INT, nullptr);
      ++counters_.drawCalls, counters_.triangles += static_cast<std::uint64_t>(shaded / 3);
    }
  }
  glBindVertexArray(0);
}

// Draws geometry that lives for one call. All streams share a single vertex array, and each call
// gives its buffers new storage, so nothing here can be drawn again later.
void GlDevice::DrawStream(const std::vector<GlVertex>& vertices, const std::vector<std::uint32_t>& indices,
                          const GlDrawState& state) {
  if (indices.empty()) return;
  Apply(state);
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++counters_.drawCalls, counters_.triangles += indices.size() / 3, counters_.streamedVertices += vertices.size();
}

// Keeps geometry whose vertices change often while its triangles do not, such as a deformed mesh.
// The key only identifies the entry and is never read through. `vertices` must follow the vertex
// order of `topology`, whose indices are used with them.
void GlDevice::UpdateDynamic(const void* key, const std::vector<GlVertex>& vertices, const Mesh& topology) {
  GpuDynamic& d = dynamic_[key];
  BindOrCreateVertexArray(d.vao, d.vbo, d.ibo);
  // New storage each time rather than writing over the old in place: a driver may wait for draws still
  // reading the old copy before it lets it be written.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)), vertices.data(),
               GL_DYNAMIC_DRAW);
  // Indices are sent again only when another mesh or a newer version supplies them; otherwise an
  // update costs just the vertices.
  if (d.meshId != topology.id() || d.meshVersion != topology.version()) {
    const auto& t = topology.triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(t.size() * sizeof(std::uint32_t)), t.data(),
                 GL_STATIC_DRAW);
    d.indexCount = static_cast<GLsizei>(t.size());
    d.meshId = topology.id(), d.meshVersion = topology.version();
  }
  glBindVertexArray(0);
  counters_.streamedVertices += vertices.size();
}

// Draws what the last update under this key left, and does nothing for an unknown key or one
// without indices.
void GlDevice::DrawDynamic(const void* key, const GlDrawState& state) {
  auto it = dynamic_.find(key);
  if (it == dynamic_.end() || !it->second.indexCount) return;
  Apply(state);
  glBindVertexArray(it->second.vao);
  glDrawElements(GL_TRIANGLES, it->second.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++counters_.drawCalls, counters_.triangles += static_cast<std::uint64_t>(it->second.indexCount / 3);
}

// Call between BeginShadowPass and EndShadowPass: the model uniform goes to the program in use,
// and unlike DrawShadowCaster this does not select the shadow program itself.
void GlDevice::DrawDynamicShadow(const void* key, const Matrix4& model) {
  auto it = dynamic_.find(key);
  if (it == dynamic_.end() || !it->second.indexCount) return;
  glUniformMatrix4fv(uShadowModel_, 1, GL_FALSE, glm::value_ptr(model));
  glBindVertexArray(it->second.vao);
  glDrawElements(GL_TRIANGLES, it->second.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++counters_.drawCalls, counters_.triangles += static_cast<std::uint64_t>(it->second.indexCount / 3);
}

// The owner of a key calls this when done with it. Until then the entry stays, and another object
// at the same address would be taken for the old one. An unknown key is ignored.
void GlDevice::ForgetDynamic(const void* key) {
  auto it = dynamic_.find(key);
  if (it == dynamic_.end()) return;
  glDeleteVertexArrays(1, &it->second.vao);
  glDeleteBuffers(1, &it->second.vbo);
  glDeleteBuffers(1, &it->second.ibo);
  dynamic_.erase(it);
}

// Works out the three sky colours on the CPU and paints the background with the grid or, where
// possible, with a plain clear. The view's right and up vectors must already be scaled by the
// tangents of the half fields of view, as the shader adds them to the forward vector directly.
void GlDevice::DrawSky(const SkyView& view, const Color& tint, const Color& ground, float thickness, float exposure) {
  // Day light scales with the atmosphere (0 leaves a black sky); a thick one turns hazy and warm.
  // A thin atmosphere is night: a deep blue sky, lighter toward the horizon (the scene renderer's
  // DaylightFor dims the sun the same way).
  float day = math::Clamp01((thickness - 0.1f) / 0.9f);
  // Eases the step between night and day at both ends: a thickness of 0.325 gives 0.25, which
  // becomes 0.0625 * 2.5, about 0.16.
  day = day * day * (3 - 2 * day);
  const float light = exposure * 0.8f;
  // Haze starts above a thickness of 1 and is full at 5; a thickness of 3 gives 0.5.
  float haze = math::Clamp01((thickness - 1) / 4);
  // Doubled so that a middle grey tint of 0.5 leaves the colours as they are; the tint affects
  // only the daytime zenith.
  Vector3 tint3 = Vector3(tint.r, tint.g, tint.b) * 2.f;
  Vector3 zenith =
      glm::mix(Vector3(0.012f, 0.02f, 0.06f),
               glm::mix(Vector3(0.22f, 0.42f, 0.78f), Vector3(0.75f, 0.6f, 0.5f), haze) * tint3 * light, day);
  Vector3 horizon = glm::mix(Vector3(0.06f, 0.08f, 0.15f),
                             glm::mix(Vector3(0.72f, 0.82f, 0.92f), Vector3(0.95f, 0.8f, 0.6f), haze) * light, day);
  Vector3 groundColor = Vector3(ground.r, ground.g, ground.b) * light * glm::mix(0.15f, 1.f, day);
  glUseProgram(skyProgram_);
  glUniform3fv(uSkyForward_, 1, glm::value_ptr(view.forward));
  glUniform3fv(uSkyRight_, 1, glm::value_ptr(view.right));
  glUniform3fv(uSkyUp_, 1, glm::value_ptr(view.up));
  glUniform3fv(uSkyZenith_, 1, glm::value_ptr(zenith));
  glUniform3fv(uSkyHorizon_, 1, glm::value_ptr(horizon));
  glUniform3fv(uSkyGround_, 1, glm::value_ptr(groundColor));
  // Drawn first, under everything, without reading or writing depth: a software rasterizer pays less for
  // filling the screen once than for testing every pixel against the depth of the world drawn before it.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Where the view looks a quarter down or more the sky is the plain ground colour: rows of cells wholly
  // there are left out and cleared to that colour instead, which costs a software rasterizer far less.
  auto needed = [&](int row) {
    // Tests the grid points on both edges of the row, the same ones the shader colours. When all
    // of them get the ground colour, so does everything interpolated between them, and the row can
    // be left out.
    for (int y : {row, row + 1})
      for (int x = 0; x <= kCols; ++x) {
        Vector3 dir = view.forward + SkyNdc(x, kCols) * view.right + SkyNdc(y, kRows) * view.up;
        // Compares without normalizing by scaling the limit with the vector's length. The small
        // margin drops only rows clearly past the point where the shader's colour turns plain.
        if (dir.y > (kSkySolidGround + 1e-3f) * glm::length(dir)) return true;
      }
    return false;
  };
  // Trims rows from the bottom and then from the top, which also serves a view that is upside
  // down. If no row is needed, first ends at 12 and last stays 11, so the count below is 0 and the
  // clear alone paints the sky.
  int first = 0, last = kRows - 1;
  while (first <= last && !needed(first)) ++first;
  while (last >= first && !needed(last)) --last;
  // The clear has to come before the grid, since it would wipe out the rows already drawn.
  if (first > 0 || last < kRows - 1) {
    glClearColor(groundColor.x, groundColor.y, groundColor.z, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Each row is 6 cells of 6 indices, so starting at row 3 skips 108 indices, or 216 bytes of
  // 16-bit values.
  const GLsizei perRow = kCols * 6, count = std::max(0, last - first + 1) * perRow;
  if (count > 0) {
    glBindVertexArray(skyVao_);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(first * perRow) * sizeof(std::uint16_t)));
    glBindVertexArray(0);
    ++counters_.drawCalls, counters_.triangles += static_cast<std::uint64_t>(count / 3);
  }
  // Depth writes go back on because glClear obeys the depth mask; the invalidation is needed
  // because the state above was set without telling cache_.
  glDepthMask(GL_TRUE);
  InvalidateState();
}

// Belongs after DrawSky, which would paint over the stars, and before the world, which they would
// cover because they are drawn without a depth test. Below a brightness of about 0.01 nothing is
// sent.
void GlDevice::DrawStars(const SkyView& view, float brightness) {
  if (brightness <= 0.01f || !starCount_) return;
  glUseProgram(starProgram_);
  glUniform3fv(uStarForward_, 1, glm::value_ptr(view.forward));
  glUniform3fv(uStarRight_, 1, glm::value_ptr(view.right));
  glUniform3fv(uStarUp_, 1, glm::value_ptr(view.up));
  glUniform1f(uStarBrightness_, brightness);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glBindVertexArray(starVao_);
  glDrawArrays(GL_POINTS, 0, starCount_);
  glBindVertexArray(0);
  ++counters_.drawCalls;
  glDepthMask(GL_TRUE);
  InvalidateState();
}

// Starts rendering depth from the sun; casters are drawn after it and EndShadowPass closes it.
// That call restores the framebuffer but neither the viewport nor the scissor test, so the next
// pass has to set its own.
void GlDevice::BeginShadowPass(int size, const Matrix4& viewProjection) {
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundBeforeShadow_);
  footprints_.Clear();
  // The map is made on first use and given new storage only when the size changes; otherwise it is
  // just cleared.
  if (!shadowFbo_ || size != shadowSize_) {
    if (!shadowDepth_) glGenTextures(1, &shadowDepth_);
    glBindTexture(GL_TEXTURE_2D, shadowDepth_);
    // 16 bits of depth over the sun's 260 units are 4 mm steps, finer than the bias; a software sampler
    // reads and compares them far faster than 24 bits.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // Compared in the sampler and filtered: each look-up is already a soft 2x2 comparison.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode is what lets the shader read this texture through a sampler2DShadow. With
    // GL_LEQUAL a point is lit when its depth is no greater than the stored one, so texels left at
    // the cleared depth of 1 shadow nothing inside the map.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
    const GLenum none = GL_NONE;
    // With only depth attached, the framebuffer is told that there is no colour to write or to
    // read.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowSize_ = size;
    // The depth texture was bound above behind the cache's back, so the next textured draw must
    // bind its own again.
    cache_.texture = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, size, size);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // open meshes (leaves, cloth) cast from both sides
  glEnable(GL_DEPTH_TEST);
  // Has to come before the clear, which leaves the depth untouched while the mask is off.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the sun, more on slanted faces, so surfaces don't shadow
  // themselves in stripes. It works together with the 0.06 offset along the normal in kVertex;
  // raising either too far detaches shadows from their casters.
  glPolygonOffset(1.5f, 3.f);
  glUseProgram(shadowProgram_);
  glUniformMatrix4fv(uShadowVP_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  const Matrix4 identity(1);
  glUniformMatrix4fv(uShadowModel_, 1, GL_FALSE, glm::value_ptr(identity));
}

void GlDevice::DrawShadowCaster(const Mesh& mesh, const Matrix4& model) {
  if (mesh.triangles().empty()) return;
  GpuMesh& g = Upload(mesh);
  glUseProgram(shadowProgram_);  // an upload leaves the program alone, but keep the pass self-contained
  glUniformMatrix4fv(uShadowModel_, 1, GL_FALSE, glm::value_ptr(model));
  glBindVertexArray(g.vao);
  glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++counters_.drawCalls, counters_.triangles += static_cast<std::uint64_t>(g.indexCount / 3);
}

// Puts back the framebuffer that was bound before the pass and leaves the finished map on unit 1,
// where the shadowed programs read it. Unit 0 is selected again because texture uploads bind to
// whichever unit is active.
void GlDevice::EndShadowPass() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(boundBeforeShadow_));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowDepth_);
  glActiveTexture(GL_TEXTURE0);
  InvalidateState();
}

// Returns the GL texture for `t`, sending its pixels again only when the version differs. Asking
// for it also marks it as used this frame, so a texture in use must be requested through here to
// escape Collect.
GLuint GlDevice::TextureFor(const Texture& t) {
  GpuTexture& g = textures_[t.id()];
  g.lastUsed = frame_;
  if (g.version == t.version()) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.data().data());
  // No mipmaps are made, so both filters must be plain ones; a mipmap filter would make the
  // texture incomplete.
  bool point = t.filterMode() == FilterMode::Point;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  GLint wrap = t.wrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  g.version = t.version();
  cache_.texture = 0;  // the upload bound this texture
  return g.id;
}

// Makes the colour texture, depth buffer and framebuffer on the first request, at the size the
// render texture has then. The first call leaves the new framebuffer bound and later ones bind
// nothing, so callers should bind the returned name themselves.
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
  cache_.texture = 0;
  return g.fbo;
}

GLuint GlDevice::ColorTextureOf(const RenderTexture& rt) {
  // Makes sure that the entry exists before it is read and marks it as used. On first use this
  // also changes the bound framebuffer.
  FramebufferFor(rt);
  return targets_[rt.id()].color;
}

// Frees meshes and textures not used for more than 600 frames, about ten seconds at 60 per second;
// they are uploaded again if needed later. Render targets and dynamic entries are not swept.
// `frame` must not be behind the recorded frames, because the unsigned difference would wrap to a
// huge value and drop them.
void GlDevice::Collect(std::uint64_t frame) {
  constexpr std::uint64_t kIdleFrames = 600;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame - it->second.lastUsed > kIdleFrames) {
      DeleteMesh(it->second);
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

// Stores vertices and indices once under a key, to be drawn many times in parts by DrawKept and
// DrawKeptShadow. It shares its map with UpdateDynamic, so one key can't hold both kinds, and
// ForgetDynamic releases either.
void GlDevice::UploadKept(const void* key, const std::vector<GlVertex>& vertices,
                          const std::vector<std::uint32_t>& indices) {
  GpuDynamic& d = dynamic_[key];
  BindOrCreateVertexArray(d.vao, d.vbo, d.ibo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  d.indexCount = static_cast<GLsizei>(indices.size());
  // Records that these indices came from no mesh, so that a later UpdateDynamic under the same key
  // sees a different topology and sends its own.
  d.meshId = 0, d.meshVersion = 0;
}

namespace {

// Draws the ranges, those that follow each other in the index buffer joined into one call; returns the
// calls and triangles sent.
std::pair<std::uint64_t, std::uint64_t> DrawRuns(const std::vector<GlDevice::IndexRange>& ranges) {
  // The caller binds the program and vertex array first. Ranges join only when listed in buffer
  // order: {0, 30}, {30, 60} and {120, 30} become two calls, of 90 and 30 indices, for 40
  // triangles.
  std::uint64_t calls = 0, triangles = 0;
  for (size_t i = 0; i < ranges.size();) {
    const GLsizei first = ranges[i].first;
    GLsizei count = ranges[i].count;
    for (++i; i < ranges.size() && ranges[i].first == first + count; ++i) count += ranges[i].count;
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
    ++calls, triangles += static_cast<std::uint64_t>(count / 3);
  }
  return {calls, triangles};
}

}  // namespace

// Draws the chosen parts of geometry stored by UploadKept; the ranges count indices, not
// triangles, and must lie within what was uploaded. Listing them in ascending order saves draw
// calls.
void GlDevice::DrawKept(const void* key, const std::vector<IndexRange>& ranges, const GlDrawState& state) {
  auto it = dynamic_.find(key);
  if (it == dynamic_.end() || ranges.empty()) return;
  Apply(state);
  glBindVertexArray(it->second.vao);
  const auto [calls, triangles] = DrawRuns(ranges);
  glBindVertexArray(0);
  counters_.drawCalls += calls, counters_.triangles += triangles;
}

void GlDevice::DrawKeptShadow(const void* key, const std::vector<IndexRange>& ranges) {
  auto it = dynamic_.find(key);
  if (it == dynamic_.end() || ranges.empty()) return;
  const Matrix4 identity(1);  // kept geometry lies in the world already
  // Selected before the uniform is set, since glUniform acts on the program in use. The sun's
  // matrix needs no resending: it was stored in this program by BeginShadowPass.
  glUseProgram(shadowProgram_);
  glUniformMatrix4fv(uShadowModel_, 1, GL_FALSE, glm::value_ptr(identity));
  glBindVertexArray(it->second.vao);
  const auto [calls, triangles] = DrawRuns(ranges);
  glBindVertexArray(0);
  counters_.drawCalls += calls, counters_.triangles += triangles;
}

}  // namespace engine
