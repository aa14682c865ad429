// How the game keeps two copies of itself, and other users, from saving over each other's progress.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#include "host/save_files.h"
#include "support/processes.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(Files, ASecondGameOnTheFolderPlaysOnWithoutSaving) {
  auto first = std::make_unique<FileStorage>(folder, save_store_name);
  ASSERT_EQ(start_on(*first), std::vector<std::string>{});
  first->write("save", "the first game's");
  const std::string first_record = text_of(record);
  FileStorage second(folder, save_store_name);
  EXPECT_EQ(second.read("save"), "the first game's");
  EXPECT_THROW(second.write("save", "the second game's"), StorageUnavailable);
  EXPECT_THROW(second.erase("save"), StorageUnavailable);
  EXPECT_THROW(second.keep_aside("save"), StorageUnavailable);
  EXPECT_THAT(start_on(second), ElementsAre(HasSubstr("another copy of the game is using")));
  EXPECT_EQ(text_of(record), first_record);
  EXPECT_EQ(first->read("save"), "the first game's");

  first.reset();  // It closes, and the next game to start saves.
  FileStorage third(folder, save_store_name);
  EXPECT_EQ(start_on(third), std::vector<std::string>{});
  EXPECT_THROW(second.write("save", "the second game's"), StorageUnavailable);
}

// Two save folders, each with a link that leads (here by a chain) to one record in a synced folder,
// are one folder: the game that came second must neither save nor clear what the first is writing.
TEST_F(Files, FoldersLinkedToOneRecordAreGuardedAsOne) {
  const fs::path synced = folder / "synced";
  fs::create_directories(synced);
  fs::create_directories(folder / "a");
  fs::create_directories(folder / "b");
  fs::create_symlink("../synced/vntr_sp_save.toml", folder / "a" / "vntr_sp_save.toml");
  fs::create_symlink("../a/vntr_sp_save.toml", folder / "b" / "vntr_sp_save.toml");
  auto first = std::make_unique<FileStorage>(folder / "a", save_store_name);
  ASSERT_EQ(start_on(*first), std::vector<std::string>{});
  const std::string first_record = text_of(synced / "vntr_sp_save.toml");
  const fs::path being_written = synced / "vntr_sp_save.toml.1.tmp";
  put_file(being_written, "the first game's purchase");

  for (const fs::path& other : {folder / "b", synced, folder / "a"}) {
    FileStorage second(other, save_store_name);
    EXPECT_THAT(start_on(second),
                ElementsAre(HasSubstr("another copy of the game is using the save "
                                      "folder " +
                                      fs::canonical(synced).string() + ".")))
        << other;
    EXPECT_TRUE(fs::exists(being_written)) << other;
    EXPECT_TRUE(text_of(synced / "vntr_sp_save.toml") == first_record) << other;
  }
  EXPECT_NO_THROW(first->write(save_store_name, first_record));

  first.reset();
  FileStorage second(folder / "b", save_store_name);
  EXPECT_FALSE(fs::exists(being_written));
  EXPECT_EQ(start_on(second), std::vector<std::string>{});
}

