/*
 * Decodes a save file into records and prints them as indented JSON, or reports on the error
 * stream why it could not.
 */
#include "game/launch/SaveDump.h"

#include <ostream>

#include "data/SaveData.h"
#include "data/SaveFormat.h"
#include "data/SaveJson.h"
#include "engine/platform/Files.h"

namespace Quorvane::Launch {

int PrintSaveFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  const auto bytes = engine::Files::ReadAll(file);
  if (!bytes) {
    err << file.string() << ": cannot read the file\n";
    return 1;
  }
  try {
    const auto records = Data::SaveFormat::Read(*bytes, &Data::SaveData::MakeRecord);
    // Text that is not valid UTF-8 gets replacement characters; a strict dump would throw an
    // exception the handler below does not catch.
    out << Data::SaveJson::ToJson(records).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return 0;
  } catch (const Data::Nrbf::SerializationError& e) {
    err << file.string() << ": " << e.what() << '\n';
    return 1;
  }
}

}  // namespace Quorvane::Launch
