#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset_files.h"
#include "platform/clip_definition.h"
#include "platform/pictures.h"

namespace sortie {

// Every clip definition and picture box. It never changes once loaded, so any number of games can
// share one. Loading checks everything and throws AssetError at the first fault.
class ClipLibrary {
 public:
  // The pictures' cells come from the bake, where it is at hand; the game ticks without them.
  ClipLibrary(const std::vector<AssetFile>& clip_files, const std::vector<AssetFile>& sheets,
              const std::optional<AssetFile>& art_cells = std::nullopt);
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  // Reads `clips/` and `pictures/` below the folder, and `atlas/cells.txt` once it is baked.
  explicit ClipLibrary(const std::string& asset_folder);

  // The clip that code can create under this name, or null.
  const ClipDefinition* find(std::string_view name) const;
  std::vector<std::string> names() const;

  const std::vector<PictureInfo>& pictures() const { return pictures_; }

 private:
  std::vector<PictureInfo> pictures_;
  std::deque<ClipDefinition> definitions_;  // Those made from templates too.
  std::map<std::string, const ClipDefinition*, std::less<>> by_name_;
};

}  // namespace sortie