// A second game then holds the new folder, and the first one's saves would overwrite its progress.
TEST_F(Files, AFolderMadeAnewOrPointedElsewhereWhileTheGameRunsIsSavedIntoNoMore) {
  const fs::path synced = folder / "synced";
  const fs::path other = folder / "other";
  const fs::path game = folder / "game";
  const auto make_anew = [](const fs::path& path) {
    fs::rename(path, fs::path(path) += ".old");
    fs::create_directories(path);
  };
  struct Case {
    const char* name;
    fs::path save_folder;
    std::function<void()> change;
    fs::path second_folder;
    std::string words;
  };
  const Case cases[] = {
      {"the save folder", folder, [&] { make_anew(folder); }, folder,
       "the save folder " + folder.string() + " was removed or replaced while the game ran"},
      {"the folder that its record links to", game, [&] { make_anew(synced); }, synced,
       "the save folder " + synced.string() + " was removed or replaced while the game ran"},
      {"the record's link, pointed at another folder", game,
       [&] {
         fs::remove(game / "vntr_sp_save.toml");
         fs::create_symlink("../other/vntr_sp_save.toml", game / "vntr_sp_save.toml");
       },
       other,
       "the save record " + (game / "vntr_sp_save.toml").string() +
           " was pointed at another folder, " + other.string() + ", while the game ran"},
  };
  for (const auto& [name, save_folder, change, second_folder, words] : cases) {
    fs::remove_all(folder);
    fs::remove_all(fs::path(folder) += ".old");
    fs::create_directories(synced);
    fs::create_directories(other);
    fs::create_directories(game);
    fs::create_symlink("../synced/vntr_sp_save.toml", game / "vntr_sp_save.toml");
    Game first(save_folder);
    change();
    FileStorage second(second_folder, save_store_name);
    ASSERT_EQ(start_on(second), std::vector<std::string>{}) << name;
    const std::string second_record = text_of(second_folder / "vntr_sp_save.toml");
    first.save_with_credits(1);
    EXPECT_THAT(first.log.warnings, ElementsAre(HasSubstr("Progress is not being saved: " + words)))
        << name;
    EXPECT_TRUE(text_of(second_folder / "vntr_sp_save.toml") == second_record) << name;
  }
  fs::remove_all(fs::path(folder) += ".old");
}

// Say the record links into a synced folder or onto a drive that is not there yet when the game
// starts. Once it is, the game may save there only if it holds the folder and the record in it is
// still the one that it read: none.
TEST_F(Files, AGameStartedBeforeItsFolderAppearedSavesThereOnlyOverWhatItRead) {
  const fs::path synced = folder / "synced";
  const fs::path game = folder / "game";
  const fs::path record_there = synced / "vntr_sp_save.toml";
  struct Case {
    const char* name;
    bool another_game_saves_there;
    bool and_still_runs;
    std::string words;  // Of the late game's save; none where it is made.
  };
  const Case cases[] = {
      {"while another game holds it", true, true,
       "another copy of the game is using the save folder "},
      {"over another game's record", true, false,
       "appeared or changed after the game started, and the record in it is not the one that "
       "this game read"},
      {"into a folder that appeared empty", false, false, ""},
  };
  for (const auto& [name, another_game_saves_there, and_still_runs, words] : cases) {
    fs::remove_all(folder);
    fs::create_directories(game);
    fs::create_symlink("../synced/vntr_sp_save.toml", game / "vntr_sp_save.toml");
    Game late(game);
    const auto not_there =
        testing::AllOf(HasSubstr("Progress could not be saved: " + folder.string()),
                       HasSubstr(": No such file or directory"));
    ASSERT_THAT(late.log.warnings, ElementsAre(not_there, not_there)) << name;

    fs::create_directories(synced);
    std::unique_ptr<FileStorage> another;
    if (another_game_saves_there) {
      another = std::make_unique<FileStorage>(synced, save_store_name);
      ASSERT_EQ(start_on(*another), std::vector<std::string>{}) << name;
    }
    if (!and_still_runs) another.reset();
    const std::string before = fs::exists(record_there) ? text_of(record_there) : "";
    late.save_with_credits(1);
    if (!words.empty()) {
      EXPECT_THAT(late.log.warnings, ElementsAre(not_there, not_there, HasSubstr(words))) << name;
      EXPECT_TRUE(text_of(record_there) == before) << name;
      continue;
    }
    EXPECT_EQ(late.log.warnings.size(), 2) << name;
    EXPECT_THAT(text_of(record_there), HasSubstr("get_cp = 1")) << name;
    FileStorage next(synced, save_store_name);
    EXPECT_THAT(start_on(next), ElementsAre(HasSubstr("another copy of the game is using")))
        << "the late game holds the folder now";
  }
}

