#include "host/desktop/file_storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <iterator>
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
// file to take the lock before their game does. In a folder that the player shares with a group,
// whose other users may save there too, the lock file is theirs as well, or the first to play
// there would shut the others out.
constexpr mode_t new_folder_mode = 0700;
constexpr mode_t lock_file_mode = 0600;
constexpr mode_t shared_lock_file_mode = 0660;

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

bool same_file(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The first link on the way to `path`, in any folder and at any depth, that a user other than the
// player or root owns; empty where there is none. Such a link may have been put there by that user
// to turn the player's saves against a file of the player's own, or to read what the game copies
// aside. It walks the path as the system would, so a link met on the way leads it on.
fs::path planted_link(const fs::path& path) {
  std::error_code unknown;
  const fs::path whole = fs::absolute(path, unknown);
  if (unknown) return {};
  std::deque<fs::path> ahead(std::next(whole.begin()), whole.end());
  fs::path at = whole.root_path();
  const uid_t player = geteuid();
  for (int hops = 0; !ahead.empty();) {
    const fs::path name = ahead.front();
    ahead.pop_front();
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      at = at.parent_path();
      continue;
    }
    const fs::path next = at / name;
    struct stat facts {};
    if (lstat(next.c_str(), &facts) != 0) return {};  // Nothing further on is there to follow.
    if (!S_ISLNK(facts.st_mode)) {
      at = next;
      continue;
    }
    if (facts.st_uid != player && facts.st_uid != 0) return next;
    // A loop is reported as such where the path is followed.
    if (++hops > most_links) return {};
    const fs::path target = fs::read_symlink(next, unknown);
    if (unknown) return {};
    if (target.is_absolute()) at = target.root_path();
    const auto from = target.is_absolute() ? std::next(target.begin()) : target.begin();
    ahead.insert(ahead.begin(), from, target.end());
  }
  return {};
}

