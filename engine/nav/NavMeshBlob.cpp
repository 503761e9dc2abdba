/*
 * Writes a baked mesh to bytes and reads it back. Serialize puts down a fixed header, then each
 * tile as x, y, size and data, and last a checksum over all before it. Parse checks that sum
 * first, then reads the fields in the same order, giving nullopt at the first mismatch. A change
 * to the order or type of a field must be made in both and needs a new kVersion.
 */
#include "engine/nav/NavMeshBlob.h"

#include <cstring>

namespace engine {
namespace {

constexpr std::uint32_t kMagic = 0x5641'4e51;  // "QNAV" little-endian
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kMaxTiles = 1u << 16;
constexpr std::uint32_t kMaxTileBytes = 64u << 20;

// Detour trusts the inside of a tile, so a damaged file must be caught before it gets there.
std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
  // Each byte is xored in before the multiply, so the order of bytes matters as well as their
  // values. Overflow wraps, as defined for unsigned types.
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// Copies the value's bytes as they lie in memory, so the format follows the machine's byte order
// and type sizes.
template <class T>
void Put(std::vector<std::uint8_t>& out, const T& value) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
  out.insert(out.end(), p, p + sizeof(T));
}

struct Reader {
  std::span<const std::uint8_t> bytes;
  size_t at = 0;
  template <class T>
  bool Get(T& value) {
    // at never passes the end, since it moves only after a length check, so this subtraction
    // cannot wrap.
    if (bytes.size() - at < sizeof(T)) return false;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
  }
};

}  // namespace

std::vector<std::uint8_t> NavMeshBlob::Serialize() const {
  std::vector<std::uint8_t> out;
  Put(out, kMagic);
  Put(out, kVersion);
  Put(out, inputHash);
  for (float f : origin) Put(out, f);
  Put(out, tileWidth);
  Put(out, tileHeight);
  Put(out, maxTiles);
  Put(out, maxPolysPerTile);
  Put(out, static_cast<std::uint32_t>(tiles.size()));
  for (const Tile& tile : tiles) {
    Put(out, tile.x);
    Put(out, tile.y);
    Put(out, static_cast<std::uint32_t>(tile.data.size()));
    out.insert(out.end(), tile.data.begin(), tile.data.end());
  }
  Put(out, Checksum(out));
  return out;
}

std::optional<NavMeshBlob> NavMeshBlob::Parse(std::span<const std::uint8_t> bytes) {
  std::uint64_t stored = 0;
  if (bytes.size() < sizeof(stored)) return std::nullopt;
  std::memcpy(&stored, bytes.data() + bytes.size() - sizeof(stored), sizeof(stored));
  bytes = bytes.first(bytes.size() - sizeof(stored));
  if (Checksum(bytes) != stored) return std::nullopt;
  Reader r{bytes};
  std::uint32_t magic = 0, version = 0, count = 0;
  NavMeshBlob blob;
  if (!r.Get(magic) || magic != kMagic || !r.Get(version) || version != kVersion) return std::nullopt;
  if (!r.Get(blob.inputHash)) return std::nullopt;
  for (float& f : blob.origin)
    if (!r.Get(f)) return std::nullopt;
  if (!r.Get(blob.tileWidth) || !r.Get(blob.tileHeight) || !r.Get(blob.maxTiles) || !r.Get(blob.maxPolysPerTile) ||
      !r.Get(count))
    return std::nullopt;
  // Written as !(x > 0) so that NaN is rejected along with zero and negative sizes.
  if (count > kMaxTiles || blob.maxTiles <= 0 || blob.maxPolysPerTile <= 0 || !(blob.tileWidth > 0) ||
      !(blob.tileHeight > 0))
    return std::nullopt;
  for (std::uint32_t i = 0; i < count; ++i) {
    Tile tile;
    std::uint32_t size = 0;
    if (!r.Get(tile.x) || !r.Get(tile.y) || !r.Get(size)) return std::nullopt;
    // Checked before the copy, against the bytes left. Comparing with a difference avoids a sum
    // that could overflow.
    if (size > kMaxTileBytes || size > bytes.size() - r.at) return std::nullopt;
    tile.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(r.at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(r.at + size));
    r.at += size;
    blob.tiles.push_back(std::move(tile));
  }
  // Bytes left over after the last tile also make the blob invalid.
  if (r.at != bytes.size()) return std::nullopt;
  return blob;
}

}  // namespace engine
