// The save inspector.
//   quorvane_save_dump FILE             prints the save file as JSON: every record, every field
//   quorvane_save_dump --write JSON FILE  writes a save file from that JSON (same shape as the output)
// An unreadable save says why on standard error and exits with 1; bad usage exits with 2.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "data/SaveData.h"
#include "data/SaveFormat.h"
#include "data/SaveJson.h"
#include "engine/platform/Files.h"
#include "game/launch/SaveDump.h"

namespace {

using namespace Quorvane::Data;

int Usage() {
  std::cerr << "usage: quorvane_save_dump FILE\n       quorvane_save_dump --write JSON FILE\n";
  return 2;
}

int Dump(const std::string& file) { return Quorvane::Launch::PrintSaveFile(file, std::cout, std::cerr); }

int Write(const std::string& jsonFile, const std::string& file) {
  std::ifstream in(jsonFile);
  if (!in) {
    std::cerr << jsonFile << ": cannot read the file\n";
    return 1;
  }
  try {
    const auto json = nlohmann::ordered_json::parse(in);
    const auto records = SaveJson::FromJson(json, &SaveData::MakeRecord);
    return engine::Files::WriteAtomically(file, SaveFormat::Write(records)) ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << jsonFile << ": " << e.what() << '\n';
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]).rfind("--", 0) != 0) return Dump(argv[1]);
  if (argc == 4 && std::string(argv[1]) == "--write") return Write(argv[2], argv[3]);
  return Usage();
}
