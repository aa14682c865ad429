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
// flush left its temporary file behind, and the test goes on until 200 of them have. Each writer
// stamps its records with its round, in the credits, which no fresh record holds. So after each
// kill the record must be the very one that the round began with or one that its writer wrote,
// whole; a record that was lost and begun afresh fails the round that lost it.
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
  const auto stamp = [](int round) { return round + 1; };
  // So that the first round too begins with a record that is not a fresh one.
  SaveRecord first = load();
  progress.get_cp = stamp(-1);
  first.save_write(progress);
  int kills_during_flushes = 0;
  int rounds_written = 0;
  for (int round = 0; kills_during_flushes < kills_wanted; ++round) {
    ASSERT_LT(round, rounds_at_most) << "only " << kills_during_flushes << " kills in a flush";
    SaveRecord record = load();
    const Progress before = progress;
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      progress.get_cp = stamp(round);
      for (int writes = 1;; ++writes) {
        progress.get_matels.fill(writes % 1000);
        record.save_write(progress);
      }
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
    Progress written = before;
    written.get_cp = stamp(round);
    written.get_matels.fill(progress.get_matels[0]);
    ASSERT_TRUE(progress == before || progress == written)
        << "round " << round << " found " << progress.get_cp << " credits, not " << before.get_cp
        << " or " << written.get_cp;
    rounds_written += progress == written;
  }
  EXPECT_GT(rounds_written, 0) << "no flush ever got through";
}

}  // namespace
}  // namespace sortie
