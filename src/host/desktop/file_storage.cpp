#include "host/desktop/file_storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

namespace sortie {
namespace {

namespace fs = std::filesystem;

// The game writes a few kilobytes. Anything far larger was put there by something else, and
// reading it whole could take all the memory there is.
constexpr off_t largest_text = 1 << 20;
constexpr int most_links = 40;  // As many as the system follows in one path.
constexpr int most_temporaries = 100;
constexpr mode_t new_file_mode = 0666;  // Less the player's umask, as for any file.
// The folders that the game makes, as the rules for the user's data folders have it, and the lock
// file: the player's alone, so that no other user can look into their progress, nor open the lock
// file to take the lock before their game does.
constexpr mode_t new_folder_mode = 0700;
constexpr mode_t lock_file_mode = 0600;

[[noreturn]] void fail(const std::string& path, int error) {
  throw StorageError(path + ": " + std::strerror(error));
}

[[noreturn]] void fail_too_large(const std::string& path) {
  throw StorageError(path + ": far larger than anything the game writes");
}

bool write_synced(int file, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t count = ::write(file, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += count;
  }
  return fsync(file) == 0;
}

// The file that a chain of links ends at, whether or not it exists yet.
fs::path through_links(fs::path path) {
  std::error_code not_a_link;
  for (int hops = 0; fs::is_symlink(path, not_a_link); ++hops) {
    if (hops == most_links) fail(path, ELOOP);
    const fs::path target = fs::read_symlink(path, not_a_link);
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// Makes `folder` and those above it that are missing. Returns the system's reason where one of them
// can't be made, or 0.
int make_folders(const fs::path& folder) {
  std::error_code unknown;
  if (fs::is_directory(folder, unknown)) return 0;
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    if (mkdir(made.c_str(), new_folder_mode) != 0 && errno != EEXIST) return errno;
  }
  return 0;
}

// A new file in `folder` beside `file`, for its next text, named by the process so that two games
// never write into one, and opened for writing only. It is made anew: whatever already stands at a
// name, be it a stray file, a link to somewhere else or a pipe that would hold the game up, stays
// as it is and the next name is tried. Returns the open file, or -1 with errno set.
int create_temporary(int folder, const std::string& file, std::string& name) {
  const std::string stem = file + "." + std::to_string(getpid());
  for (int taken = 0; taken < most_temporaries; ++taken) {
    name = stem + (taken == 0 ? "" : "-" + std::to_string(taken)) + ".tmp";
    const int created =
        openat(folder, name.c_str(),
               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, new_file_mode);
    if (created >= 0 || errno != EEXIST) return created;
  }
  return -1;  // errno is still EEXIST.
}

bool is_temporary_of(const std::string& candidate, const std::string& file_name) {
  const std::string lead = file_name + ".";
  const std::string_view tail = ".tmp";
  if (candidate.size() <= lead.size() + tail.size() || !candidate.starts_with(lead) ||
      !candidate.ends_with(tail)) {
    return false;
  }
  // The process, and where its first name was taken, the count of names taken before.
  const std::string_view number(candidate.data() + lead.size(),
                                candidate.size() - lead.size() - tail.size());
  const size_t dash = number.find('-');
  const auto is_count = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return dash == std::string_view::npos
             ? is_count(number)
             : is_count(number.substr(0, dash)) && is_count(number.substr(dash + 1));
}

}  // namespace

bool FileStorage::Sighting::operator==(const Sighting& other) const {
  if (!present || !other.present) return present == other.present;
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

FileStorage::FileStorage(fs::path folder, std::string record)
    : folder_(std::move(folder)), record_(std::move(record)) {
  claim_folder(false);
}

std::optional<std::string> FileStorage::read(const std::string& name) {
  if (folder_.empty()) return std::nullopt;
  const std::string path = file_of(name);
  // Before the read, so that a record that is replaced in between is taken for one not read.
  if (name == record_) record_read_ = sight_record();
  // Without blocking, or a named pipe there would hold up the start until someone wrote into it.
  const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file.is_open()) {
    const int error = errno;
    // Neither is there anything to read in a folder that can't be reached; a write will say why.
    struct stat entry {};
    if (error == ENOENT || error == ENOTDIR || lstat(path.c_str(), &entry) != 0) {
      return std::nullopt;
    }
    fail(path, error);
  }
  struct stat facts {};
  if (fstat(file.number(), &facts) != 0) fail(path, errno);
  if (!S_ISREG(facts.st_mode)) throw StorageError(path + ": not a plain file");
  if (facts.st_size > largest_text) fail_too_large(path);
  std::string text;
  char block[4096];
  while (const ssize_t count = ::read(file.number(), block, sizeof block)) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) fail(path, errno);
    text.append(block, count);
    if (text.size() > largest_text) fail_too_large(path);  // It grew since.
  }
  return text;
}

