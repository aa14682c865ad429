#include "host/desktop/file_storage.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <set>

#include "host/save_files.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(Files, KeepingAsideOverwritesNothing) {
  FileStorage storage(folder, "save");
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
  FileStorage storage(folder, "save");
  EXPECT_THROW(storage.read("save"), StorageError);
  EXPECT_THROW(storage.keep_aside("save"), StorageError);
}

TEST_F(Files, AFullDiskLeavesTheOldTextAndNoLitter) {
  FileStorage storage(folder, "save");
  storage.write("save", "old");
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit tiny = {10, usual.rlim_max};
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tiny);
  EXPECT_THROW(storage.write("save", std::string(100, 'x')), StorageError);
  setrlimit(RLIMIT_FSIZE, &usual);
  EXPECT_EQ(storage.read("save"), "old");
  EXPECT_EQ(names_in(folder), (std::set<std::string>{"save.lock", "save.toml"}));
}

TEST_F(Files, AStartRemovesTheTemporaryFilesOfKilledWritesAndNothingElse) {
  const std::vector<std::string> strays = {"vntr_sp_save.toml.12.tmp", "vntr_sp_save.toml.345.tmp",
                                           "vntr_sp_save.toml.345-2.tmp"};
  const std::vector<std::string> others = {
      "vntr_sp_save.toml.tmp",    "vntr_sp_save.toml.x1.tmp",        "vntr_sp_save.toml.12.tmpx",
      "other.toml.12.tmp",        "vntr_sp_save.kept-1.toml.12.tmp", "vntr_sp_save.toml.12-.tmp",
      "vntr_sp_save.toml.-2.tmp", "vntr_sp_save.toml.1-2-3.tmp"};
  for (const auto& name : strays) put_file(folder / name, "killed");
  for (const auto& name : others) put_file(folder / name, "someone else's");
  // Named as the game's own, but no write of the game makes a folder or a link.
  const fs::path empty_folder = folder / "vntr_sp_save.toml.77.tmp";
  const fs::path link = folder / "vntr_sp_save.toml.78.tmp";
  fs::create_directories(empty_folder);
  put_file(folder / "linked", "someone else's");
  fs::create_symlink("linked", link);
  FileStorage storage(folder, save_store_name);
  for (const auto& name : strays) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (const auto& name : others) EXPECT_TRUE(fs::exists(folder / name)) << name;
  EXPECT_TRUE(fs::is_directory(empty_folder));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(text_of(folder / "linked"), "someone else's");

  put_file(folder / strays[0], "being written");
  FileStorage later(folder, save_store_name);
  EXPECT_TRUE(fs::exists(folder / strays[0])) << "the first game may be writing it";
}

// People keep the record in a synced folder and link to it from the game's.
TEST_F(Files, ALinkedRecordIsWrittenThroughItsLink) {
  const fs::path synced = folder / "synced" / "save.toml";
  put_file(synced, "old");
  fs::create_directories(folder / "game");
  fs::create_symlink("../synced/save.toml", folder / "game" / "save.toml");
  FileStorage linked(folder / "game", "save");
  EXPECT_EQ(linked.read("save"), "old");

  linked.write("save", "new");
  EXPECT_TRUE(fs::is_symlink(folder / "game" / "save.toml"));
  EXPECT_EQ(text_of(synced), "new");
  const std::string kept = linked.keep_aside("save");
  EXPECT_FALSE(fs::is_symlink(kept)) << "it would follow the record";
  linked.write("save", "newer");
  EXPECT_EQ(text_of(kept), "new");

  linked.erase("save");
  EXPECT_FALSE(fs::exists(synced));
  EXPECT_EQ(linked.read("save"), std::nullopt);
  linked.write("save", "fresh");
  EXPECT_EQ(text_of(synced), "fresh");
  EXPECT_TRUE(fs::is_symlink(folder / "game" / "save.toml"));
  EXPECT_EQ(names_in(folder / "synced"), (std::set<std::string>{"save.lock", "save.toml"}))
      << "no litter";
}

