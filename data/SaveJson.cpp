/*
 * Turns saved records into JSON and back by passing each record's own Fields method one of two
 * visitors: one copies the members into a JSON object, the other looks each name up and assigns
 * the member. Nested objects and sequences recurse through the same functions, so one field list
 * serves both directions. Keys come out in the order of the Fields calls because the JSON type
 * keeps insertion order. Reading throws std::invalid_argument with the full path of a missing or
 * mistyped key.
 */
#include "data/SaveJson.h"

#include <ostream>
#include <stdexcept>

#include "data/SaveData.h"

namespace Quorvane::Data {
namespace {

using Json = nlohmann::ordered_json;

// Declared ahead of its body because the visitor below and this function call each other.
nlohmann::ordered_json ObjectToJson(SavedObject& object, bool withClass);

class JsonWriteFields final : public SaveFields {
 public:
  explicit JsonWriteFields(Json& out) : out_(out) {}
  void Int32(std::string_view name, int32_t& value) override { out_[std::string(name)] = value; }
  void Bool(std::string_view name, bool& value) override { out_[std::string(name)] = value; }
  void String(std::string_view name, std::string& value) override { out_[std::string(name)] = value; }
  void Enum(std::string_view name, std::string_view, int32_t& value) override { out_[std::string(name)] = value; }
  // The null keeps the event's place in the key order; the reading visitor skips events, so
  // nothing depends on it.
  void Event(std::string_view name, std::string_view) override { out_[std::string(name)] = nullptr; }
  void Int32Array(std::string_view name, std::vector<int32_t>& values) override { out_[std::string(name)] = values; }
  void BoolArray(std::string_view name, std::vector<bool>& values) override {
    // Starting from an explicit array makes an empty vector come out as [] and not as null, which
    // the reader would refuse.
    Json a = Json::array();
    for (bool v : values) a.push_back(v);
    out_[std::string(name)] = a;
  }
  // Nested objects get no "class" key, since on reading the member being filled already fixes
  // their type.
  void Object(std::string_view name, SavedObject& object) override {
    out_[std::string(name)] = ObjectToJson(object, false);
  }
  void ObjectArray(std::string_view name, SavedSequence& array) override { Sequence(name, array); }
  void ObjectList(std::string_view name, SavedSequence& list) override { Sequence(name, list); }

 private:
  void Sequence(std::string_view name, SavedSequence& s) {
    Json a = Json::array();
    for (size_t i = 0; i < s.Size(); ++i) a.push_back(ObjectToJson(s.At(i), false));
    out_[std::string(name)] = a;
  }
  Json& out_;
};

Json ObjectToJson(SavedObject& object, bool withClass) {
  Json out = Json::object();
  // Set before the fields run so that it is the first key of the record.
  if (withClass) out["class"] = std::string(object.ClassName());
  JsonWriteFields fields(out);
  object.Fields(fields);
  return out;
}

void ObjectFromJson(const Json& in, SavedObject& object, const std::string& at);

class JsonReadFields final : public SaveFields {
 public:
  JsonReadFields(const Json& in, std::string at) : in_(in), at_(std::move(at)) {}
  void Int32(std::string_view name, int32_t& value) override {
    // The check accepts whole numbers only: 12 passes, while 12.0 is stored as a float and is
    // refused.
    value = Get(name, &Json::is_number_integer).get<int32_t>();
  }
  void Bool(std::string_view name, bool& value) override { value = Get(name, &Json::is_boolean).get<bool>(); }
  void String(std::string_view name, std::string& value) override {
    value = Get(name, &Json::is_string).get<std::string>();
  }
  void Enum(std::string_view name, std::string_view, int32_t& value) override { Int32(name, value); }
  // Looks nothing up, so an event's key may be absent or hold any value.
  void Event(std::string_view, std::string_view) override {}
  void Int32Array(std::string_view name, std::vector<int32_t>& values) override {
    // The vector may already hold values, and the loop appends, so it is emptied first.
    values.clear();
    for (const auto& v : Get(name, &Json::is_array)) {
      if (!v.is_number_integer()) Fail(name, "must hold integers");
      values.push_back(v.get<int32_t>());
    }
  }
  void BoolArray(std::string_view name, std::vector<bool>& values) override {
    values.clear();
    for (const auto& v : Get(name, &Json::is_array)) {
      if (!v.is_boolean()) Fail(name, "must hold booleans");
      values.push_back(v.get<bool>());
    }
  }
  void Object(std::string_view name, SavedObject& object) override {
    ObjectFromJson(Get(name, &Json::is_object), object, Key(name));
  }
  void ObjectArray(std::string_view name, SavedSequence& array) override { Sequence(name, array); }
  void ObjectList(std::string_view name, SavedSequence& list) override { Sequence(name, list); }

