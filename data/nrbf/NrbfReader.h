#pragma once
#include <string_view>

#include "data/nrbf/NrbfGraph.h"

namespace Quorvane::Data::Nrbf {

// Reads any legal encoding of a graph: records in any order, forward and backward references, class
// records with or without member types, null runs, libraries declared inline. The bytes are treated as
// hostile: every length, count, id and nesting depth is checked against what remains, nothing is built
// but the generic graph, and every violation is a SerializationError saying what and where.
class Reader {
 public:
  // Nesting of inline records (value types inside value types) deeper than this is refused.
  static constexpr int kMaxDepth = 64;
  // Array elements of one stream, summed over all arrays, beyond which the stream is refused; a null run
  // lets a few bytes claim a huge array, so the bytes alone do not bound the memory.
  static constexpr int64_t kMaxArrayElements = 1 << 20;

  static Graph Read(std::string_view bytes);
};

}  // namespace Quorvane::Data::Nrbf
