#pragma once

#include <filesystem>
#include <string>

namespace sortie {

// The folder of the save record: the one that the player named, or else the game's own in the
// user's data folder. Empty when the environment names no data folder.
std::filesystem::path find_save_folder(const std::string& named);

}  // namespace sortie
