#pragma once

#include <filesystem>

#include "platform/services.h"

namespace sortie {

// Keeps each text as `<name>.toml` in one folder. A write goes to a temporary file that is synced
// and then renamed, so a kill or a power cut at any moment leaves the old text or the new. A text
// that is a symbolic link is written through it, beside the file that it points to.
//
// The first storage to use a folder holds a lock on it until it is destroyed. Any other, in this
// process or another, may read there but throws StorageUnavailable at every change, so that two
// games on one folder can't overwrite each other's progress. Without a folder (an empty path) it
// stores nothing.
class FileStorage : public Storage {
 public:
  explicit FileStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~FileStorage() override;
  FileStorage(const FileStorage&) = delete;
  FileStorage& operator=(const FileStorage&) = delete;

  std::optional<std::string> read(const std::string& name) override;
  void write(const std::string& name, const std::string& text) override;
  void erase(const std::string& name) override;
  std::string keep_aside(const std::string& name) override;

 private:
  std::string file_of(const std::string& name) const { return folder_ / (name + ".toml"); }
  void claim_folder();
  void require_claim();
  void remove_stray_temporaries(const std::filesystem::path& file) const;

  std::filesystem::path folder_;
  bool claimed_ = false;
  int lock_ = -1;  // The folder, open for its lock.
  bool locked_ = false;
  bool held_elsewhere_ = false;
};

}  // namespace sortie