 private:
  std::string Key(std::string_view name) const { return at_ + "." + std::string(name); }
  [[noreturn]] void Fail(std::string_view name, const std::string& what) const {
    throw std::invalid_argument("key '" + Key(name) + "' " + what);
  }
  // Looks up a key and applies the given type test before handing the value out, so callers can
  // convert it directly. For the first record, {"gold": "x"} fails with "key 'records[0].gold' has
  // the wrong type". The result refers into in_ and lives only as long as that JSON.
  const Json& Get(std::string_view name, bool (Json::*check)() const noexcept) const {
    auto it = in_.find(std::string(name));
    if (it == in_.end()) Fail(name, "is missing");
    if (!((*it).*check)()) Fail(name, "has the wrong type");
    return *it;
  }
  void Sequence(std::string_view name, SavedSequence& s) {
    const Json& a = Get(name, &Json::is_array);
    // Sized up front because the loop fills elements in place through At(i).
    s.Reset(a.size());
    for (size_t i = 0; i < a.size(); ++i) {
      if (!a[i].is_object()) Fail(name, "must hold objects");
      // The index extends the path, giving messages such as "records[4].achieveSavings[2].value".
      ObjectFromJson(a[i], s.At(i), Key(name) + "[" + std::to_string(i) + "]");
    }
  }
  const Json& in_;
  std::string at_;
};

void ObjectFromJson(const Json& in, SavedObject& object, const std::string& at) {
  // Only names the object asks for are looked up, so extra keys, "class" among them, are ignored.
  JsonReadFields fields(in, at);
  object.Fields(fields);
}

}  // namespace

nlohmann::ordered_json SaveJson::ToJson(const std::vector<std::unique_ptr<ISavable>>& records) {
  Json list = Json::array();
  // Every pointer in the list must be non-null, as it is dereferenced untested.
  for (const auto& r : records) list.push_back(ObjectToJson(*r, true));
  Json out = Json::object();
  out["records"] = list;
  return out;
}

std::vector<std::unique_ptr<ISavable>> SaveJson::FromJson(const nlohmann::ordered_json& json,
                                                          const SaveFormat::RecordFactory& make) {
  // The order of the tests matters: operator[] on a const JSON object requires the key to exist,
  // so contains must come first.
  if (!json.is_object() || !json.contains("records") || !json["records"].is_array())
    throw std::invalid_argument("key 'records' is missing or not an array");
  std::vector<std::unique_ptr<ISavable>> records;
  const auto& list = json["records"];
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = "records[" + std::to_string(i) + "]";
    if (!list[i].is_object() || !list[i].contains("class") || !list[i]["class"].is_string())
      throw std::invalid_argument("key '" + at + ".class' is missing");
    auto record = make(list[i]["class"].get<std::string>());
    // One unknown class ends the whole conversion; the records built so far are freed with the
    // local vector.
    if (!record) throw std::invalid_argument("key '" + at + ".class' names no saved record");
    ObjectFromJson(list[i], *record, at);
    records.push_back(std::move(record));
  }
  return records;
}

int SaveJson::Print(const std::string& path, std::ostream& out, std::ostream& err) {
  std::string why;
  const auto records = SaveData::ReadFile(path, why);
  if (!records) {
    err << path << ": " << why << '\n';
    return 1;
  }
  // Strings from a save may not be valid UTF-8, on which dump would throw by default; the replace
  // handler prints a substitute character instead.
  out << ToJson(*records).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  return 0;
}

}  // namespace Quorvane::Data
