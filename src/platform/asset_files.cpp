/*
 * Reads asset files whole into memory and checks that what the program needs is there, throwing
 * AssetError at the first thing missing.
 */
#include "platform/asset_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sortie {

AssetFile read_asset(const std::string& path) {
  const std::ifstream file(path, std::ios::binary);
  if (!file) throw AssetError(path + ": missing or unreadable");
  std::ostringstream text;
  text << file.rdbuf();
  return {path, text.str()};
}

std::vector<AssetFile> read_assets(const std::string& folder, const std::string& extension) {
  std::vector<AssetFile> files;
  // With an error code passed in, a folder that can't be opened gives an empty loop instead of a
  // filesystem exception, and the check for no files then reports it.
  std::error_code no_folder;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, no_folder)) {
    if (entry.path().extension() == extension) files.push_back(read_asset(entry.path().string()));
  }
  if (files.empty()) throw AssetError(folder + ": missing, or holds no " + extension + " file");
  // Directory iteration has no specified order.
  std::sort(files.begin(), files.end(),
            [](const AssetFile& a, const AssetFile& b) { return a.path < b.path; });
  return files;
}

void require_listed_assets(const std::string& folder) {
  std::istringstream list(read_asset(folder + "/files.txt").text);
  for (std::string name; std::getline(list, name);) {
    const std::filesystem::path file = std::filesystem::path(folder) / name;
    if (!std::filesystem::exists(file)) throw AssetError(file.string() + ": missing");
  }
}

}  // namespace sortie
