// What the tests of the save files share: a game on a save folder, and a folder of its own for
// each test.
#pragma once

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/save_record.h"
#include "host/desktop/file_storage.h"
#include "support/fake_services.h"

namespace sortie {

namespace fs = std::filesystem;
inline void put_file(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

inline std::string text_of(const fs::path& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), {}};
}

// A folder that others may look into, whatever the umask.
inline void open_to_all(const fs::path& folder) {
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
}

inline std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// A game as it runs on a save folder: its record, read at the start, and what it warned of.
struct Game {
  explicit Game(const fs::path& save_folder) : storage(save_folder, save_store_name) {
    record.save_initialize();
    record.save_read(progress);
  }
  void save_with_credits(int credits) {
    progress.get_cp = credits;
    record.save_write(progress);
  }

  MemoryLog log;
  FileStorage storage;
  SaveRecord record{storage, log};
  Progress progress;
};

struct Files : testing::Test {
  ~Files() override { fs::remove_all(folder); }

  // The warnings of a game's start on this storage.
  std::vector<std::string> start_on(Storage& on) {
    MemoryLog log;
    SaveRecord record(on, log);
    record.save_initialize();
    Progress progress;
    record.save_read(progress);  // And writes it back.
    return log.warnings;
  }

  // The whole record that a new game writes.
  std::string fresh_record() {
    const fs::path elsewhere = fs::path(folder) += "-fresh";
    {
      FileStorage fresh(elsewhere, save_store_name);
      start_on(fresh);
    }
    std::string text = text_of(elsewhere / "vntr_sp_save.toml");
    fs::remove_all(elsewhere);
    return text;
  }

  fs::path folder = fs::temp_directory_path() / ("iron-sortie-test-" + std::to_string(getpid()));
  fs::path record = folder / "vntr_sp_save.toml";
};

}  // namespace sortie