// The path by which an open folder is reached now, which may have changed since it was opened;
// `named` where the system can't tell, or where that still leads to it.
fs::path path_now(int folder, const fs::path& named) {
  struct stat held {};
  struct stat there {};
  if (fstat(folder, &held) == 0 && stat(named.c_str(), &there) == 0 && same_file(held, there)) {
    return named;
  }
  std::error_code unknown;
  const fs::path now = fs::read_symlink("/proc/self/fd/" + std::to_string(folder), unknown);
  return unknown || !now.is_absolute() || now.string().ends_with(" (deleted)") ? named : now;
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

// Whether the other users of the folder's group may make and replace files in it.
bool group_may_write(const struct stat& folder) {
  return (folder.st_mode & (S_IWGRP | S_IXGRP)) == (S_IWGRP | S_IXGRP);
}

// A lock file of the player's, in a folder that its group may write in, is the group's too, so
// that its other users can take the lock in turn. It goes to the folder's group, where the player
// is one of it, and is left the player's alone where they are not.
void share_lock_file(int lock, const struct stat& folder) {
  struct stat facts {};
  if (!group_may_write(folder) || fstat(lock, &facts) != 0) return;
  if (facts.st_uid != geteuid() && geteuid() != 0) return;
  if (facts.st_gid != folder.st_gid && fchown(lock, static_cast<uid_t>(-1), folder.st_gid) != 0) {
    return;
  }
  if ((facts.st_mode & shared_lock_file_mode) != shared_lock_file_mode) {
    fchmod(lock, (facts.st_mode & 07777) | shared_lock_file_mode);
  }
}

// Opens the lock file in `folder`, and makes it where it isn't there. For writing wherever the
// player may write it: a network file system, as an NFS or SMB client, takes a lock as one on a
// range of bytes, which needs the file open for writing. For reading only where they may not, as
// on a drive mounted read-only, which takes a lock all the same. Returns the open file, or -1 with
// errno set.
int open_lock_file(int folder, const std::string& name, const struct stat& folder_facts) {
  constexpr int how = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  for (int tries = 0; tries < 2; ++tries) {
    int lock = openat(folder, name.c_str(), O_RDWR | how);
    if (lock < 0 && errno == ENOENT) {
      lock = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | how, lock_file_mode);
      if (lock < 0 && errno == EEXIST) continue;  // Another game made it just now.
      // Root, making it in a player's folder, as a game run with sudo does, gives it to the
      // player, who could not open it otherwise.
      if (lock >= 0 && geteuid() == 0 && folder_facts.st_uid != 0) {
        fchown(lock, folder_facts.st_uid, folder_facts.st_gid);
      }
    } else if (lock < 0 &&
               (errno == EACCES || errno == EPERM || errno == EROFS || errno == EISDIR)) {
      lock = openat(folder, name.c_str(), O_RDONLY | how);
    }
    if (lock >= 0) share_lock_file(lock, folder_facts);
    return lock;
  }
  return -1;  // errno is still EEXIST.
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
  // What lies behind another user's link is not the game's to read: to the game there is no
  // record, and it can't make one there either.
  if (!planted_link(path).empty()) return std::nullopt;
  // Before the read, so that a record that is replaced in between is taken for one not read.
  if (name == record_) record_seen_ = sight_record();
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
  struct stat written {};
  if (!write_synced(file.number(), text) || fstat(file.number(), &written) != 0 ||
      renameat(place.folder, temporary.c_str(), place.folder, place.file.c_str()) != 0) {
    const int error = errno;
    unlinkat(place.folder, temporary.c_str(), 0);
    fail(place.path(), error);
  }
  if (name == record_) {
    record_seen_ = {true, written.st_dev, written.st_ino, written.st_size, written.st_mtim};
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
  if (name == record_) record_seen_ = {};
}

std::string FileStorage::keep_aside(const std::string& name) {
  const Place record = place_of(name);
  // Where the save folder was renamed, and another made in its place, the copy goes into the one
  // that the game opened, and is named where that is now.
  const fs::path kept_in = path_now(home_.number(), folder_);
  for (int number = 1;; ++number) {
    const std::string kept_name = name + ".kept-" + std::to_string(number);
    const std::string kept_file = kept_name + ".toml";
    // A link replaces no file, needs no room, can't end up half written and keeps even what we may
    // not read. A later write leaves it alone, since that puts a new file in the old one's place.
    if (linkat(record.folder, record.file.c_str(), home_.number(), kept_file.c_str(), 0) == 0) {
      return kept_in / kept_file;
    }
    if (struct stat taken{}; errno == EEXIST || fstatat(home_.number(), kept_file.c_str(), &taken,
                                                        AT_SYMLINK_NOFOLLOW) == 0) {
      continue;
    }
    // Some file systems have no links, and none reach into another file system.
    write(kept_name, read(name).value_or(""));
    return kept_in / kept_file;
  }
}

// A claim made late, at a change, comes after the record was read. The folder may have appeared
// since, from a drive plugged in or a synced folder filled, or been opened up to the player, with a
// record that another game wrote, so the claim stands only if the record is still the one that
// this game read: otherwise its first save would put the progress of this run in place of a record
// that it never saw.
void FileStorage::claim_folder(bool late) {
  if (folder_.empty()) return;
  if (fs::path link = planted_link(file_of(record_)); !link.empty()) {
    planted_ = std::move(link);
    claim_ = Claim::planted;
    return;
  }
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
  if (late && !(sight_record() == record_seen_)) {
    let_go();
    claim_ = Claim::overtaken;
    return;
  }
  remove_stray_temporaries(record.filename());
}

// The lock is on a file of its own in the folder, which every copy of the game on this machine,
// in whatever sandbox, and on any machine that shares the folder, sees as one. It is made for the
// player alone, or for the folder's group where that may write there: another user can neither
// take it first nor make it in advance, unless they may write in the folder. It stays when the
// game ends, since a lock file removed could be locked by two games at once. Where the folder
// isn't there, or no lock file can be made in it as the player may not write there, the claim
// waits for the next change.
bool FileStorage::lock_folder(const fs::path& folder) {
  Descriptor held(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!held.is_open()) {
    why_unclaimed_ = folder.string() + ": " + std::strerror(errno);
    return false;
  }
  Descriptor home(open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!home.is_open()) {
    why_unclaimed_ = folder_.string() + ": " + std::strerror(errno);
    return false;
  }
  if (!lock_in(held.number(), folder)) return false;
  held_ = std::move(held);
  home_ = std::move(home);
  return true;
}

// Takes the lock file in the open folder, shown by this path, and holds it.
bool FileStorage::lock_in(int folder, const fs::path& shown) {
  const std::string lock_name = record_ + ".lock";
  const fs::path lock_path = shown / lock_name;
  const auto give_reason = [&](const std::string& why) {
    why_unclaimed_ = lock_path.string() + ": " + why;
    return false;
  };
  struct stat folder_facts {};
  if (fstat(folder, &folder_facts) != 0) return give_reason(std::strerror(errno));
  Descriptor lock(open_lock_file(folder, lock_name, folder_facts));
  if (!lock.is_open()) {
    const int error = errno;
    // One that is there, but that the player can't open, was put there by someone else.
    if (struct stat there{}; fstatat(folder, lock_name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
      claim_ = there.st_uid == geteuid() ? Claim::unlockable : Claim::left_by_another;
    }
    return give_reason(std::strerror(error));
  }
  struct stat facts {};
  if (fstat(lock.number(), &facts) != 0 || !S_ISREG(facts.st_mode)) {
    claim_ = Claim::unlockable;
    return give_reason("not a plain file");
  }
  if (flock(lock.number(), LOCK_EX | LOCK_NB) != 0) {
    // Another user may hold a lock file that they may open, and not only with the game.
    others_may_hold_ = facts.st_uid != geteuid() || (facts.st_mode & (S_IRWXG | S_IRWXO)) != 0;
    claim_ = errno == EWOULDBLOCK ? Claim::held_elsewhere : Claim::unlockable;
    return give_reason(std::strerror(errno));
  }
  lock_ = std::move(lock);
  claim_ = Claim::held;
  return true;
}

// A clean-up, or a sync that replaces the files of a synced folder, may remove the lock file while
// the game runs. A second game started then would lock another in its place, and each would save
// over the other. So before each change the game makes sure that the lock file there is still the
// one that it holds. Where it is not, it locks the one there now, as a start would, and saves on if
// no other game holds that and the record is still as this game left it.
void FileStorage::keep_lock(const fs::path& folder) {
  struct stat mine {};
  struct stat there {};
  if (fstat(lock_.number(), &mine) == 0 &&
      fstatat(held_.number(), (record_ + ".lock").c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
      same_file(mine, there)) {
    return;
  }
  lock_ = Descriptor();
  if (!lock_in(held_.number(), folder)) {
    if (claim_ == Claim::held) claim_ = Claim::unlockable;  // None could be made there now.
    let_go();
  } else if (!(sight_record() == record_seen_)) {
    let_go();
    claim_ = Claim::relocked_over_another;
  }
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
  fs::path record;
  if (claim_ == Claim::held) {
    if (fs::path link = planted_link(file_of(record_)); !link.empty()) {
      planted_ = std::move(link);
      throw StorageUnavailable(why_unavailable(Claim::planted));
    }
    try {
      record = record_file();
    } catch (const StorageError&) {
      throw StorageUnavailable("the links of the save record " + file_of(record_) +
                               " were made to go round in a loop while the game ran, so that it "
                               "leads nowhere. Close this one, mend them and start it again.");
    }
    if (const auto why = why_folder_lost(record)) throw StorageUnavailable(*why);
    keep_lock(record.parent_path());
  }
  // A folder not claimed yet may still appear, so each save says why it can't be made, as any
  // failed write does.
  if (claim_ == Claim::none) throw StorageError(why_unclaimed_);
  if (claim_ != Claim::held) throw StorageUnavailable(why_unavailable(claim_));
  return record;
}

std::string FileStorage::why_unavailable(Claim claim) const {
  const std::string folder = shown_folder().string();
  switch (claim) {
    case Claim::held_elsewhere:
      if (others_may_hold_) {
        return "the lock file " + (shown_folder() / (record_ + ".lock")).string() +
               " of the save folder is held by another copy of the game or by another program. "
               "Close it and start this one again.";
      }
      return "another copy of the game is using the save folder " + folder +
             ". Play on in that one, or close both and start one again.";
    case Claim::unlockable:
      return "the save folder " + folder + " can't be locked (" + why_unclaimed_ +
             "), so nothing would keep another copy of the game from saving over this one's "
             "progress there.";
    case Claim::left_by_another:
      return "the save folder " + folder + " can't be locked (" + why_unclaimed_ +
             "): that lock file was left there by another user. It may be removed once no copy "
             "of the game runs.";
    case Claim::overtaken:
      return "the save folder " + folder +
             " appeared or changed after the game started, and the record in it is not the one "
             "that this game read. Close this one and start it again to play on from that record.";
    case Claim::relocked_over_another:
      return "the lock file of the save folder " + folder +
             " was removed while the game ran, and the record there has changed since this game "
             "saved it. Close this one and start it again to play on from that record.";
    case Claim::planted:
      return "the save record " + file_of(record_) +
             (planted_ == fs::path(file_of(record_)) ? " is a link that another user made"
                                                     : " is reached through " + planted_.string() +
                                                           ", a link that another user made") +
             ", so it is left alone.";
    case Claim::none:
    case Claim::held:
      break;
  }
  return why_unclaimed_;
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
// the path now leads to.
std::optional<std::string> FileStorage::why_folder_lost(const fs::path& record) const {
  const std::string close_this =
      ", and another copy of the game may be using it now. Close this one and start it again.";
  struct stat locked {};
  struct stat named {};
  const fs::path folder = record.parent_path();
  if (fstat(held_.number(), &locked) == 0 && stat(folder.c_str(), &named) == 0 &&
      same_file(locked, named)) {
    return std::nullopt;
  }
  // Named as it was found, since a link may be pointed elsewhere again by the time it is read.
  if (folder.lexically_normal() != claimed_folder_) {
    return "the save record " + file_of(record_) + " was pointed at another folder, " +
           folder.lexically_normal().string() + ", while the game ran" + close_this;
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
