/*
 * Bakes scene geometry into Detour tiles with Recast. Build measures the ground, lays a grid of
 * square tiles over it and has one TileBaker bake them in turn. For each tile, triangles are
 * gathered into a soup, rasterised to voxels, filtered, shrunk by the agent's radius, split into
 * regions, and traced into polygons that become Detour data. Tiles without ground are left out,
 * while a failed stage ends the whole bake. The baker also tracks the largest polygon count, which
 * Build reads after the last tile.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Recast keeps area 0 for "no ground"; game area n is stored as n + 1 until the polygons are made.
constexpr unsigned char RecastArea(int area) { return static_cast<unsigned char>(area + 1); }

// Starts inside out, so Valid() is false until a point is added and the first Add sets both ends.
// Boxes that merely touch count as overlapping.
struct Bounds {
  Vector3 min{1e30f}, max{-1e30f};
  void Add(const Vector3& p) { min = glm::min(min, p), max = glm::max(max, p); }
  bool Valid() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
  bool OverlapsXZ(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.z <= o.max.z && max.z >= o.min.z;
  }
};

// Triangles gathered for one tile.
struct TriangleSoup {
  std::vector<float> vertices;
  std::vector<int> indices;
  std::vector<unsigned char> areas;  // per triangle, Recast numbering
  // Vertices are not shared: each triangle appends three of its own, so the second one gets
  // indices 3, 4, 5.
  void Add(const Vector3& a, const Vector3& b, const Vector3& c, unsigned char area) {
    // Walkable triangles must face up: cross(b - a, c - a) has a positive Y.
    int base = static_cast<int>(vertices.size() / 3);
    for (const Vector3& v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(area);
  }
  int TriangleCount() const { return static_cast<int>(areas.size()); }
};

// Only ground counts here. Obstacles do not widen the world, since nothing can be walked on beyond
// the terrains and meshes.
Bounds InputBounds(const NavMeshBuildInput& input) {
  Bounds b;
  for (const auto& t : input.terrains) {
    if (!t.field.IsValid()) continue;
    b.Add(t.origin + Vector3(0, t.field.MinHeight(), 0));
    b.Add(t.origin + Vector3(t.field.sizeX, t.field.MaxHeight(), t.field.sizeZ));
  }
  for (const auto& m : input.meshes)
    for (const Vector3& v : m.vertices) b.Add(v);
  return b;
}

// Ground cells of a terrain that fall inside the tile's box (in XZ), split like the physics height field.
void AddTerrain(const NavMeshBuildInput::Terrain& terrain, const Bounds& tile, TriangleSoup& soup) {
  const HeightField& f = terrain.field;
  if (!f.IsValid()) return;
  float sx = f.SpacingX(), sz = f.SpacingZ();
  // Range of cells under the tile, clamped to the terrain. With 65 samples there are 64 cells, so
  // the last index is 63, or samplesX - 2. At spacing 2 a tile edge 5 units past the origin falls
  // in cell 2. If the terrain lies wholly outside, the range is empty and the loops do nothing.
  int x0 = std::max(0, static_cast<int>(std::floor((tile.min.x - terrain.origin.x) / sx)));
  int x1 = std::min(f.samplesX - 2, static_cast<int>(std::floor((tile.max.x - terrain.origin.x) / sx)));
  int z0 = std::max(0, static_cast<int>(std::floor((tile.min.z - terrain.origin.z) / sz)));
  int z1 = std::min(f.samplesZ - 2, static_cast<int>(std::floor((tile.max.z - terrain.origin.z) / sz)));
  auto vertex = [&](int x, int z) { return terrain.origin + Vector3(x * sx, f.At(x, z), z * sz); };
  unsigned char walkable = RecastArea(NavArea::Walkable);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      // On this order rests the upward winding: for a flat cell b - a is (0, 0, sz) and c - a is
      // (sx, 0, 0), whose cross product has y = sz * sx. Swapping two corners would make the
      // ground count as too steep.
      soup.Add(vertex(x, z), vertex(x, z + 1), vertex(x + 1, z), walkable);
      soup.Add(vertex(x + 1, z), vertex(x, z + 1), vertex(x + 1, z + 1), walkable);
    }
}

void AddMeshes(const NavMeshBuildInput& input, const Bounds& tile, TriangleSoup& soup) {
  for (const auto& mesh : input.meshes)
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      int ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
      int n = static_cast<int>(mesh.vertices.size());
      // A triangle with an index out of range is dropped and the rest of the mesh is still used;
      // the loop condition likewise ignores an incomplete last triple.
      if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
      Bounds tri;
      for (int k : {ia, ib, ic}) tri.Add(mesh.vertices[k]);
      if (!tri.OverlapsXZ(tile)) continue;
      soup.Add(mesh.vertices[ia], mesh.vertices[ib], mesh.vertices[ic], RecastArea(NavArea::Walkable));
    }
}

// The eight corners of an obstacle box.
std::array<Vector3, 8> Corners(const NavMeshBuildInput::Obstacle& box) {
  std::array<Vector3, 8> c;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of the index choose the +x, +y and +z side: corner 5 (binary 101) is +x, -y,
    // +z. The face table in AddObstacles relies on this numbering.
    Vector3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
    c[i] = box.center + box.rotation * (sign * box.halfExtents);
  }
  return c;
}

// Obstacles are rasterised as solid but unwalkable, so they carve holes and their tops stay off the mesh.
void AddObstacles(const NavMeshBuildInput& input, const Bounds& tile, TriangleSoup& soup) {
  // Each row walks round the rim of one face, so corners 0-1-2 and 0-2-3 of the row split it into
  // two triangles.
  static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& box : input.obstacles) {
    auto c = Corners(box);
    Bounds b;
    for (const Vector3& v : c) b.Add(v);
    if (!b.OverlapsXZ(tile)) continue;
    for (const auto& face : kFaces) {
      soup.Add(c[face[0]], c[face[1]], c[face[2]], RC_NULL_AREA);
      soup.Add(c[face[0]], c[face[2]], c[face[3]], RC_NULL_AREA);
    }
  }
}

// One overload per Recast type, so that each early return in Bake frees what was allocated so far.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Holds the settings shared by all tiles and bakes one tile per call. It keeps a reference to the
// input, which must outlive it.
class TileBaker {
 public:
  TileBaker(const NavMeshBuildInput& input, const NavMeshBuildSettings& s, const Bounds& world)
      : input_(input), world_(world) {
    cfg_.cs = s.cellSize;
    cfg_.ch = s.cellHeight;
    cfg_.walkableSlopeAngle = s.agentMaxSlope;
    // Recast counts in cells. Height and radius round up and climb rounds down, so rounding never
    // grants the agent more than was asked. With the defaults, 1.8 / 0.2 gives 9, 0.6 / 0.2 gives
    // 3 and 0.5 / 0.25 gives 2.
    cfg_.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg_.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg_.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg_.maxEdgeLen = static_cast<int>(12 / s.cellSize);
    cfg_.maxSimplificationError = 1.3f;
    // Region areas are in cells: at cell size 0.25, 64 cells are 4 square units and 400 are 25.
    cfg_.minRegionArea = 8 * 8;
    cfg_.mergeRegionArea = 20 * 20;
    cfg_.maxVertsPerPoly = 6;
    cfg_.tileSize = s.tileSizeCells;
    // The margin takes in some of the neighbours' ground, so erosion does not treat the tile's
    // edge as a wall. With the defaults it is 2 + 3 = 5 cells, making the grid 128 + 10 = 138
    // cells wide.
    cfg_.borderSize = cfg_.walkableRadius + 3;
    cfg_.width = cfg_.height = cfg_.tileSize + cfg_.borderSize * 2;
    cfg_.detailSampleDist = s.cellSize * 6;
    cfg_.detailSampleMaxError = s.cellHeight;
    settings_ = s;
  }

  float TileWorldSize() const { return cfg_.tileSize * cfg_.cs; }

  // Detour data for one tile, or an empty vector when the tile holds no walkable ground.
  std::vector<std::uint8_t> Bake(int tx, int tz, bool& failed) {
    // An empty result means either no ground or an error; only this flag tells the two apart.
    failed = false;
    float tileSize = TileWorldSize(), border = cfg_.borderSize * cfg_.cs;
    Bounds tile;
    // The box includes the border. With the world starting at x = 0, tiles of 32 and a border of
    // 1.25, tile 1 spans 30.75 to 65.25. In y each tile covers the full height of the world.
    tile.min = {world_.min.x + tx * tileSize - border, world_.min.y, world_.min.z + tz * tileSize - border};
    tile.max = {world_.min.x + (tx + 1) * tileSize + border, world_.max.y, world_.min.z + (tz + 1) * tileSize + border};
    TriangleSoup soup;
    for (const auto& terrain : input_.terrains) AddTerrain(terrain, tile, soup);
    AddMeshes(input_, tile, soup);
    AddObstacles(input_, tile, soup);
    if (soup.TriangleCount() == 0) return {};

    rcConfig cfg = cfg_;
    rcVcopy(cfg.bmin, &tile.min.x);
    rcVcopy(cfg.bmax, &tile.max.x);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx_, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
      return Fail(failed, "heightfield");
    // Must come before rasterising, which copies each triangle's area into the voxel spans.
    MarkSteepTrianglesUnwalkable(soup);
    int vertexCount = static_cast<int>(soup.vertices.size() / 3);
    if (!rcRasterizeTriangles(&ctx_, soup.vertices.data(), vertexCount, soup.indices.data(), soup.areas.data(),
                              soup.TriangleCount(), *solid, cfg.walkableClimb))
      return Fail(failed, "rasterise");
    // The first filter can make spans walkable and the other two only take that away, so it runs
    // first and its additions are tested for ledges and headroom too.
    rcFilterLowHangingWalkableObstacles(&ctx_, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx_, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
      return Fail(failed, "compact heightfield");
    // The later stages read only the compact field, so the larger one is freed early to lower peak
    // memory.
    solid.reset();
    if (!rcErodeWalkableArea(&ctx_, cfg.walkableRadius, *compact)) return Fail(failed, "erode");
    // Marked after erosion, so a volume's edge is not widened by the agent's radius. Recast leaves
    // cells that are already unwalkable alone, so a volume cannot turn them into ground; where
    // volumes overlap, the later one wins unless the cell was ruled out before.
    for (const auto& volume : input_.areas) {
      unsigned char area = volume.area == NavArea::NotWalkable ? RC_NULL_AREA : RecastArea(volume.area);
      rcMarkBoxArea(&ctx_, &volume.min.x, &volume.max.x, area, *compact);
    }
    // The watershed split in rcBuildRegions needs this distance field.
    if (!rcBuildDistanceField(&ctx_, *compact)) return Fail(failed, "distance field");
    if (!rcBuildRegions(&ctx_, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
      return Fail(failed, "regions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx_, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
      return Fail(failed, "contours");
    // Tiles with only obstacles or steep ground end here, as empty and not as failed.
    if (contours->nconts == 0) return {};
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx_, *contours, cfg.maxVertsPerPoly, *polys)) return Fail(failed, "polygons");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx_, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
      return Fail(failed, "detail mesh");
    if (polys->npolys == 0) return {};
    // Detour indexes a tile's vertices with 16 bits and would refuse such a tile; checking here
    // gives the log a clear reason.
    if (polys->nverts >= 0xffff) return Fail(failed, "too many vertices in one tile");
    return CreateTileData(*polys, *detail, tx, tz, failed);
  }

 private:
  // Returns an empty vector so that a stage can report and leave in one statement.
  std::vector<std::uint8_t> Fail(bool& failed, const char* stage) {
    failed = true;
    Log::Error(std::string("Navigation bake failed at stage: ") + stage);
    return {};
  }

  void MarkSteepTrianglesUnwalkable(TriangleSoup& soup) {
    // rcClearUnwalkableTriangles only touches triangles steeper than the slope limit.
    rcClearUnwalkableTriangles(&ctx_, cfg_.walkableSlopeAngle, soup.vertices.data(),
                               static_cast<int>(soup.vertices.size() / 3), soup.indices.data(), soup.TriangleCount(),
                               soup.areas.data());
  }

  std::vector<std::uint8_t> CreateTileData(rcPolyMesh& polys, rcPolyMeshDetail& detail, int tx, int tz, bool& failed) {
    for (int i = 0; i < polys.npolys; ++i) {
      // Undoes the shift of RecastArea and derives the filter flag: stored 4 becomes area 3 with
      // flag 1 << 3 = 8. Flags have 16 bits, so areas from 15 up share the last one.
      int area = polys.areas[i] == RC_NULL_AREA ? NavArea::NotWalkable : polys.areas[i] - 1;
      polys.areas[i] = static_cast<unsigned char>(area);
      polys.flags[i] = static_cast<unsigned short>(1u << std::min(area, NavArea::kCount - 1));
    }
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Detour takes these in world units, unlike the cell counts in cfg_.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentMaxClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // These bounds come from the polygon mesh, where Recast has already cut the border off, so
    // they match the tile's place in the grid.
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = cfg_.cs;
    params.ch = cfg_.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail(failed, "detour tile");
    // Detour allocated the buffer, so it is copied out and returned to Detour's own allocator.
    std::vector<std::uint8_t> bytes(data, data + size);
    dtFree(data);
    maxPolys_ = std::max(maxPolys_, polys.npolys);
    return bytes;
  }

 public:
  int MaxPolys() const { return maxPolys_; }

 private:
  const NavMeshBuildInput& input_;
  Bounds world_;
  rcConfig cfg_{};
  NavMeshBuildSettings settings_;
  rcContext ctx_{false};
  int maxPolys_ = 0;
};

// Gives the smallest power of two not below v: 5 becomes 8, 8 stays 8, and anything up to 1 gives
// 1.
int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

}  // namespace

std::optional<NavMeshBlob> NavMeshBuilder::Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
  Bounds world = InputBounds(input);
  // A scene with obstacles alone stops here, and so does one whose terrains are all invalid and
  // whose meshes have no vertices.
  if (input.Empty() || !world.Valid()) {
    Log::Warning("Navigation bake skipped: the scene has no walkable ground");
    return std::nullopt;
  }
  if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || settings.tileSizeCells < 8) {
    Log::Error("Navigation bake failed: cell size, cell height and tile size must be positive");
    return std::nullopt;
  }
  // Room below the lowest ground and above the highest, so that an agent's full height fits within
  // the voxel grid. It must precede the baker, which copies these bounds.
  world.min.y -= 1;
  world.max.y += settings.agentHeight + 1;
  TileBaker baker(input, settings, world);
  float tileSize = baker.TileWorldSize();
  // Rounded up to cover the far edge: 100 units at tile size 32 is 3.125, so 4 tiles.
  int tilesX = std::max(1, static_cast<int>(std::ceil((world.max.x - world.min.x) / tileSize)));
  int tilesZ = std::max(1, static_cast<int>(std::ceil((world.max.z - world.min.z) / tileSize)));

  NavMeshBlob blob;
  blob.inputHash = NavMeshInputHash(input, settings);
  blob.origin[0] = world.min.x, blob.origin[1] = world.min.y, blob.origin[2] = world.min.z;
  blob.tileWidth = blob.tileHeight = tileSize;
  for (int tz = 0; tz < tilesZ; ++tz)
    for (int tx = 0; tx < tilesX; ++tx) {
      bool failed = false;
      auto data = baker.Bake(tx, tz, failed);
      // One failed tile discards the bake, so no mesh with a missing piece is returned.
      if (failed) return std::nullopt;
      if (!data.empty()) blob.tiles.push_back({tx, tz, std::move(data)});
    }
  // Detour packs tile and polygon indices into bit fields of a reference, so capacities are powers
  // of two: 5 tiles give 8. The minimum of 1 also keeps a blob without tiles acceptable to
  // NavMeshBlob::Parse.
  blob.maxTiles = NextPowerOfTwo(std::max<int>(1, static_cast<int>(blob.tiles.size())));
  blob.maxPolysPerTile = NextPowerOfTwo(std::max(1, baker.MaxPolys()));
  return blob;
}

}  // namespace engine
