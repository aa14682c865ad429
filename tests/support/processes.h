// Other processes for the save tests: another game, another user's program, and the conditions
// that they start in.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace sortie {

using Lines = std::vector<std::string>;

// Who a process runs as, where the tests run as root: root may read and write in any folder, and a
// folder's permissions are what these tests are about.
struct User {
  uid_t id;
  gid_t group;
  std::vector<gid_t> also_in = {};
};
inline const User player = {65534, 65534};

// Becomes the user, where the process runs as root, with this umask. Throws where it can't.
void become(const User& user, mode_t umask = 022);
inline void as_a_player() { become(player); }

// A sandbox gives what it runs a network of its own, and with it a socket space of its own.
void in_a_sandbox();

// As on a file system that takes no locks: the system refuses each one.
void where_nothing_can_be_locked();

// As on an NFS or SMB client, which takes a lock on a whole file as one on a range of bytes: an
// exclusive lock fails on a file that is not open for writing.
void with_locks_as_over_a_network();

// A process of its own, such as a second game. It starts as `become` has it, runs `start` and
// reports what that said, then waits until it is told to go on, to run `then` and end.
class Process {
 public:
  Process(
      const std::function<void()>& become, const std::function<Lines()>& start,
      const std::function<Lines()>& then = [] { return Lines(); });
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() { go_on(); }

  const Lines& started() const { return started_; }
  Lines go_on();

 private:
  void say(const Lines& lines) const;
  Lines hear() const;

  pid_t pid_ = -1;
  int channel_ = -1;
  Lines started_;
};

}  // namespace sortie
