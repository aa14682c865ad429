#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace sortie {

// An asset is missing or malformed. The message names the file and line, or the clip's path.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AssetFile {
  std::string path;
  std::string text;
};

AssetFile read_asset(const std::string& path);

// Every file with this extension below `folder`, sorted by path. Finding none is an error.
std::vector<AssetFile> read_assets(const std::string& folder, const std::string& extension);

// Throws unless every file that `files.txt` in this folder lists is there.
void require_listed_assets(const std::string& folder);

}  // namespace sortie
