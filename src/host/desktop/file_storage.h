#pragma once

#include <filesystem>

#include "platform/services.h"

namespace sortie {

// Keeps each text as `<name>.toml` in one folder. A write goes to a temporary file that is synced
// and then renamed, so a kill or a power cut at any moment leaves the old text or the new.
class FileStorage : public Storage {
 public:
  explicit FileStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::optional<std::string> read(const std::string& name) override;
  void write(const std::string& name, const std::string& text) override;
  void erase(const std::string& name) override;
  std::string keep_aside(const std::string& name) override;

 private:
  std::string file_of(const std::string& name) const { return folder_ / (name + ".toml"); }

  std::filesystem::path folder_;
};

}  // namespace sortie
