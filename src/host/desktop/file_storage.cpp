#include "host/desktop/file_storage.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace sortie {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File open_file(const std::string& path, const char* mode) {
  return {std::fopen(path.c_str(), mode), std::fclose};
}

[[noreturn]] void fail(const std::string& path, int error) {
  throw StorageError(path + ": " + std::strerror(error));
}

bool write_synced(std::FILE* file, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0 &&
         fsync(fileno(file)) == 0;
}

}  // namespace

std::optional<std::string> FileStorage::read(const std::string& name) {
  const std::string path = file_of(name);
  const File file = open_file(path, "rb");
  if (!file && (errno == ENOENT || errno == ENOTDIR)) return std::nullopt;
  if (!file) fail(path, errno);
  std::string text;
  char block[4096];
  while (const size_t count = std::fread(block, 1, sizeof block, file.get())) {
    text.append(block, count);
  }
  if (std::ferror(file.get()) != 0) fail(path, errno);
  return text;
}

void FileStorage::write(const std::string& name, const std::string& text) {
  std::error_code reported_below;
  std::filesystem::create_directories(folder_, reported_below);
  const std::string path = file_of(name);
  // Two games that run at once must not write into the same temporary file.
  const std::string temporary = path + "." + std::to_string(getpid()) + ".tmp";
  const File file = open_file(temporary, "wb");
  if (!file || !write_synced(file.get(), text) ||
      std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    std::remove(temporary.c_str());
    fail(path, error);
  }
  if (const File folder = open_file(folder_, "r")) fsync(fileno(folder.get()));
}

void FileStorage::erase(const std::string& name) {
  if (unlink(file_of(name).c_str()) != 0 && errno != ENOENT) fail(file_of(name), errno);
}

std::string FileStorage::keep_aside(const std::string& name) {
  for (int number = 1;; ++number) {
    const std::string kept_name = name + ".kept-" + std::to_string(number);
    std::string kept = file_of(kept_name);
    // A link replaces no file, needs no room, can't end up half written and keeps even what we may
    // not read. A later write leaves it alone, since that puts a new file in the old one's place.
    if (link(file_of(name).c_str(), kept.c_str()) == 0) return kept;
    if (std::error_code unknown; errno == EEXIST || std::filesystem::exists(kept, unknown)) {
      continue;
    }
    // Some file systems have no links.
    write(kept_name, read(name).value_or(""));
    return kept;
  }
}

}  // namespace sortie