// What another user can take hold of, of a save folder that they may not write in: the folder's
// own lock where they may read the folder, and the game's lock file where they may open it. All is
// held until the process ends.
Lines take_hold_of(const fs::path& saves) {
  Lines held;
  const int folder_itself = open(saves.c_str(), O_RDONLY | O_DIRECTORY);
  if (folder_itself >= 0 && flock(folder_itself, LOCK_EX | LOCK_NB) == 0) {
    held.push_back("the folder");
  }
  const fs::path lock_file = saves / "vntr_sp_save.lock";
  const int lock = open(lock_file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW, 0666);
  if (lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0) held.push_back("the lock file");
  return held;
}

std::string joined(const Lines& lines) {
  std::string text;
  for (const auto& line : lines) text += (text.empty() ? "" : ", ") + line;
  return text;
}

// The save folder is the player's, whoever else may look in. Another user can't take what a game
// of the player's locks the folder by, nor hold anything else that would keep it from saving.
TEST_F(Files, NothingThatAnotherUserTakesHoldOfKeepsTheGameFromSaving) {
  if (geteuid() != 0) GTEST_SKIP() << "it takes root to start another user's process";
  const fs::path data = folder / "share";
  const fs::path saves = data / "iron-sortie";
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a folder that an earlier game made", [&] { FileStorage earlier(saves, save_store_name); }},
      {"a folder that the player made open to all", [&] { open_to_all(saves); }},
  };
  for (const auto& [name, make] : cases) {
    fs::remove_all(folder);
    open_to_all(folder);
    open_to_all(data);
    make();
    Process another_user(as_a_player, [&] { return take_hold_of(saves); });
    Game game(saves);
    game.save_with_credits(1);
    EXPECT_EQ(game.log.warnings, Lines{})
        << name << ", held by another: " << joined(another_user.started());
    EXPECT_THAT(text_of(saves / "vntr_sp_save.toml"), HasSubstr("get_cp = 1")) << name;
  }

  // What a game makes, from the save folder up to the first folder that is there.
  fs::remove_all(folder);
  fs::create_directories(folder);
  FileStorage game(saves, save_store_name);
  const auto mode_of = [](const fs::path& made) { return fs::status(made).permissions(); };
  EXPECT_EQ(mode_of(data), fs::perms::owner_all);
  EXPECT_EQ(mode_of(saves), fs::perms::owner_all);
  EXPECT_EQ(mode_of(saves / "vntr_sp_save.lock"), fs::perms::owner_read | fs::perms::owner_write);
}

// A folder that the player may put files in but not list can't be opened to lock it. Two games
// there must still not both save, wherever the second one runs: the second one's close would drop
// the first one's purchase.
TEST_F(Files, AFolderThatCanBeWrittenButNotListedIsGuardedToo) {
  const fs::path unlisted = folder / "unlisted";
  struct Case {
    const char* name;
    std::function<void()> second_starts;
  };
  const Case cases[] = {
      {"in another process", as_a_player},
      {"in a sandbox",
       [] {
         in_a_sandbox();
         as_a_player();
       }},
  };
  for (const auto& [name, second_starts] : cases) {
    fs::remove_all(folder);
    open_to_all(folder);
    fs::create_directories(unlisted);
    if (geteuid() == 0) {
      ASSERT_EQ(chown(unlisted.c_str(), 65534, 65534), 0);
    }
    fs::permissions(unlisted, fs::perms::owner_write | fs::perms::owner_exec |
                                  fs::perms::group_write | fs::perms::group_exec |
                                  fs::perms::others_write | fs::perms::others_exec);
    std::optional<Game> first;
    Process first_game(
        as_a_player,
        [&] {
          first.emplace(unlisted);
          return first->log.warnings;
        },
        [&] {
          first->save_with_credits(1);  // A purchase.
          return first->log.warnings;
        });
    ASSERT_EQ(first_game.started(), Lines{}) << name;
    Process second_game(second_starts, [&] {
      FileStorage second(unlisted, save_store_name);
      return start_on(second);
    });
    // Its lock file is open to the folder's group, which may write there.
    EXPECT_THAT(second_game.started(),
                ElementsAre(HasSubstr("Progress is not being saved: the lock file " +
                                      (unlisted / "vntr_sp_save.lock").string() +
                                      " of the save folder is held by another copy of the game or "
                                      "by another program.")))
        << name;
    second_game.go_on();
    EXPECT_EQ(first_game.go_on(), Lines{}) << name;
    fs::permissions(unlisted, fs::perms::owner_all);
    EXPECT_THAT(text_of(unlisted / "vntr_sp_save.toml"), HasSubstr("get_cp = 1")) << name;
  }
}

