#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <ctime>

#include <filesystem>
#include <utility>

#include "platform/services.h"

namespace sortie {

// Keeps each text as `<name>.toml` in one folder. A write goes to a temporary file that is synced
// and then renamed, so a kill or a power cut at any moment leaves the old text or the new. The
// temporary is always a new file of the game's own: whatever already stands at its name stays, and
// another name is taken. A text that is a symbolic link is written through it, beside the file that
// it points to.
//
// A storage claims its record's folder when it is made: it creates the folder, for the player
// alone, opens the one that the record really lives in (where the record is a link, the folder of
// the file at the end of the chain), locks it through a lock file in it, and clears the temporary
// files that killed writes left there. It holds the lock until it is destroyed, and makes every
// change through the folder that it opened, so that no link or path changed meanwhile can lead a
// change elsewhere. Any other storage on that folder, in this process or another and through
// whatever links, may read there but throws StorageUnavailable at every change, so that two games
// can't overwrite each other's progress. So does a storage whose folder has been removed or
// replaced since, or whose record now leads to another folder, as that may be held by another game
// by then, and one whose lock file was removed and is now held by another game. Where the folder
// isn't there at the start, or no lock file can be made in it, the storage changes nothing until it
// can claim it, and then only if the record is still as it was read: one that appeared or changed
// since belongs to a game that this one knows nothing of. It follows no link on the record's way
// that a user other than the player or root made, neither to read nor to change what is behind
// it. Without a folder (an empty path) it stores nothing.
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

  // How the record's folder is held.
  enum class Claim {
    none,  // Not yet: it wasn't there, or no lock file could be made. Each change tries again.
    held,  // Locked by this storage, for the rest of the run.
    held_elsewhere,         // Locked by another game.
    unlockable,             // There, but its lock file can't be opened or locked.
    left_by_another,        // Its lock file is another user's, and the player can't open it.
    overtaken,              // Claimed late, over a record that this storage never read.
    relocked_over_another,  // Its lock file was removed, and the record changed before the next.
    planted,                // Reached through a link that another user made.
  };

  // A record file as it was seen: whether it was there, and which file it was.
  struct Sighting {
    bool present = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const Sighting& other) const;
  };

  // Where a change is made: a held folder, the path that it is shown by, and the file's name in it.
  struct Place {
    int folder;
    std::filesystem::path shown;
    std::string file;
    std::string path() const { return shown / file; }
  };

  std::string file_of(const std::string& name) const { return folder_ / (name + ".toml"); }
  std::filesystem::path record_file() const;  // Where the record really is, through its links.
  void claim_folder(bool late);
  bool lock_folder(const std::filesystem::path& folder);
  bool lock_in(int folder, const std::filesystem::path& shown);
  void keep_lock(const std::filesystem::path& folder);
  void let_go();
  std::filesystem::path require_claim();
  std::string why_unavailable(Claim claim) const;
  Place place_of(const std::string& name);
  std::optional<std::string> why_folder_lost(const std::filesystem::path& record) const;
  std::filesystem::path shown_folder() const;
  void remove_stray_temporaries(const std::string& record) const;
  Sighting sight_record() const;

  std::filesystem::path folder_;
  std::string record_;
  // The folder that the record lives in, as it was last claimed: its path through the record's
  // links, the folder itself, opened for every change there, and its lock file, locked.
  std::filesystem::path claimed_folder_;
  Descriptor held_;
  Descriptor lock_;
  Descriptor home_;  // The save folder, opened with the claim, where the kept records go.
  Claim claim_ = Claim::none;
  std::string why_unclaimed_;      // The file and the system's reason, while there is no claim.
  bool others_may_hold_ = false;   // Whether another user may have locked the lock file held.
  std::filesystem::path planted_;  // The link of another user's on the record's way.
  Sighting record_seen_;  // What the last read of the record found, or the last change left.
};

}  // namespace sortie
