/*
 * Checks how the save folder is chosen from an explicit argument, XDG_DATA_HOME and HOME, in that
 * order. Each case sets both variables through scoped objects, which put the earlier values back
 * before the next case.
 */
#include "host/desktop/save_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace sortie {
namespace {

// Sets a variable for the life of the object, or unsets it for nullptr.
class Variable {
 public:
  Variable(const char* name, const char* value) : name_(name) {
    // Copied, since the text that getenv points to may not survive the setenv below.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~Variable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  // A copy would restore the variable a second time, perhaps over a newer value.
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SaveFolder, FollowsTheBaseFolderRulesAndElseFindsNone) {
  struct Case {
    const char* data_home;
    const char* home;
    const char* folder;
  };
  // Empty or relative values count as unset: "data" falls back to HOME, and "home/ada" leaves no
  // folder at all.
  constexpr Case cases[] = {
      {"/data", "/home/ada", "/data/iron-sortie"},
      {nullptr, "/home/ada", "/home/ada/.local/share/iron-sortie"},
      {"", "/home/ada", "/home/ada/.local/share/iron-sortie"},
      {"data", "/home/ada", "/home/ada/.local/share/iron-sortie"},
      {nullptr, "", ""},
      {"", "home/ada", ""},
      {nullptr, nullptr, ""},
  };
  for (const auto& [data_home, home, folder] : cases) {
    const Variable data_variable("XDG_DATA_HOME", data_home);
    const Variable home_variable("HOME", home);
    EXPECT_EQ(find_save_folder(""), folder)
        << (data_home ? data_home : "unset") << ", " << (home ? home : "unset");
    // A folder given outright is returned as it stands, even a relative one, whatever the
    // variables hold.
    EXPECT_EQ(find_save_folder("saves"), "saves");
  }
}

}  // namespace
}  // namespace sortie