// A game started where the player may not write yet, say on a drive that is mounted read-only,
// claims the folder once they may. By then another game or a sync may have changed the record
// that it read, even by no more than its size or its time, and the late game's save would put its
// own progress in place of that.
TEST_F(Files, AFolderOpenedUpLaterIsSavedIntoOnlyOverTheRecordThatWasRead) {
  const std::string whole = fresh_record();
  const auto modified = [&] {
    struct stat facts {};
    stat(record.c_str(), &facts);
    return facts.st_mtim;
  };
  const auto set_modified = [&](timespec when) {
    const timespec times[] = {when, when};
    utimensat(AT_FDCWD, record.c_str(), times, 0);
  };
  struct Case {
    const char* name;
    std::function<void()> change;
    bool saves;
  };
  const Case cases[] = {
      {"as it was read", [] {}, true},
      {"grown, with its time kept",
       [&] {
         const timespec then = modified();
         std::ofstream(record, std::ios::app) << "# a note\n";
         set_modified(then);
       },
       false},
      {"touched",
       [&] {
         set_modified({modified().tv_sec - 3600, 0});
       },
       false},
      {"saved by another game",
       [&] {
         Game another(folder);
         another.save_with_credits(2);
       },
       false},
  };
  for (const auto& [name, change, saves] : cases) {
    fs::remove_all(folder);
    Process player(as_a_player, [&] {
      put_file(record, whole);
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
      Game late(folder);
      Lines said = late.log.warnings;
      fs::permissions(folder, fs::perms::owner_all);
      change();
      const std::string before = text_of(record);
      late.save_with_credits(1);
      said.insert(said.end(), late.log.warnings.begin() + said.size(), late.log.warnings.end());
      said.push_back(text_of(record) == before ? "the record stays" : "the record is replaced");
      return said;
    });
    const auto not_yet =
        HasSubstr("Progress could not be saved: " + (folder / "vntr_sp_save.lock").string() +
                  ": Permission denied");
    if (saves) {
      EXPECT_THAT(player.started(), ElementsAre(not_yet, "the record is replaced")) << name;
      EXPECT_THAT(text_of(record), HasSubstr("get_cp = 1")) << name;
    } else {
      EXPECT_THAT(player.started(),
                  ElementsAre(not_yet, HasSubstr("appeared or changed after the game started"),
                              "the record stays"))
          << name;
    }
  }
}

