#include "host/desktop/file_storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File open_file(const std::string& path, const char* mode) {
  return {std::fopen(path.c_str(), mode), std::fclose};
}

[[noreturn]] void fail(const std::string& path, int error) {
  throw StorageError(path + ": " + std::strerror(error));
}

[[noreturn]] void fail_too_large(const std::string& path) {
  throw StorageError(path + ": far larger than anything the game writes");
}

bool write_synced(std::FILE* file, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0 &&
         fsync(fileno(file)) == 0;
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

// Two games that run at once must not write into the same temporary file.
std::string temporary_of(const fs::path& file) {
  return file.string() + "." + std::to_string(getpid()) + ".tmp";
}

bool is_temporary_of(const std::string& candidate, const std::string& file_name) {
  const std::string lead = file_name + ".";
  const std::string_view tail = ".tmp";
  if (candidate.size() <= lead.size() + tail.size() || !candidate.starts_with(lead) ||
      !candidate.ends_with(tail)) {
    return false;
  }
  const std::string_view pid(candidate.data() + lead.size(),
                             candidate.size() - lead.size() - tail.size());
  return pid.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

FileStorage::FileStorage(fs::path folder, std::string record)
    : folder_(std::move(folder)), record_(std::move(record)) {
  claim_folder();
}

std::optional<std::string> FileStorage::read(const std::string& name) {
  if (folder_.empty()) return std::nullopt;
  const std::string path = file_of(name);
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
  const std::string temporary = temporary_of(path);
  const File file = open_file(temporary, "wb");
  if (!file || !write_synced(file.get(), text) ||
      std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    std::remove(temporary.c_str());
    fail(path, error);
  }
  if (const File folder = open_file(path.parent_path(), "r")) fsync(fileno(folder.get()));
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

// Where the folder can't be opened or locked, the game goes on unguarded: writes there fail with
// their own reasons, or find no other game to guard against. Where the record is a link into a
// folder that the game may not create files in, it still holds the lock, since that needs no more
// than reading, and each write says why it failed.
void FileStorage::claim_folder() {
  if (folder_.empty()) return;
  std::error_code reported_later;
  fs::create_directories(folder_, reported_later);
  fs::path record;
  try {
    record = record_file();
  } catch (const StorageError&) {
    return;  // A loop of links, which reading the record reports.
  }
  lock_ = Descriptor(open(record.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!lock_.is_open()) return;
  if (flock(lock_.number(), LOCK_EX | LOCK_NB) == 0) {
    claim_ = Claim::held;
    remove_stray_temporaries(record);
  } else if (errno == EWOULDBLOCK) {
    claim_ = Claim::held_elsewhere;
  }
}

void FileStorage::require_claim() const {
  if (folder_.empty()) {
    throw StorageUnavailable(
        "there is no folder to keep it in, since neither XDG_DATA_HOME nor HOME names one. Start "
        "the game with --save-dir to choose one.");
  }
  if (claim_ == Claim::held_elsewhere) {
    throw StorageUnavailable("another copy of the game is using the save folder " +
                             shown_folder().string() +
                             ". Play on in that one, or close both and start one again.");
  }
  if (claim_ == Claim::held && !still_holds_folder()) {
    throw StorageUnavailable("the save folder " + shown_folder().string() +
                             " was removed or replaced while the game ran, and another copy of "
                             "the game may be using it now. Close this one and start it again.");
  }
}

// The record's path is followed anew, since the folder, or any link on the way, may have been
// removed and made again: then a second game can hold what the path now leads to.
bool FileStorage::still_holds_folder() const {
  struct stat locked {};
  struct stat named {};
  try {
    const fs::path folder = record_file().parent_path();
    return fstat(lock_.number(), &locked) == 0 && stat(folder.c_str(), &named) == 0 &&
           locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
  } catch (const StorageError&) {
    return false;  // Its links now go round in a loop.
  }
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
