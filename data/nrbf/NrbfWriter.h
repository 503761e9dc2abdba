#pragma once
#include <string>

#include "data/nrbf/NrbfGraph.h"

namespace Quorvane::Data::Nrbf {

// Writes a graph as .NET's BinaryFormatter lays it out, so the runtime that wrote the original saves reads
// ours unchanged: the root gets id 1; referenced classes and arrays follow breadth-first, each once, with
// ids in the order they are first referenced; strings and value types are written inline where first met
// (strings with equal text are written once and referenced after); libraries are declared just before the
// first record that names them and share the id counter; a class met again is a ClassWithId.
class Writer {
 public:
  // Throws std::invalid_argument when the graph has no root or holds a value that its type cannot carry.
  static std::string Write(const Graph& graph);
};

}  // namespace Quorvane::Data::Nrbf
