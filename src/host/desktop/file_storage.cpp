#include "host/desktop/file_storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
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

// A new file beside `file` for its next text, named by the process, so that two games never write
// into one, and opened for writing only. It is made anew: whatever already stands at a name, be it
// a stray file, a link to somewhere else or a pipe that would hold the game up, stays as it is and
// the next name is tried. Returns the open file, or -1 with errno set.
int create_temporary(const fs::path& file, std::string& name) {
  const std::string stem = file.string() + "." + std::to_string(getpid());
  for (int taken = 0; taken < most_temporaries; ++taken) {
    name = stem + (taken == 0 ? "" : "-" + std::to_string(taken)) + ".tmp";
    const int created =
        open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
             new_file_mode);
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

// Binds a name in the system's abstract socket space, which only one socket holds at a time and
// which goes when the process ends, however it ends. Named by the folder's device and inode, it
// locks the folder for every game on this machine without reading the folder or putting anything
// in it. Returns the socket, or -1 with errno set (EADDRINUSE where another game holds it).
int bind_folder_name(const struct stat& folder) {
  const int socket_number = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_number < 0) return -1;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = "iron-sortie/save-folder/" + std::to_string(folder.st_dev) + ":" +
                           std::to_string(folder.st_ino);
  // The leading zero byte puts the name in the abstract space rather than on the disk.
  name.copy(address.sun_path + 1, sizeof address.sun_path - 1);
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  if (bind(socket_number, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    const int error = errno;
    close(socket_number);
    errno = error;
    return -1;
  }
  return socket_number;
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
  require_claim();
  std::error_code reported_below;
  std::filesystem::create_directories(folder_, reported_below);
  const fs::path path = through_links(file_of(name));
  std::string temporary;
  const Descriptor file(create_temporary(path, temporary));
  if (!file.is_open()) fail(temporary, errno);
  if (!write_synced(file.number(), text) || std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    fail(path, error);
  }
  if (const Descriptor folder(open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      folder.is_open()) {
    fsync(folder.number());
  }
}

void FileStorage::erase(const std::string& name) {
  require_claim();
  // Through a link too, which stays, so that the next record is written where it points.
  const fs::path path = through_links(file_of(name));
  if (unlink(path.c_str()) != 0 && errno != ENOENT) fail(path, errno);
}

std::string FileStorage::keep_aside(const std::string& name) {
  require_claim();
  const fs::path record = through_links(file_of(name));
  for (int number = 1;; ++number) {
    const std::string kept_name = name + ".kept-" + std::to_string(number);
    std::string kept = file_of(kept_name);
    // A link replaces no file, needs no room, can't end up half written and keeps even what we may
    // not read. A later write leaves it alone, since that puts a new file in the old one's place.
    if (link(record.c_str(), kept.c_str()) == 0) return kept;
    if (std::error_code unknown; errno == EEXIST || std::filesystem::exists(kept, unknown)) {
      continue;
    }
    // Some file systems have no links, and none reach into another file system.
    write(kept_name, read(name).value_or(""));
    return kept;
  }
}

// A claim made late, at a change, comes after the record was read. The folder may have appeared
// since, from a drive plugged in or a synced folder filled, with a record that another game wrote,
// so the claim stands only if the record is still the one that this game read: otherwise its
// first save would put the progress of this run in place of a record that it never saw.
void FileStorage::claim_folder(bool late) {
  if (folder_.empty()) return;
  std::error_code not_made;
  fs::create_directories(folder_, not_made);
  fs::path record;
  try {
    record = record_file();
  } catch (const StorageError&) {
    claimed_folder_ = file_of(record_);  // A loop of links, which reading the record reports.
    unclaimed_why_ = ELOOP;
    return;
  }
  claimed_folder_ = record.parent_path().lexically_normal();
  if (!lock_folder(claimed_folder_)) {
    // Where the save folder couldn't be made, that is why there is nothing to claim.
    if (not_made && claim_ == Claim::none) {
      claimed_folder_ = folder_;
      unclaimed_why_ = not_made.value();
    }
    return;
  }
  if (late && !(sight_record() == record_read_)) {
    let_go();
    claim_ = Claim::overtaken;
    return;
  }
  remove_stray_temporaries(record);
}

// Two locks, for two kinds of other game. One on the folder itself reaches every machine that
// shares it, but needs the folder to be readable. One on a name that the system keeps for this
// machine needs no permission at all. Either, where it can be taken, holds the folder; another
// game's hold on either refuses it. Where the folder isn't there, or can't be reached, the claim
// waits for the next change.
bool FileStorage::lock_folder(const fs::path& folder) {
  Descriptor identity(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat facts {};
  if (!identity.is_open() || fstat(identity.number(), &facts) != 0) {
    unclaimed_why_ = errno;
    return false;
  }
  Descriptor local(bind_folder_name(facts));
  const int local_why = local.is_open() ? 0 : errno;
  if (local_why == EADDRINUSE) {
    claim_ = Claim::held_elsewhere;
    return false;
  }
  Descriptor shared(openat(identity.number(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  int shared_why = shared.is_open() ? 0 : errno;
  if (shared.is_open() && flock(shared.number(), LOCK_EX | LOCK_NB) != 0) {
    shared_why = errno;
    shared = Descriptor();
  }
  if (shared_why == EWOULDBLOCK) {
    claim_ = Claim::held_elsewhere;
    return false;
  }
  if (!local.is_open() && !shared.is_open()) {
    claim_ = Claim::unlockable;
    unclaimed_why_ = local_why;
    return false;
  }
  identity_ = std::move(identity);
  local_lock_ = std::move(local);
  folder_lock_ = std::move(shared);
  claim_ = Claim::held;
  return true;
}

void FileStorage::let_go() {
  identity_ = Descriptor();
  local_lock_ = Descriptor();
  folder_lock_ = Descriptor();
}

void FileStorage::require_claim() {
  if (folder_.empty()) {
    throw StorageUnavailable(
        "there is no folder to keep it in, since neither XDG_DATA_HOME nor HOME names one. Start "
        "the game with --save-dir to choose one.");
  }
  if (claim_ == Claim::none) claim_folder(true);
  switch (claim_) {
    case Claim::none:
      // It may still appear, so each save says why it can't be made, as any failed write does.
      fail(claimed_folder_, unclaimed_why_);
    case Claim::held_elsewhere:
      throw StorageUnavailable("another copy of the game is using the save folder " +
                               shown_folder().string() +
                               ". Play on in that one, or close both and start one again.");
    case Claim::unlockable:
      throw StorageUnavailable("the save folder " + shown_folder().string() + " can't be locked (" +
                               std::strerror(unclaimed_why_) +
                               "), so nothing would keep another copy of the game from saving "
                               "over this one's progress there.");
    case Claim::overtaken:
      throw StorageUnavailable(
          "the save folder " + shown_folder().string() +
          " appeared or changed after the game started, and the record in it is not the one that "
          "this game read. Close this one and start it again to play on from that record.");
    case Claim::held:
      if (const auto why = why_folder_lost()) throw StorageUnavailable(*why);
      return;
  }
}

// The record's path is followed anew, since the folder, or any link on the way, may have been
// removed and made again, or pointed elsewhere: then a second game can hold what the path now
// leads to.
std::optional<std::string> FileStorage::why_folder_lost() const {
  const std::string close_this =
      ", and another copy of the game may be using it now. Close this one and start it again.";
  const auto replaced = [&] {
    return "the save folder " + shown_folder().string() +
           " was removed or replaced while the game ran" + close_this;
  };
  fs::path folder;
  try {
    folder = record_file().parent_path().lexically_normal();
  } catch (const StorageError&) {
    return replaced();  // Its links now go round in a loop, which leads nowhere.
  }
  if (folder != claimed_folder_) {
    return "the save record " + file_of(record_) + " was pointed at another folder, " +
           shown_folder().string() + ", while the game ran" + close_this;
  }
  struct stat locked {};
  struct stat named {};
  if (fstat(identity_.number(), &locked) == 0 && stat(folder.c_str(), &named) == 0 &&
      locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
    return std::nullopt;
  }
  return replaced();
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
// someone else and stays.
void FileStorage::remove_stray_temporaries(const fs::path& record) const {
  std::error_code unknown;
  const std::string file_name = record.filename();
  for (fs::directory_iterator entry(record.parent_path(), unknown), end; !unknown && entry != end;
       entry.increment(unknown)) {
    std::error_code left_for_next_time;
    if (is_temporary_of(entry->path().filename(), file_name) &&
        entry->symlink_status(left_for_next_time).type() == fs::file_type::regular) {
      fs::remove(entry->path(), left_for_next_time);
    }
  }
}

}  // namespace sortie