// Anyone who may write in the save folder can put something at the name that the next temporary
// file will have, since that holds the game's process. A pipe would hold the game up for good, a
// link would have it write outside the folder and then put the link in the record's place, and a
// folder would fail every save. Each stays where it is, and the save goes to another name.
TEST_F(Files, TheTemporaryIsAlwaysANewFileOfTheGamesOwn) {
  const fs::path outside = fs::path(folder) += "-outside";
  const std::string own = "vntr_sp_save.toml." + std::to_string(getpid());
  const fs::path taken[] = {folder / (own + ".tmp"), folder / (own + "-1.tmp")};
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    fs::file_type stays;
  };
  const Case cases[] = {
      {"a named pipe", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
       fs::file_type::fifo},
      {"a link out of the folder", [&](const fs::path& at) { fs::create_symlink(outside, at); },
       fs::file_type::symlink},
      {"an empty folder", [](const fs::path& at) { fs::create_directories(at); },
       fs::file_type::directory},
  };
  alarm(60);  // A write that opens the pipe would wait for a reader for ever.
  for (const auto& [name, make, stays] : cases) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    put_file(outside, "someone else's");
    for (const auto& at : taken) make(at);
    FileStorage storage(folder, save_store_name);
    EXPECT_EQ(start_on(storage), std::vector<std::string>{}) << name;
    storage.write(save_store_name, "saved");
    EXPECT_EQ(fs::symlink_status(record).type(), fs::file_type::regular) << name;
    EXPECT_EQ(text_of(record), "saved") << name;
    EXPECT_EQ(text_of(outside), "someone else's") << name;
    for (const auto& at : taken) EXPECT_EQ(fs::symlink_status(at).type(), stays) << name;
    EXPECT_EQ(names_in(folder), (std::set<std::string>{taken[0].filename(), taken[1].filename(),
                                                       "vntr_sp_save.lock", "vntr_sp_save.toml"}))
        << name << ": no litter";
  }
  alarm(0);
  fs::remove(outside);
}

// A named pipe would hold up the start, and a huge file take all the memory there is; a whole
// record that a long comment makes huge is refused for its size alone.
TEST_F(Files, WhatNoGameWroteIsKeptAsideAndReplaced) {
  constexpr size_t huge = 50'000'000;
  const std::string whole = fresh_record();
  const auto with_comment = [&](size_t size) {
    return whole + "#" + std::string(size - whole.size() - 2, 'x') + "\n";
  };
  struct Case {
    std::function<void()> make;
    std::string why;
  };
  const Case cases[] = {
      {[&] { ASSERT_EQ(mkfifo(record.c_str(), 0600), 0); }, "not a plain file"},
      {[&] { put_file(record, with_comment(huge)); }, "far larger than anything the game writes"},
  };
  const fs::path kept = folder / "vntr_sp_save.kept-1.toml";
  for (const auto& [make, why] : cases) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    make();
    FileStorage storage(folder, save_store_name);
    EXPECT_THAT(start_on(storage),
                ElementsAre(HasSubstr("can't be read (" + record.string() + ": " + why + ")")));
    EXPECT_TRUE(text_of(record) == whole) << "a fresh record in its place";
    EXPECT_TRUE(fs::is_fifo(kept) || fs::file_size(kept) == huge);
  }

  fs::remove_all(folder);
  put_file(record, with_comment(1'000'000));
  FileStorage storage(folder, save_store_name);
  EXPECT_EQ(start_on(storage), std::vector<std::string>{}) << "a record with a shorter comment";
}