// Another process may point the record's link elsewhere at any moment, or a link to a folder on
// its way, also between the game's look at where the link leads and its change. Only the folder
// that the game holds may be changed, and a warning names where the link led when the game looked,
// not where it leads by the time the warning is read. A link pointed at another path of that folder
// leads there still.
TEST_F(Files, ALinkPointedElsewhereDuringSavesLeadsNoneOfThemThere) {
  const fs::path game_folder = folder / "game";
  const fs::path link = game_folder / "vntr_sp_save.toml";
  const fs::path other = folder / "other";
  const fs::path synced = folder / "synced";
  const fs::path current = folder / "current";  // A link to one folder or the other.
  const auto point = [](const fs::path& at, const std::string& target) {
    const fs::path next = fs::path(at) += ".next";
    fs::create_symlink(target, next);
    fs::rename(next, at);
  };
  const auto point_at = [&](const std::string& target) { point(link, target); };
  fs::create_directories(synced);
  fs::create_directories(game_folder);
  point(current, "synced");
  point_at("../synced/vntr_sp_save.toml");
  Game game(game_folder);
  ASSERT_EQ(game.log.warnings, Lines{});
  FileStorage another(other, save_store_name);
  ASSERT_EQ(start_on(another), Lines{});
  const std::string others_record = text_of(other / "vntr_sp_save.toml");

  std::atomic<bool> done = false;
  std::thread pointer([&] {
    const std::string targets[] = {"../synced/vntr_sp_save.toml", "../other/vntr_sp_save.toml",
                                   "../current/vntr_sp_save.toml"};
    for (int turn = 0; !done; ++turn) {
      if (turn % 8 == 0) point_at(targets[turn / 8 % std::size(targets)]);
      point(current, turn % 2 ? "other" : "synced");
    }
  });
  int changed = 0;
  std::set<std::string> named_elsewhere;
  for (int change = 0; change < 4000; ++change) {
    try {
      if (change % 2) {
        game.storage.erase(save_store_name);
      } else {
        game.storage.write(save_store_name, "save " + std::to_string(change));
      }
      ++changed;
    } catch (const StorageUnavailable& refused) {
      // Pointed at the other folder when the game looked.
      const std::string words = refused.what();
      const std::string lead = "was pointed at another folder, ";
      if (const size_t at = words.find(lead); at != std::string::npos) {
        named_elsewhere.insert(
            words.substr(at + lead.size(), words.find(',', at + lead.size()) - at - lead.size()));
      }
    }
  }
  done = true;
  pointer.join();
  EXPECT_GT(changed, 0);
  EXPECT_TRUE(text_of(other / "vntr_sp_save.toml") == others_record);
  EXPECT_EQ(names_in(other), (std::set<std::string>{"vntr_sp_save.lock", "vntr_sp_save.toml"}));
  EXPECT_FALSE(named_elsewhere.empty());
  for (const auto& named : named_elsewhere) {
    EXPECT_THAT(named, testing::AnyOf(other.string(), current.string())) << "not the folder held";
  }

  fs::create_directory_symlink("synced", folder / "also-synced");
  point_at("../also-synced/vntr_sp_save.toml");
  game.save_with_credits(3);
  EXPECT_EQ(game.log.warnings, Lines{});
  EXPECT_THAT(text_of(folder / "synced" / "vntr_sp_save.toml"), HasSubstr("get_cp = 3"));
}

// A network file system, as an NFS or SMB client, takes a lock only on a file open for writing.
TEST_F(Files, AFolderOnANetworkFileSystemIsLockedToo) {
  Process game(with_locks_as_over_a_network, [&] {
    Game over_a_network(folder);
    over_a_network.save_with_credits(1);
    FileStorage second(folder, save_store_name);
    Lines said = over_a_network.log.warnings;
    for (const auto& line : start_on(second)) said.push_back(line);
    return said;
  });
  EXPECT_THAT(game.started(), ElementsAre(HasSubstr("another copy of the game is using")));
  EXPECT_THAT(text_of(record), HasSubstr("get_cp = 1"));
}

// A clean-up, or a sync that replaces the files of a synced folder, may remove the lock file while
// a game runs. The game then saves on only where no game started since, which would have taken a
// lock file of its own there, has saved or still runs.
TEST_F(Files, ALockFileRemovedWhileTheGameRunsLetsNoOtherGameBeSavedOver) {
  const fs::path lock = folder / "vntr_sp_save.lock";
  const auto remove = [&] { fs::remove(lock); };
  const auto replace = [&] {
    const fs::path synced = fs::path(lock) += ".synced";
    put_file(synced, "");
    fs::permissions(synced, fs::perms::owner_read | fs::perms::owner_write);
    fs::rename(synced, lock);
  };
  struct Case {
    const char* name;
    std::function<void()> change;
    bool another_starts;
    bool and_still_runs;
    std::string words;  // Of the first game's save; none where it is made.
  };
  const Case cases[] = {
      {"removed, with no other game about", remove, false, false, ""},
      {"replaced, with no other game about", replace, false, false, ""},
      {"removed, while another game runs", remove, true, true,
       "another copy of the game is using the save folder"},
      {"replaced, while another game runs", replace, true, true,
       "another copy of the game is using the save folder"},
      {"removed, after another game saved", remove, true, false,
       "was removed while the game ran, and the record there has changed since this game saved "
       "it"},
  };
  for (const auto& [name, change, another_starts, and_still_runs, words] : cases) {
    fs::remove_all(folder);
    Game first(folder);
    first.save_with_credits(1);
    change();
    std::optional<Game> another;
    if (another_starts) {
      another.emplace(folder);
      ASSERT_EQ(another->log.warnings, Lines{}) << name;
      another->save_with_credits(2);
    }
    if (!and_still_runs) another.reset();
    const std::string before = text_of(record);
    first.save_with_credits(3);
    if (!words.empty()) {
      EXPECT_THAT(first.log.warnings, ElementsAre(HasSubstr(words))) << name;
      EXPECT_TRUE(text_of(record) == before) << name;
      continue;
    }
    EXPECT_EQ(first.log.warnings, Lines{}) << name;
    EXPECT_THAT(text_of(record), HasSubstr("get_cp = 3")) << name;
    FileStorage next(folder, save_store_name);
    EXPECT_THAT(start_on(next), ElementsAre(HasSubstr("another copy of the game is using")))
        << name << ": the first game holds the new lock file";
  }
}

