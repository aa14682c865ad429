#include "host/desktop/file_storage.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "core/save_record.h"
#include "support/fake_services.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

struct Files : testing::Test {
  ~Files() override { fs::remove_all(folder); }

  fs::path folder = fs::temp_directory_path() / ("iron-sortie-test-" + std::to_string(getpid()));
  FileStorage storage{folder};
};

TEST_F(Files, KeepingAsideOverwritesNothing) {
  EXPECT_EQ(storage.read("save"), std::nullopt);
  for (const char* text : {"first", "second"}) {
    storage.write("save", text);
    storage.keep_aside("save");
  }
  storage.erase("save");
  EXPECT_EQ(storage.read("save"), std::nullopt);
  EXPECT_EQ(storage.read("save.kept-1"), "first");
  EXPECT_EQ(storage.read("save.kept-2"), "second");
}

TEST_F(Files, WhatCannotBeReadIsNotTakenForAbsent) {
  fs::create_directories(folder / "save.toml");
  EXPECT_THROW(storage.read("save"), StorageError);
  EXPECT_THROW(storage.keep_aside("save"), StorageError);
}

TEST_F(Files, AFullDiskLeavesTheOldTextAndNoLitter) {
  storage.write("save", "old");
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit tiny = {10, usual.rlim_max};
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tiny);
  EXPECT_THROW(storage.write("save", std::string(100, 'x')), StorageError);
  setrlimit(RLIMIT_FSIZE, &usual);
  EXPECT_EQ(storage.read("save"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

// A writer is killed at a moment that varies from round to round. Those kills that came during a
// flush left its temporary file behind, and the test goes on until 200 of them have.
TEST_F(Files, AKillDuringFlushesLeavesAWholeRecord) {
  constexpr int kills_wanted = 200;
  constexpr int rounds_at_most = 10 * kills_wanted;
  MemoryLog log;
  Progress progress;
  const auto load = [&] {
    SaveRecord record(storage, log);
    record.save_initialize();
    record.save_read(progress);
    return record;
  };
  int kills_during_flushes = 0;
  for (int round = 0; kills_during_flushes < kills_wanted; ++round) {
    ASSERT_LT(round, rounds_at_most) << "only " << kills_during_flushes << " kills in a flush";
    SaveRecord record = load();
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    while (writer == 0) {
      progress.get_matels.fill(++progress.get_cp % 1000);
      record.save_write(progress);
    }
    usleep(500 + 37 * (round % kills_wanted));
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    for (const auto& file : fs::directory_iterator(folder)) {
      if (file.path().extension() != ".tmp") continue;
      ++kills_during_flushes;
      fs::remove(file.path());
    }
    load();
    ASSERT_EQ(log.warnings, std::vector<std::string>{});
    ASSERT_EQ(progress.get_matels.back(), progress.get_cp % 1000);
  }
  EXPECT_GT(progress.get_cp, fresh_progress().get_cp) << "no flush ever got through";
}

}  // namespace
}  // namespace sortie
