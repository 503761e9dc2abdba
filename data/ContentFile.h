#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quorvane::Data {

// A content file that cannot be used: missing, not JSON, or a key missing or of the wrong kind. The
// message names the file and the key, so start-up can stop with it.
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

// The text of a shipped content file (a regular file of at most a few megabytes), or a ContentError
// naming the file and why it cannot be read.
std::string ReadContentText(const std::filesystem::path& file);

// A position inside a parsed content file; every read names its file and key path in its error.
class ContentNode {
 public:
  // Reads and parses the file; throws ContentError when it is missing or malformed.
  static ContentNode Load(const std::filesystem::path& file);

  int32_t Int(std::string_view key) const;
  float Float(std::string_view key) const;
  bool Bool(std::string_view key) const;
  std::string String(std::string_view key) const;
  // An optional string: empty when the key is absent (art references that may name nothing).
  std::string OptionalString(std::string_view key) const;
  std::vector<int32_t> IntArray(std::string_view key) const;
  ContentNode Child(std::string_view key) const;
  std::vector<ContentNode> Array(std::string_view key) const;
  bool Has(std::string_view key) const;

  const std::string& File() const { return doc_->file; }
  const std::string& Path() const { return path_; }

 private:
  struct Document {
    std::string file;
    nlohmann::json root;
  };
  ContentNode(std::shared_ptr<const Document> doc, const nlohmann::json* node, std::string path)
      : doc_(std::move(doc)), node_(node), path_(std::move(path)) {}

  const nlohmann::json& Get(std::string_view key) const;
  std::string KeyPath(std::string_view key) const;
  [[noreturn]] void Fail(std::string_view key, std::string_view what) const;

  std::shared_ptr<const Document> doc_;
  const nlohmann::json* node_;
  std::string path_;
};

}  // namespace Quorvane::Data
