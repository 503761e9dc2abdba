/*
 * Reads JSON content files and hands out typed values, failing with the file and key at fault.
 * Load parses the whole file into one shared document; a ContentNode is a pointer into that tree
 * plus the path that led there. Child and Array make further nodes on the same document, and the
 * typed readers fetch through Get, so a missing key is reported the same way everywhere.
 */
#include "data/ContentFile.h"

#include <limits>

#include "engine/platform/Files.h"

namespace Quorvane::Data {

std::string ReadContentText(const std::filesystem::path& file) {
  std::string why;
  auto text = engine::Files::ReadAll(file, engine::Files::kDefaultReadLimit, &why);
  if (!text) throw ContentError(file.string() + ": content file is missing or unreadable: " + why);
  return std::move(*text);
}

ContentNode ContentNode::Load(const std::filesystem::path& file) {
  const std::string text = ReadContentText(file);
  auto doc = std::make_shared<Document>();
  doc->file = file.string();
  try {
    doc->root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(doc->file + ": malformed JSON at byte " + std::to_string(e.byte));
  } catch (const nlohmann::json::exception& e) {  // e.g. a number too large for a double
    throw ContentError(doc->file + ": malformed JSON: " + e.what());
  }
  if (!doc->root.is_object()) throw ContentError(doc->file + ": the top level must be an object");
  // Taken before the document pointer is moved into the node, since argument evaluation order is
  // not fixed. The document itself stays put on the heap, so the address remains good.
  const nlohmann::json* root = &doc->root;
  return ContentNode(std::move(doc), root, "");
}

// Under "skins[2]" the key "price" becomes "skins[2].price"; at the top level the key stands
// alone.
std::string ContentNode::KeyPath(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void ContentNode::Fail(std::string_view key, std::string_view what) const {
  throw ContentError(doc_->file + ": key '" + KeyPath(key) + "' " + std::string(what));
}

bool ContentNode::Has(std::string_view key) const { return node_->contains(key); }

// The reference points into the shared document and lasts as long as some node holds it.
const nlohmann::json& ContentNode::Get(std::string_view key) const {
  auto it = node_->find(key);
  if (it == node_->end()) Fail(key, "is missing");
  return *it;
}

int32_t ContentNode::Int(std::string_view key) const {
  const auto& v = Get(key);
  // The type test comes first, so 3.0 and "3" are refused before any conversion. Reading 64 bits
  // lets 2147483648 be seen as out of range instead of being narrowed.
  if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
      v.get<int64_t>() > std::numeric_limits<int32_t>::max())
    Fail(key, "must be a 32-bit integer");
  return static_cast<int32_t>(v.get<int64_t>());
}

// Whole numbers are accepted too: 2 reads as 2.0f.
float ContentNode::Float(std::string_view key) const {
  const auto& v = Get(key);
  if (!v.is_number()) Fail(key, "must be a number");
  return v.get<float>();
}

bool ContentNode::Bool(std::string_view key) const {
  const auto& v = Get(key);
  if (!v.is_boolean()) Fail(key, "must be true or false");
  return v.get<bool>();
}

std::string ContentNode::String(std::string_view key) const {
  const auto& v = Get(key);
  if (!v.is_string()) Fail(key, "must be a string");
  return v.get<std::string>();
}

// Only an absent key gives the empty string; a key holding null or a number counts as present and
// makes String throw.
std::string ContentNode::OptionalString(std::string_view key) const { return Has(key) ? String(key) : std::string(); }

std::vector<int32_t> ContentNode::IntArray(std::string_view key) const {
  std::vector<int32_t> values;
  const auto& v = Get(key);
  if (!v.is_array()) Fail(key, "must be an array");
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number_integer()) Fail(std::string(key) + "[" + std::to_string(i) + "]", "must be an integer");
    values.push_back(v[i].get<int32_t>());
  }
  return values;
}

// The child shares ownership of the document, so it may outlive the node it came from.
ContentNode ContentNode::Child(std::string_view key) const {
  const auto& v = Get(key);
  if (!v.is_object()) Fail(key, "must be an object");
  return ContentNode(doc_, &v, KeyPath(key));
}

// An empty array gives an empty list, not an error; callers that need an item check for it
// themselves.
std::vector<ContentNode> ContentNode::Array(std::string_view key) const {
  const auto& v = Get(key);
  if (!v.is_array()) Fail(key, "must be an array");
  std::vector<ContentNode> items;
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string at = KeyPath(key) + "[" + std::to_string(i) + "]";
    // Thrown directly because the path is already complete; Fail would put this node's path in
    // front again.
    if (!v[i].is_object()) throw ContentError(doc_->file + ": key '" + at + "' must be an object");
    items.push_back(ContentNode(doc_, &v[i], at));
  }
  return items;
}

}  // namespace Quorvane::Data
