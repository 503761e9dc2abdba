// The save inspector.
//   quorvane_save_dump FILE             prints the save file as JSON: every record, every field (also a
//                                       backup, kestrow.dat.N, or a set-aside kestrow.dat.damaged-*)
//   quorvane_save_dump --write JSON FILE  writes a save file from that JSON (same shape as the output)
// An unreadable save says why on standard error and exits with 1; bad usage exits with 2.
#include <iostream>
#include <string>

#include "data/SaveData.h"
#include "data/SaveFormat.h"
#include "data/SaveJson.h"
#include "engine/platform/Files.h"

namespace {

using namespace Quorvane::Data;

int Usage() {
  std::cerr << "usage: quorvane_save_dump FILE\n       quorvane_save_dump --write JSON FILE\n";
  return 2;
}

int Write(const std::string& jsonFile, const std::string& file) {
  std::string why;
  const auto text = engine::Files::ReadAll(jsonFile, engine::Files::kDefaultReadLimit, &why);
  if (!text) {
    std::cerr << jsonFile << ": " << why << "\n";
    return 1;
  }
  try {
    const auto json = nlohmann::ordered_json::parse(*text);
    const auto records = SaveJson::FromJson(json, &SaveData::MakeRecord);
    return engine::Files::WriteAtomically(file, SaveFormat::Write(records)) ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << jsonFile << ": " << e.what() << '\n';
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]).rfind("--", 0) != 0) return SaveJson::Print(argv[1], std::cout, std::cerr);
  if (argc == 4 && std::string(argv[1]) == "--write") return Write(argv[2], argv[3]);
  return Usage();
}
