/*
 * Turns a seed into a square landscape and then into the meshes and materials that draw it.
 * Landmark positions are drawn first, each grid sample is shaped around them, and the resulting
 * field holds heights, water level and areas together. Everything later reads that one field:
 * ground colours ask how far a sample is above the water and inside the forest, and the water grid
 * takes its depths from the interpolated heights. Collider, ground mesh and height lookup split a
 * cell along the same diagonal, so a change to one has to be made in the others.
 */
#include "content/art/Terrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "content/art/ArtRng.h"
#include "content/art/Noise.h"

namespace Quorvane::Art {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Interpolates on the triangle the point falls in, so the result is a flat plane per triangle and
// not a bilinear blend. An incomplete grid gives 0.
float HeightField::HeightAt(float x, float z) const {
  if (width < 2 || depth < 2 || heights.size() != static_cast<size_t>(width) * static_cast<size_t>(depth)) return 0;
  float gx = engine::math::Clamp(x / cellSize, 0.f, static_cast<float>(width - 1));
  float gz = engine::math::Clamp(z / cellSize, 0.f, static_cast<float>(depth - 1));
  // The cell index stops at width - 2 so that cx + 1 is still a sample. At the far edge gx is
  // width - 1, which gives fx = 1 and reads the last column exactly.
  int cx = std::min(static_cast<int>(gx), width - 2);
  int cz = std::min(static_cast<int>(gz), depth - 2);
  float fx = gx - static_cast<float>(cx), fz = gz - static_cast<float>(cz);
  float h00 = At(cx, cz), h10 = At(cx + 1, cz), h01 = At(cx, cz + 1), h11 = At(cx + 1, cz + 1);
  // Below the diagonal the plane starts from corner (0, 0), beyond it from (1, 1). With h00 = 0,
  // h10 = 2, h01 = 4, fx = 0.25 and fz = 0.5 the sum is 0.75, so the height is 0.5 + 2 = 2.5.
  if (fx + fz <= 1) return h00 + (h10 - h00) * fx + (h01 - h00) * fz;
  return h11 + (h01 - h11) * (1 - fx) + (h10 - h11) * (1 - fz);
}

// Central differences over one cell's width, half a cell to each side. With 2-unit cells, a rise
// of 2 between the two x samples gives dx = 1, which is 45 degrees when dz is 0.
float HeightField::SlopeAt(float x, float z) const {
  float e = cellSize * 0.5f;
  float dx = (HeightAt(x + e, z) - HeightAt(x - e, z)) / (2 * e);
  float dz = (HeightAt(x, z + e) - HeightAt(x, z - e)) / (2 * e);
  return std::atan(std::sqrt(dx * dx + dz * dz)) * 180.f / std::numbers::pi_v<float>;
}

// The sizes are spans between the outermost samples, one cell fewer than the sample count. Water
// level and areas are not carried over.
engine::HeightField HeightField::ToCollider() const {
  engine::HeightField out;
  out.samplesX = width;
  out.samplesZ = depth;
  out.sizeX = SizeX();
  out.sizeZ = SizeZ();
  out.heights = heights;
  return out;
}

namespace {

constexpr float kCellSize = 2.f;
constexpr float kMeadowHeight = 2.2f;
constexpr float kLakeBottom = -3.5f;

// Every draw comes from one generator, so adding or reordering a draw moves the landmarks that
// follow it for the same seed. The forest lies roughly opposite the lake and the meadow 108
// degrees round from it. For a size of 256 the lake's centre is about 44 to 56 units from the
// middle and its radius 28 to 36.
WorldAreas PlaceAreas(std::uint32_t seed, float size) {
  ArtRng rng(seed ^ 0xA5EAu);
  float half = size * 0.5f;
  Vector2 centre(half, half);
  float lakeAngle = rng.Range(0.f, 2.f * std::numbers::pi_v<float>);
  auto around = [&](float angle, float distance) {
    return centre + Vector2(std::cos(angle), std::sin(angle)) * distance;
  };
  WorldAreas a;
  a.lakeCenter = around(lakeAngle, size * rng.Range(0.17f, 0.22f));
  a.lakeRadius = size * rng.Range(0.11f, 0.14f);
  a.forestCenter = around(lakeAngle + std::numbers::pi_v<float> + rng.Range(-0.4f, 0.4f), size * 0.22f);
  a.forestRadius = size * rng.Range(0.15f, 0.19f);
  a.meadowCenter = around(lakeAngle + std::numbers::pi_v<float> * 0.6f, size * 0.2f);
  a.meadowRadius = size * 0.09f;
  return a;
}

// Order matters here: hills and rim add up, the floor is applied, then the meadow and finally the
// lake pull the result toward their own heights. The lake comes last so that nothing can fill its
// basin.
float GroundHeight(float x, float z, float size, const WorldAreas& areas, std::uint32_t seed) {
  // Rolling ground, kept above the water so that only the lake holds water.
  float h = 2.5f + FractalNoise(x / 45.f, z / 45.f, seed, 4) * 3.f;
  // Rounded hills scattered over the inside.
  float hills = std::max(0.f, FractalNoise(x / 70.f, z / 70.f, seed + 7u, 3)) * 14.f;
  h += hills;
  // A ring of high ground toward the edges closes the world in.
  float edge = std::min(std::min(x, size - x), std::min(z, size - z));
  // The edges are given high to low, so the step falls as its input grows: 1 at the border, 0 from
  // 16% of the size inward.
  float rim = SmoothStep(size * 0.16f, 0.f, edge);
  h += rim * (16.f + FractalNoise(x / 25.f, z / 25.f, seed + 13u, 3) * 8.f);
  // GroundColor's sand is gone at 1.4 above the water, hence 1.6. Applied after the lake, this
  // floor would raise the basin above the water.
  h = std::max(h, 1.6f);  // dry land stays clear of the shore's sand

  Vector2 p(x, z);
  float meadow = SmoothStep(areas.meadowRadius * 1.4f, areas.meadowRadius * 0.7f, glm::length(p - areas.meadowCenter));
  h += (kMeadowHeight + FractalNoise(x / 20.f, z / 20.f, seed + 3u, 2) * 0.3f - h) * meadow;

  // The lake: a basin whose shore wanders with the angle around it.
  Vector2 d = p - areas.lakeCenter;
  float angle = std::atan2(d.y, d.x);
  // The noise is read along a circle of radius 2, not by the angle itself, so the shore meets
  // without a jump where atan2 wraps from pi to -pi.
  float shore = areas.lakeRadius *
                (1.f + 0.22f * ValueNoise(std::cos(angle) * 2.f + 5.f, std::sin(angle) * 2.f + 5.f, seed + 29u));
  // The bed is flat at kLakeBottom within 0.55 of the shore distance, and the land is untouched
  // beyond 1.45. With a shore of 30 those are 16.5 and 43.5. At 30 the blend is one half, so
  // ground of 2.5 drops to -0.5.
  float inside = SmoothStep(shore * 1.45f, shore * 0.55f, glm::length(d));
  return h + (kLakeBottom - h) * inside;
}

}  // namespace

float ForestAmountAt(const HeightField& field, float x, float z) {
  const WorldAreas& a = field.areas;
  // A radius of 0, the default, means no forest and would also make both edges of the step equal.
  if (a.forestRadius <= 0) return 0;
  float d = glm::length(Vector2(x, z) - a.forestCenter);
  return SmoothStep(a.forestRadius, a.forestRadius * 0.6f, d);
}

HeightField GenerateWorldHeights(std::uint32_t seed, float size) {
  // Written as a negated comparison so that NaN is rejected as well.
  if (!(size >= 16.f) || size > 8192.f)
    throw std::invalid_argument("GenerateWorldHeights: world size " + std::to_string(size) + " is outside 16..8192");
  HeightField field;
  field.cellSize = kCellSize;
  field.width = field.depth = static_cast<int>(std::round(size / kCellSize)) + 1;
  field.waterLevel = 0;
  // Rounding to whole cells can change the side, so landmarks and rim use the grid's real extent.
  // A size of 101 becomes 51 cells and an extent of 102, which puts the last sample exactly on the
  // border.
  float extent = field.SizeX();
  field.areas = PlaceAreas(seed, extent);
  field.heights.resize(static_cast<size_t>(field.width) * static_cast<size_t>(field.depth));
  for (int z = 0; z < field.depth; ++z)
    for (int x = 0; x < field.width; ++x)
      field.heights[static_cast<size_t>(z) * field.width + x] =
          GroundHeight(static_cast<float>(x) * kCellSize, static_cast<float>(z) * kCellSize, extent, field.areas, seed);
  return field;
}

// Layers are painted in order, each over the last: height, then forest, then rock, so a steep side
// is rock even inside the forest. The forest tint starts 0.8 above the water, which leaves the
// beach sandy. At a slope of 33 degrees the rock is half mixed in.
Color GroundColor(float above, float slope, float forest) {
  const Color sand{0.86f, 0.78f, 0.55f, 1}, wetSand{0.62f, 0.55f, 0.40f, 1};
  const Color grass{0.36f, 0.62f, 0.25f, 1}, highGrass{0.50f, 0.62f, 0.30f, 1};
  const Color forestFloor{0.22f, 0.36f, 0.16f, 1}, rock{0.50f, 0.48f, 0.45f, 1};
  Color c;
  if (above < 0)
    c = wetSand;
  else
    c = Color::Lerp(sand, Color::Lerp(grass, highGrass, SmoothStep(6.f, 20.f, above)), SmoothStep(0.5f, 1.4f, above));
  c = Color::Lerp(c, forestFloor, forest * SmoothStep(0.8f, 1.6f, above));
  return Color::Lerp(c, rock, SmoothStep(28.f, 38.f, slope));
}

std::shared_ptr<engine::Mesh> BuildTerrainMesh(const HeightField& field) {
  if (field.width < 2 || field.depth < 2 ||
      field.heights.size() != static_cast<size_t>(field.width) * static_cast<size_t>(field.depth))
    throw std::invalid_argument("BuildTerrainMesh: the height field's grid and heights do not match");
  size_t count = static_cast<size_t>(field.width) * static_cast<size_t>(field.depth);
  std::vector<Vector3> vertices(count), normals(count);
  std::vector<Color> colors(count);
  std::vector<Vector2> uvs(count);
  float c = field.cellSize;
  for (int z = 0; z < field.depth; ++z)
    for (int x = 0; x < field.width; ++x) {
      size_t i = static_cast<size_t>(z) * field.width + x;
      float h = field.heights[i];
      float hl = field.At(std::max(x - 1, 0), z), hr = field.At(std::min(x + 1, field.width - 1), z);
      float hd = field.At(x, std::max(z - 1, 0)), hu = field.At(x, std::min(z + 1, field.depth - 1));
      // The cross slope of the neighbours, scaled by 2 * c to avoid dividing. Heights 0 and 2 on
      // either side in x, with c = 2, give (-2, 4, 0), a tilt of about 27 degrees.
      Vector3 n = glm::normalize(Vector3(hl - hr, 2 * c, hd - hu));
      // The clamp keeps rounding in the normalized vector from taking acos outside its domain.
      float slope = std::acos(engine::math::Clamp(n.y, -1.f, 1.f)) * 180.f / std::numbers::pi_v<float>;
      float px = static_cast<float>(x) * c, pz = static_cast<float>(z) * c;
      vertices[i] = {px, h, pz};
      normals[i] = n;
      colors[i] = GroundColor(h - field.waterLevel, slope, ForestAmountAt(field, px, pz));
      uvs[i] = {px / 8.f, pz / 8.f};
    }
  std::vector<std::uint32_t> triangles;
  triangles.reserve(static_cast<size_t>(field.width - 1) * (field.depth - 1) * 6);
  for (int z = 0; z + 1 < field.depth; ++z)
    for (int x = 0; x + 1 < field.width; ++x) {
      auto v = [&](int dx, int dz) { return static_cast<std::uint32_t>((z + dz) * field.width + x + dx); };
      // Same diagonal as the collider, from (x+1, z) to (x, z+1); both faces point up.
      triangles.insert(triangles.end(), {v(0, 0), v(0, 1), v(1, 0), v(1, 0), v(0, 1), v(1, 1)});
    }
  auto mesh = std::make_shared<engine::Mesh>("Terrain");
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetColors(std::move(colors));
  mesh->SetUVs(std::move(uvs));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateBounds();
  return mesh;
}

// At 1.5 deep the mix is half and half, with an opacity of about 0.6. Negative depths keep the
// shallow colour.
Color WaterColorAt(float depth) {
  const Color shallow{0.30f, 0.62f, 0.62f, 0.35f}, deep{0.06f, 0.22f, 0.36f, 0.86f};
  return Color::Lerp(shallow, deep, SmoothStep(0.f, 3.f, depth));
}

std::shared_ptr<engine::Mesh> BuildWaterSurface(Vector2 lo, Vector2 hi, float cell,
                                                const std::function<float(float x, float z)>& depthAt) {
  const Vector2 size = glm::max(hi - lo, Vector2(1e-3f));
  // Cells are stretched to fit the span exactly: 100 units at a cell of 3 make 34 cells of about
  // 2.94. The cap of 256 per side wins over a small `cell`.
  const int nx = std::clamp(static_cast<int>(std::ceil(size.x / std::max(cell, 0.1f))), 1, 256);
  const int nz = std::clamp(static_cast<int>(std::ceil(size.y / std::max(cell, 0.1f))), 1, 256);
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  for (int z = 0; z <= nz; ++z)
    for (int x = 0; x <= nx; ++x) {
      Vector2 p = lo + size * Vector2(static_cast<float>(x) / static_cast<float>(nx),
                                      static_cast<float>(z) / static_cast<float>(nz));
      const float depth = depthAt(p.x, p.y);
      vertices.push_back({p.x, 0, p.y});
      normals.push_back(engine::math::Up);
      uvs.push_back({p.x / 16.f, depth});
      colors.push_back(WaterColorAt(depth));
    }
  // Cells the ground stands well above at every corner and in the middle are left out: the ground hides
  // them, and the renderer would still transform, clip and depth-test every one of their pixels.
  constexpr float kDryBy = 0.5f;
  // Depths are read back from the second texture coordinate, so `uvs` must not be moved into the
  // mesh before the triangles are built.
  auto dry = [&](int x, int z) { return uvs[static_cast<size_t>(z * (nx + 1) + x)].y < -kDryBy; };
  std::vector<std::uint32_t> triangles;
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      if (dry(x, z) && dry(x + 1, z) && dry(x, z + 1) && dry(x + 1, z + 1)) {
        // Four dry corners can still surround a hollow, so the middle is sampled before the cell
        // is dropped. Its vertices stay in the mesh either way, which keeps the indexing regular.
        const Vector2 middle = lo + size * Vector2((static_cast<float>(x) + 0.5f) / static_cast<float>(nx),
                                                   (static_cast<float>(z) + 0.5f) / static_cast<float>(nz));
        if (depthAt(middle.x, middle.y) < -kDryBy) continue;
      }
      auto i = [&](int dx, int dz) { return static_cast<std::uint32_t>((z + dz) * (nx + 1) + x + dx); };
      triangles.insert(triangles.end(), {i(0, 0), i(0, 1), i(1, 0), i(1, 0), i(0, 1), i(1, 1)});
    }
  auto mesh = std::make_shared<engine::Mesh>("Water");
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetColors(std::move(colors));
  mesh->SetUVs(std::move(uvs));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<engine::Mesh> BuildWaterMesh(const HeightField& field, int cellsPerSide) {
  int n = std::max(1, cellsPerSide);
  // Over the lake and its shores; a field without a lake gets water over all of it.
  Vector2 lo(0), hi(field.SizeX(), field.SizeZ());
  if (field.areas.lakeRadius > 0) {
    // With the shore noise at 1 the basin ends at 1.22 * 1.45 = 1.77 radii, just inside this
    // reach.
    float reach = field.areas.lakeRadius * 1.8f;
    lo = glm::max(lo, field.areas.lakeCenter - Vector2(reach));
    hi = glm::min(hi, field.areas.lakeCenter + Vector2(reach));
  }
  // The longer side gets n cells and the shorter one proportionally fewer: 120 by 90 with n = 32
  // gives cells of 3.75, so 32 by 24.
  const float cell = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(n);
  auto mesh =
      BuildWaterSurface(lo, hi, cell, [&](float x, float z) { return field.waterLevel - field.HeightAt(x, z); });
  // The grid was made at height 0: lift it to the water.
  std::vector<Vector3> vertices = mesh->vertices();
  // Colours and stored depths were already measured from waterLevel, so only the positions change,
  // and the bounds with them.
  for (Vector3& v : vertices) v.y = field.waterLevel;
  mesh->SetVertices(std::move(vertices));
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<engine::Material> MakeTerrainMaterial() {
  auto m = std::make_shared<engine::Material>("Standard", "Terrain");
  m->SetColor(Color::White());
  return m;
}

std::shared_ptr<engine::Material> MakeWaterMaterial() {
  auto m = std::make_shared<engine::Material>("Water", "Water");
  m->SetColor(Color::White());  // the surface's own colours give the depth
  // Relies on the depth that BuildWaterSurface stores in the second texture coordinate.
  m->SetFloat("_ShoreLine", 1);
  m->SetColor("_HorizonColor", {0.55f, 0.75f, 0.85f, 1});
  m->SetFloat("_WaveScale", 0.07f);
  m->SetFloat("_Mode", 1);
  return m;
}

}  // namespace Quorvane::Art
