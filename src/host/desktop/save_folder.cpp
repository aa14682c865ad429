#include "host/desktop/save_folder.h"

#include <cstdlib>

namespace sortie {
namespace {

// By the rules for the user's base folders, an empty or relative value counts as none: the record
// must not land at the root, or move with the folder that the game was started from.
std::filesystem::path absolute_from(const char* variable) {
  const char* value = std::getenv(variable);
  std::filesystem::path path = value ? value : "";
  return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

std::filesystem::path find_save_folder(const std::string& named) {
  if (!named.empty()) return named;
  if (const auto data = absolute_from("XDG_DATA_HOME"); !data.empty()) return data / "iron-sortie";
  if (const auto home = absolute_from("HOME"); !home.empty()) {
    return home / ".local/share/iron-sortie";
  }
  return {};
}

}  // namespace sortie