fs::path FileStorage::record_file() const { return through_links(file_of(record_)); }

void FileStorage::write(const std::string& name, const std::string& text) {
  const Place place = place_of(name);
  std::string temporary;
  const Descriptor file(create_temporary(place.folder, place.file, temporary));
  if (!file.is_open()) fail(place.shown / temporary, errno);
  if (!write_synced(file.number(), text) ||
      renameat(place.folder, temporary.c_str(), place.folder, place.file.c_str()) != 0) {
    const int error = errno;
    unlinkat(place.folder, temporary.c_str(), 0);
    fail(place.path(), error);
  }
  if (const Descriptor listing(openat(place.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      listing.is_open()) {
    fsync(listing.number());
  }
}

void FileStorage::erase(const std::string& name) {
  // Through a link too, which stays, so that the next record is written where it points.
  const Place place = place_of(name);
  if (unlinkat(place.folder, place.file.c_str(), 0) != 0 && errno != ENOENT) {
    fail(place.path(), errno);
  }
}

std::string FileStorage::keep_aside(const std::string& name) {
  const Place record = place_of(name);
  for (int number = 1;; ++number) {
    const std::string kept_name = name + ".kept-" + std::to_string(number);
    const std::string kept_file = kept_name + ".toml";
    // A link replaces no file, needs no room, can't end up half written and keeps even what we may
    // not read. A later write leaves it alone, since that puts a new file in the old one's place.
    if (linkat(record.folder, record.file.c_str(), home_.number(), kept_file.c_str(), 0) == 0) {
      return file_of(kept_name);
    }
    if (struct stat taken{}; errno == EEXIST || fstatat(home_.number(), kept_file.c_str(), &taken,
                                                        AT_SYMLINK_NOFOLLOW) == 0) {
      continue;
    }
    // Some file systems have no links, and none reach into another file system.
    write(kept_name, read(name).value_or(""));
    return file_of(kept_name);
  }
}

// A claim made late, at a change, comes after the record was read. The folder may have appeared
// since, from a drive plugged in or a synced folder filled, or been opened up to the player, with a
// record that another game wrote, so the claim stands only if the record is still the one that
// this game read: otherwise its first save would put the progress of this run in place of a record
// that it never saw.
void FileStorage::claim_folder(bool late) {
  if (folder_.empty()) return;
  const int not_made = make_folders(folder_);
  fs::path record;
  try {
    record = record_file();
  } catch (const StorageError&) {
    why_unclaimed_ = file_of(record_) + ": " + std::strerror(ELOOP);  // As reading it reports.
    return;
  }
  claimed_folder_ = record.parent_path().lexically_normal();
  if (!lock_folder(record.parent_path())) {
    // Where the save folder couldn't be made, that is why there is nothing to claim.
    if (not_made && claim_ == Claim::none) {
      why_unclaimed_ = folder_.string() + ": " + std::strerror(not_made);
    }
    return;
  }
  if (late && !(sight_record() == record_read_)) {
    let_go();
    claim_ = Claim::overtaken;
    return;
  }
  remove_stray_temporaries(record.filename());
}

// The lock is on a file of its own in the folder, which every copy of the game on this machine,
// in whatever sandbox, and on any machine that shares the folder, sees as one. It is made for the
// player alone: another user can neither take it first nor make it in advance, unless they may
// write in the folder. It stays when the game ends, since a lock file removed could be locked by
// two games at once. Where the folder isn't there, or no lock file can be made in it as the player
// may not write there, the claim waits for the next change.
bool FileStorage::lock_folder(const fs::path& folder) {
  const auto give_reason = [&](const fs::path& file, const std::string& why) {
    why_unclaimed_ = file.string() + ": " + why;
    return false;
  };
  Descriptor held(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!held.is_open()) return give_reason(folder, std::strerror(errno));
  Descriptor home(open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!home.is_open()) return give_reason(folder_, std::strerror(errno));
  const std::string lock_name = record_ + ".lock";
  const fs::path lock_path = folder / lock_name;
  Descriptor lock(openat(held.number(), lock_name.c_str(),
                         O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, lock_file_mode));
  if (!lock.is_open()) {
    const int error = errno;
    // One that is there, but that the player can't open, was put there by someone else.
    if (struct stat there{};
        fstatat(held.number(), lock_name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
      claim_ = Claim::unlockable;
    }
    return give_reason(lock_path, std::strerror(error));
  }
  if (struct stat facts{}; fstat(lock.number(), &facts) != 0 || !S_ISREG(facts.st_mode)) {
    claim_ = Claim::unlockable;
    return give_reason(lock_path, "not a plain file");
  }
  if (flock(lock.number(), LOCK_EX | LOCK_NB) != 0) {
    claim_ = errno == EWOULDBLOCK ? Claim::held_elsewhere : Claim::unlockable;
    return give_reason(lock_path, std::strerror(errno));
  }
  held_ = std::move(held);
  home_ = std::move(home);
  lock_ = std::move(lock);
  claim_ = Claim::held;
  return true;
}

void FileStorage::let_go() {
  held_ = Descriptor();
  home_ = Descriptor();
  lock_ = Descriptor();
}

// Returns where the record's links lead now, within the folder held.
fs::path FileStorage::require_claim() {
  if (folder_.empty()) {
    throw StorageUnavailable(
        "there is no folder to keep it in, since neither XDG_DATA_HOME nor HOME names one. Start "
        "the game with --save-dir to choose one.");
  }
  if (claim_ == Claim::none) claim_folder(true);
  switch (claim_) {
    case Claim::none:
      // It may still appear, so each save says why it can't be made, as any failed write does.
      throw StorageError(why_unclaimed_);
    case Claim::held_elsewhere:
      throw StorageUnavailable("another copy of the game is using the save folder " +
                               shown_folder().string() +
                               ". Play on in that one, or close both and start one again.");
    case Claim::unlockable:
      throw StorageUnavailable("the save folder " + shown_folder().string() + " can't be locked (" +
                               why_unclaimed_ +
                               "), so nothing would keep another copy of the game from saving "
                               "over this one's progress there.");
    case Claim::overtaken:
      throw StorageUnavailable(
          "the save folder " + shown_folder().string() +
          " appeared or changed after the game started, and the record in it is not the one that "
          "this game read. Close this one and start it again to play on from that record.");
    case Claim::held:
      break;
  }
  fs::path record;
  try {
    record = record_file();
  } catch (const StorageError&) {
    record.clear();  // Its links now go round in a loop, which leads nowhere.
  }
  if (const auto why = why_folder_lost(record)) throw StorageUnavailable(*why);
  return record;
}

// The record goes where its links now lead, by the name that they now give it, but only within
// the folder held: a link pointed at another path of that folder still leads there.
FileStorage::Place FileStorage::place_of(const std::string& name) {
  const fs::path record = require_claim();
  if (name != record_) return {home_.number(), folder_, name + ".toml"};
  return {held_.number(), record.parent_path(), record.filename()};
}

// The record's path is followed anew at each change, since the folder, or any link on the way,
// may have been removed and made again, or pointed elsewhere: then a second game can hold what
// the path now leads to. Empty, it went round in a loop.
std::optional<std::string> FileStorage::why_folder_lost(const fs::path& record) const {
  const std::string close_this =
      ", and another copy of the game may be using it now. Close this one and start it again.";
  struct stat locked {};
  struct stat named {};
  const fs::path folder = record.parent_path();
  if (!record.empty() && fstat(held_.number(), &locked) == 0 && stat(folder.c_str(), &named) == 0 &&
      locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
    return std::nullopt;
  }
  if (!record.empty() && folder.lexically_normal() != claimed_folder_) {
    return "the save record " + file_of(record_) + " was pointed at another folder, " +
           shown_folder().string() + ", while the game ran" + close_this;
  }
  return "the save folder " + shown_folder().string() +
         " was removed or replaced while the game ran" + close_this;
}

// The folder that the record lives in. Through links, it is named as the system finds it, so that
// the player sees where the two games meet.
fs::path FileStorage::shown_folder() const {
  std::error_code unknown;
  if (!fs::is_symlink(file_of(record_), unknown)) return folder_;
  try {
    const fs::path folder = record_file().parent_path();
    const fs::path found = fs::canonical(folder, unknown);
    return unknown ? folder : found;
  } catch (const StorageError&) {
    return folder_;
  }
}

FileStorage::Sighting FileStorage::sight_record() const {
  struct stat facts {};
  if (stat(file_of(record_).c_str(), &facts) != 0) return {};
  return {true, facts.st_dev, facts.st_ino, facts.st_size, facts.st_mtim};
}

// Left by a write that was killed. Only the game that holds the folder writes there, so none of
// them is still being written. Anything else by such a name, a folder or a link, was put there by
// someone else and stays. A folder that can't be listed keeps them.
void FileStorage::remove_stray_temporaries(const std::string& record) const {
  const int listing = openat(held_.number(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(fdopendir(listing), closedir);
  if (!entries) {
    close(listing);
    return;
  }
  while (const dirent* entry = readdir(entries.get())) {
    struct stat facts {};
    if (is_temporary_of(entry->d_name, record) &&
        fstatat(held_.number(), entry->d_name, &facts, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(facts.st_mode)) {
      unlinkat(held_.number(), entry->d_name, 0);
    }
  }
}

}  // namespace sortie