TEST_F(Files, EachTroubleIsReportedForWhatItIs) {
  put_file(record, "");
  FileStorage storage(folder, save_store_name);
  EXPECT_THAT(start_on(storage), ElementsAre(HasSubstr("The save record is empty. It is kept as")));

  // A plain file whose read fails, linked into a folder that no file can be made in, so neither
  // the lock file that would let the game keep it aside.
  const fs::path failing = folder / "failing";
  fs::create_directories(failing);
  fs::create_symlink("/proc/self/mem", failing / "vntr_sp_save.toml");
  FileStorage unreadable(failing, save_store_name);
  const std::string why = (failing / "vntr_sp_save.toml").string() + ": Input/output error";
  EXPECT_THAT(start_on(unreadable),
              ElementsAre("The save record can't be read (" + why +
                          "). It could not be kept aside (/proc/self/vntr_sp_save.lock: No such "
                          "file or directory), so it is left alone and progress is not being "
                          "saved."));

  fs::create_directories(folder / "loop");
  fs::create_symlink("loop", folder / "loop" / "loop");
  FileStorage unreachable(folder / "loop" / "loop" / "saves", save_store_name);
  EXPECT_THAT(start_on(unreachable), ElementsAre(HasSubstr("Progress could not be saved"),
                                                 HasSubstr("Progress could not be saved")))
      << "there is no record to be read";

  // Links made to go round in a loop while the game runs lead nowhere, which is not a folder
  // replaced.
  const fs::path looped = folder / "looped" / "vntr_sp_save.toml";
  Game looping(looped.parent_path());
  fs::remove(looped);
  fs::create_symlink(looped.filename(), looped);
  looping.save_with_credits(1);
  EXPECT_THAT(
      looping.log.warnings,
      ElementsAre("Progress is not being saved: the links of the save record " + looped.string() +
                  " were made to go round in a loop while the game ran, so that it leads "
                  "nowhere. Close this one, mend them and start it again."));

  FileStorage nowhere("", save_store_name);
  EXPECT_EQ(nowhere.read("save"), std::nullopt);
  EXPECT_THAT(start_on(nowhere), ElementsAre(HasSubstr("not being saved: there is no folder")));
}

// The save folder renamed and made anew, with the record's link in it again: the record's folder
// is still the one held, and a copy kept aside goes into the save folder that the game opened.
TEST_F(Files, ACopyKeptAsideIsNamedWhereItIs) {
  const fs::path game = folder / "game";
  const auto link_record = [&] {
    fs::create_directories(game);
    fs::create_symlink("../synced/vntr_sp_save.toml", game / "vntr_sp_save.toml");
  };
  fs::create_directories(folder / "synced");
  link_record();
  FileStorage storage(game, save_store_name);
  storage.write(save_store_name, "damaged");
  fs::rename(game, folder / "game.old");
  link_record();
  const fs::path kept = storage.keep_aside(save_store_name);
  EXPECT_EQ(kept, folder / "game.old" / "vntr_sp_save.kept-1.toml");
  EXPECT_EQ(text_of(kept), "damaged");
}

// A writer is killed at a moment that varies from round to round. Those kills that came during a
// flush left its temporary file behind, and the test goes on until 200 of them have. Each writer
// stamps its records with its round, in the credits, which no fresh record holds. So each round
// must begin with the record that the last one ended with, and after each kill the record must be
// that very one or one that its writer wrote, whole; a record that was lost and begun afresh, at
// the start of a round or by its kill, fails that round.
TEST_F(Files, AKillDuringFlushesLeavesAWholeRecord) {
  constexpr int kills_wanted = 200;
  constexpr int rounds_at_most = 10 * kills_wanted;
  FileStorage storage(folder, save_store_name);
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
  Progress last_ended = progress;
  int kills_during_flushes = 0;
  int rounds_written = 0;
  for (int round = 0; kills_during_flushes < kills_wanted; ++round) {
    ASSERT_LT(round, rounds_at_most) << "only " << kills_during_flushes << " kills in a flush";
    SaveRecord record = load();
    const Progress before = progress;
    ASSERT_TRUE(before == last_ended) << "round " << round << " began with " << before.get_cp
                                      << " credits, not " << last_ended.get_cp;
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
    last_ended = progress;
  }
  EXPECT_GT(rounds_written, 0) << "no flush ever got through";
}

}  // namespace
}  // namespace sortie
