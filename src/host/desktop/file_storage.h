#pragma once

#include <unistd.h>

#include <filesystem>
#include <utility>

#include "platform/services.h"

namespace sortie {

// Keeps each text as `<name>.toml` in one folder. A write goes to a temporary file that is synced
// and then renamed, so a kill or a power cut at any moment leaves the old text or the new. A text
// that is a symbolic link is written through it, beside the file that it points to.
//
// A storage claims its record's folder when it is made: it creates the folder, locks the one that
// the record really lives in (where the record is a link, the folder of the file at the end of the
// chain), and clears the temporary files that killed writes left there. It holds the lock until it
// is destroyed. Any other storage on that folder, in this process or another and through whatever
// links, may read there but throws StorageUnavailable at every change, so that two games can't
// overwrite each other's progress. So does a storage whose folder has been removed or replaced
// since, as the record's path then leads to a folder that another game may hold. Without a folder
// (an empty path) it stores nothing.
class FileStorage : public Storage {
 public:
  FileStorage(std::filesystem::path folder, std::string record);
  FileStorage(const FileStorage&) = delete;
  FileStorage& operator=(const FileStorage&) = delete;

  std::optional<std::string> read(const std::string& name) override;
  void write(const std::string& name, const std::string& text) override;
  void erase(const std::string& name) override;
  std::string keep_aside(const std::string& name) override;

 private:
  // An open file, closed with its owner.
  class Descriptor {
   public:
    explicit Descriptor(int number = -1) : number_(number) {}
    ~Descriptor() {
      if (number_ >= 0) close(number_);
    }
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor& operator=(Descriptor other) noexcept {
      std::swap(number_, other.number_);
      return *this;
    }

    int number() const { return number_; }
    bool is_open() const { return number_ >= 0; }

   private:
    int number_;
  };

  // How the start found the record's folder.
  enum class Claim {
    held,            // Locked by this storage, for the run.
    held_elsewhere,  // Locked by another game.
    unguarded,       // It can't be opened or locked: writes there fail or guard against no one.
  };

  std::string file_of(const std::string& name) const { return folder_ / (name + ".toml"); }
  std::filesystem::path record_file() const;  // Where the record really is, through its links.
  void claim_folder();
  void require_claim() const;
  bool still_holds_folder() const;
  std::filesystem::path shown_folder() const;
  void remove_stray_temporaries(const std::filesystem::path& record) const;

  std::filesystem::path folder_;
  std::string record_;
  Descriptor lock_;  // The folder that the record lives in, open for its lock.
  Claim claim_ = Claim::unguarded;
};

}  // namespace sortie
