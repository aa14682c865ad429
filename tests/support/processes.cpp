/*
 * Forks a child for a test and trades lines of text with it over a socket pair. The constructor
 * blocks until the child has run `start` and reported; `go_on` then sends one byte that releases
 * `then`, reads that report and reaps the child. A report is newline-ended lines closed by one
 * `end_of_lines` byte. The free functions change the process that calls them and offer no way
 * back, so they suit a child's `become`.
 */
#include "support/processes.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

bool locks_as_over_a_network = false;

}  // namespace

// Stands in for the system's call in the test program, which is how a test puts the game on a
// network file system that it can't mount.
extern "C" int flock(int file, int operation) noexcept {
  if (locks_as_over_a_network && (operation & LOCK_EX) != 0 &&
      (fcntl(file, F_GETFL) & O_ACCMODE) == O_RDONLY) {
    errno = EBADF;
    return -1;
  }
  // The raw system call, since calling flock here would recurse into this definition.
  return static_cast<int>(syscall(SYS_flock, file, operation));
}

namespace sortie {
namespace {

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

constexpr char end_of_lines = '\x04';

}  // namespace

void become(const User& user, mode_t mask) {
  umask(mask);
  if (geteuid() != 0) return;
  // The user goes last: once root is given up, the groups can no longer be set.
  if (setgroups(user.also_in.size(), user.also_in.data()) != 0 || setgid(user.group) != 0 ||
      setuid(user.id) != 0) {
    fail("could not become user " + std::to_string(user.id));
  }
}

void in_a_sandbox() {
  // Without root, only a new user namespace grants the right to make a network namespace.
  if (unshare(geteuid() == 0 ? CLONE_NEWNET : CLONE_NEWUSER | CLONE_NEWNET) != 0) {
    fail("could not leave the network");
  }
}

void where_nothing_can_be_locked() {
  // A number equal to SYS_flock falls through to ENOLCK; any other skips one statement, to the
  // allowing one.
  sock_filter refuse_locks[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_flock, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOLCK),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog filter = {std::size(refuse_locks), refuse_locks};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
    fail("could not refuse locks");
  }
}

void with_locks_as_over_a_network() { locks_as_over_a_network = true; }

Process::Process(const std::function<void()>& become, const std::function<Lines()>& start,
                 const std::function<Lines()>& then) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    throw std::system_error(errno, std::generic_category(), "no socket pair");
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(ends[0]);
    channel_ = ends[1];
    try {
      become();
      say(start());
      char go = 0;
      if (::read(channel_, &go, 1) == 1) say(then());
    } catch (const std::exception& failure) {
      say({std::string("failed: ") + failure.what()});
    }
    _exit(0);
  }
  // While the parent held this end too, a dead child would never read as end of file, and `hear`
  // would hang.
  close(ends[1]);
  channel_ = ends[0];
  started_ = hear();
}

Lines Process::go_on() {
  // After a first call `pid_` is 0, so the destructor's call does nothing.
  if (pid_ <= 0) return {};
  send(channel_, "g", 1, MSG_NOSIGNAL);
  Lines rest = hear();
  close(channel_);
  waitpid(std::exchange(pid_, 0), nullptr, 0);
  return rest;
}

void Process::say(const Lines& lines) const {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  text += end_of_lines;
  for (size_t done = 0; done < text.size();) {
    const ssize_t count = send(channel_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (count <= 0) return;
    done += count;
  }
}

Lines Process::hear() const {
  Lines lines(1);
  for (char next = 0; ::read(channel_, &next, 1) == 1 && next != end_of_lines;) {
    if (next == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += next;
    }
  }
  // Each newline opens a new line, so "a\nb\n" leaves {"a", "b", ""} and the last is dropped, as
  // is a line cut short by the child's death.
  lines.pop_back();
  return lines;
}

}  // namespace sortie