// Another user may make a folder inside one that anyone may write in, and a link in it to a
// private file of the player's, or to a folder of theirs. A game started there must neither write
// over what the link leads to nor copy it aside where that user can read it.
TEST_F(Files, ALinkThatAnotherUserMadeIsNeverFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "it takes root to make another user's link";
  const User another_user = {65533, 65533};
  const fs::path anyones = folder / "anyones";
  const fs::path theirs = anyones / "theirs";
  const fs::path home = folder / "home";
  const fs::path secret = home / "secret.txt";
  const auto link_of = [](const User& owner, const fs::path& target, const fs::path& at) {
    fs::create_symlink(target, at);
    ASSERT_EQ(lchown(at.c_str(), owner.id, owner.group), 0);
  };
  struct Case {
    const char* name;
    std::function<void()> make;
    fs::path save_folder;
    std::string words;  // None where the game saves.
  };
  const Case cases[] = {
      {"the record", [&] { link_of(another_user, secret, theirs / "vntr_sp_save.toml"); }, theirs,
       "the save record " + (theirs / "vntr_sp_save.toml").string() +
           " is a link that another user made, so it is left alone."},
      {"a folder on the record's way", [&] { link_of(another_user, home, theirs / "saves"); },
       theirs / "saves",
       "the save record " + (theirs / "saves" / "vntr_sp_save.toml").string() +
           " is reached through " + (theirs / "saves").string() +
           ", a link that another user made, so it is left alone."},
      {"a link of root's",
       [&] {
         link_of({0, 0}, home, theirs / "saves");
       },
       theirs / "saves", ""},
  };
  for (const auto& [name, make, save_folder, words] : cases) {
    fs::remove_all(folder);
    open_to_all(folder);
    fs::create_directories(theirs);
    fs::permissions(anyones, fs::perms::all | fs::perms::sticky_bit);
    ASSERT_EQ(chown(theirs.c_str(), another_user.id, another_user.group), 0);
    fs::permissions(theirs, fs::perms::all);
    put_file(secret, "the player's own");
    ASSERT_EQ(chown(home.c_str(), player.id, player.group), 0);
    ASSERT_EQ(chown(secret.c_str(), player.id, player.group), 0);
    fs::permissions(home, fs::perms::owner_all);
    make();
    Process game(as_a_player, [&] {
      Game there(save_folder);
      there.save_with_credits(1);
      return there.log.warnings;
    });
    if (words.empty()) {
      EXPECT_EQ(game.started(), Lines{}) << name;
      EXPECT_THAT(text_of(home / "vntr_sp_save.toml"), HasSubstr("get_cp = 1")) << name;
      continue;
    }
    EXPECT_THAT(game.started(), ElementsAre("Progress is not being saved: " + words)) << name;
    EXPECT_EQ(text_of(secret), "the player's own") << name;
    EXPECT_EQ(names_in(home), std::set<std::string>{"secret.txt"}) << name;
    EXPECT_EQ(names_in(theirs).size(), 1) << name << ": only the link";
  }
}

// A folder of a group's, which each of its users may write in. Each plays there in turn, with a
// umask that leaves the group out or lets it in, and each saves; two at once still can't.
TEST_F(Files, TheUsersOfAGroupSaveInItsFolderInTurn) {
  if (geteuid() != 0) GTEST_SKIP() << "it takes root to start other users' processes";
  constexpr gid_t crew = 65530;
  const User first = {65533, 65533, {crew}};
  const User second = {65532, 65532, {crew}};
  const fs::path shared = folder / "shared";
  open_to_all(folder);
  fs::create_directories(shared);
  ASSERT_EQ(chown(shared.c_str(), first.id, crew), 0);
  fs::permissions(shared, fs::perms::owner_all | fs::perms::group_all | fs::perms::set_gid);
  const auto plays = [&](const User& who, mode_t umask, int credits) {
    Process turn([&] { become(who, umask); },
                 [&] {
                   Game game(shared);
                   game.save_with_credits(credits);
                   return game.log.warnings;
                 });
    return turn.started();
  };
  EXPECT_EQ(plays(first, 022, 1), Lines{});
  EXPECT_EQ(plays(second, 002, 2), Lines{});
  EXPECT_EQ(plays(first, 002, 3), Lines{});
  EXPECT_EQ(plays(second, 022, 4), Lines{});
  EXPECT_THAT(text_of(shared / "vntr_sp_save.toml"), HasSubstr("get_cp = 4"));

  std::optional<Game> playing;
  Process one([&] { become(first); },
              [&] {
                playing.emplace(shared);
                return playing->log.warnings;
              });
  ASSERT_EQ(one.started(), Lines{});
  EXPECT_THAT(plays(second, 002, 5),
              ElementsAre(HasSubstr("is held by another copy of the game or by another program")));
  one.go_on();

  // One that the group can't open, as an earlier version made, is named for what it is.
  const fs::path lock = shared / "vntr_sp_save.lock";
  ASSERT_EQ(chown(lock.c_str(), second.id, crew), 0);
  fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_THAT(plays(first, 002, 6),
              ElementsAre("Progress is not being saved: the save folder " + shared.string() +
                          " can't be locked (" + lock.string() +
                          ": Permission denied): that lock file was left there by another user. It "
                          "may be removed once no copy of the game runs."));
}

// Run with sudo, a game that makes the lock file in the player's folder leaves it the player's.
TEST_F(Files, AGameRunAsRootInThePlayersFolderLeavesItTheirs) {
  if (geteuid() != 0) GTEST_SKIP() << "it takes root";
  fs::create_directories(folder);
  ASSERT_EQ(chown(folder.c_str(), player.id, player.group), 0);
  fs::permissions(folder, fs::perms::owner_all);
  Game(folder).save_with_credits(1);
  Process game(as_a_player, [&] {
    Game theirs(folder);
    theirs.save_with_credits(2);
    return theirs.log.warnings;
  });
  EXPECT_EQ(game.started(), Lines{});
  EXPECT_THAT(text_of(record), HasSubstr("get_cp = 2"));
}

// Some file systems take no locks. Then nothing would keep a second game from saving over this
// one's progress, so it saves nothing and says why.
TEST_F(Files, AFolderThatCanNotBeLockedIsNotSavedInto) {
  Process game(where_nothing_can_be_locked, [&] {
    Game unlocked(folder);
    unlocked.save_with_credits(1);
    return unlocked.log.warnings;
  });
  EXPECT_THAT(game.started(),
              ElementsAre("Progress is not being saved: the save folder " + folder.string() +
                          " can't be locked (" + (folder / "vntr_sp_save.lock").string() +
                          ": No locks available), so nothing would keep another copy of the game "
                          "from saving over this one's progress there."));
  EXPECT_FALSE(fs::exists(record));
}

}  // namespace
}  // namespace sortie
