// Process control for the programs under test: posix_spawn into a process
// group of their own, a pidfd to wait on, and the output kept for reports.
#include "program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/pidfd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

// Inherited entries whose name appears in setEnvironment or unsetEnvironment are dropped, then
// setEnvironment is appended. With DISPLAY=:0 inherited and "DISPLAY=:5" set, the child sees only
// DISPLAY=:5. An entry without '=' compares as a whole name.
std::vector<std::string> ChildEnvironment(const ProgramOptions& options) {
  std::vector<std::string> environment;
  auto overridden = [&](const std::string& entry) {
    const std::string name = entry.substr(0, entry.find('='));
    const auto sameName = [&](const std::string& other) { return other.substr(0, other.find('=')) == name; };
    return std::ranges::any_of(options.setEnvironment, sameName) ||
           std::ranges::find(options.unsetEnvironment, name) != options.unsetEnvironment.end();
  };
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!overridden(*entry)) {
      environment.emplace_back(*entry);
    }
  }
  environment.insert(environment.end(), options.setEnvironment.begin(), options.setEnvironment.end());
  return environment;
}

// Points into the strings' own buffers, so the strings must outlive the result and stay unchanged;
// the trailing null ends the list, as posix_spawn requires.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& text : strings) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// Rounded up, so a deadline 0.3 ms away gives a 1 ms poll rather than 0; clamped to 0..60000 ms so
// a past deadline gives 0 and the value fits an int. Longer waits come back to their loops each
// minute and poll again.
int MillisecondsUntil(Deadline deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

}  // namespace

Program::Program(const ProgramOptions& options) : logPath_(options.logPath) {
  if (options.argv.empty()) {
    throw std::runtime_error("no program to start");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input is always /dev/null, whatever else is redirected.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const auto closed = [&](int fd) {
    return std::ranges::find(options.closedStreams, fd) != options.closedStreams.end();
  };
  int pipeFds[2] = {-1, -1};
  if (options.captureOutput) {
    // O_CLOEXEC keeps both pipe ends out of the child except through the dup2 copies, so output
    // reaches end of file once the child and everything it started have closed them.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  } else {
    // Without capture, the child opens the log file itself and its standard error joins standard
    // output there.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.logPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  // File actions run in order, so these closes come after the redirections: closedStreams {2}
  // still sends standard output to the log but leaves the child no standard error.
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (closed(fd)) {
      posix_spawn_file_actions_addclose(&actions, fd);
    }
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own process group, so that it and everything it starts can be ended
  // together when a test gives up on it.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  // Group 0 makes the child's pid its group id, which Kill addresses as -pid_. The empty signal
  // mask keeps the child from inheriting signals blocked here.
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t noSignals;
  sigemptyset(&noSignals);
  posix_spawnattr_setsigmask(&attributes, &noSignals);

  // Copies, because Pointers needs strings it can take mutable pointers into.
  std::vector<std::string> argv = options.argv;
  std::vector<std::string> environment = ChildEnvironment(options);
  const std::vector<char*> argvPointers = Pointers(argv);
  const std::vector<char*> environmentPointers = Pointers(environment);
  const int error = posix_spawnp(&pid_, argv[0].c_str(), &actions, &attributes, argvPointers.data(),
                                 environmentPointers.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (options.captureOutput) {
    // The parent's write end is closed whether the spawn worked or not, leaving the child and its
    // descendants as its only writers.
    close(pipeFds[1]);
    outputFd_ = pipeFds[0];
  }
  if (error != 0) {
    if (outputFd_ >= 0) {
      close(outputFd_);
    }
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
  }
  // The pidfd turns readable when the process ends; Wait and WaitForOutput poll on it.
  pidFd_ = pidfd_open(pid_, 0);
  if (pidFd_ < 0) {
    const int openError = errno;
    // Kill runs before pidFd_ is valid; it only needs pid_.
    Kill();
    if (outputFd_ >= 0) {
      close(outputFd_);
    }
    throw std::runtime_error(std::string("pidfd_open: ") + std::strerror(openError));
  }
}

Program::~Program() {
  // A program never reaped is killed, so no child outlives its Program.
  if (!exitCode_) {
    Kill();
  }
  if (pidFd_ >= 0) {
    close(pidFd_);
  }
  if (outputFd_ >= 0) {
    close(outputFd_);
  }
}

// Once exitCode_ is set, later calls return at once. A death by signal is reported as 128 plus its
// number, so SIGKILL gives 137. CPU time sums user and system time from the rusage.
bool Program::Reap(bool block) {
  if (exitCode_) {
    return true;
  }
  int status = 0;
  rusage usage{};
  const pid_t done = wait4(pid_, &status, block ? 0 : WNOHANG, &usage);
  if (done != pid_) {
    return false;
  }
  finalCpuTime_ = std::chrono::milliseconds((usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
                                            (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000);
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

bool Program::Running() { return !Reap(false); }

std::optional<int> Program::Wait(Deadline deadline) {
  // Each pass reaps without blocking, then sleeps on the pidfd until exit or the deadline; the
  // deadline is checked only after a failed reap, so an already-ended program still reports its
  // code.
  while (!Reap(false)) {
    if (Clock::now() >= deadline) {
      return std::nullopt;
    }
    pollfd fd{pidFd_, POLLIN, 0};
    poll(&fd, 1, MillisecondsUntil(deadline));
  }
  return exitCode_;
}

void Program::Kill() {
  if (exitCode_) {
    return;
  }
  // The negative pid sends SIGKILL to the whole process group, reaching descendants that stayed in
  // it; the blocking reap then records the exit code.
  kill(-pid_, SIGKILL);
  Reap(true);
}

// An ended program reports the rusage total taken when it was reaped; a running one is read from
// /proc, where 250 ticks at 100 ticks a second give 2500 ms.
std::chrono::milliseconds Program::CpuTime() {
  if (!Running()) {
    return finalCpuTime_;
  }
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  std::getline(stat, line);
  // utime and stime are the 12th and 13th fields after the parenthesised
  // command name.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 0; i < 13 && fields >> field; ++i) {
    if (i >= 11) {
      ticks += std::stol(field);
    }
  }
  return std::chrono::milliseconds(ticks * 1000 / sysconf(_SC_CLK_TCK));
}

// Drains the pipe without blocking: the zero timeout returns as soon as nothing is ready, and end
// of file or a read error also ends the drain.
void Program::ReadAvailableOutput() {
  char buffer[4096];
  for (;;) {
    pollfd fd{outputFd_, POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0) {
      return;
    }
    const ssize_t got = read(outputFd_, buffer, sizeof buffer);
    if (got <= 0) {
      return;
    }
    captured_.append(buffer, static_cast<std::size_t>(got));
  }
}

// Only works with captured output; otherwise it returns false at once. It can return before the
// deadline: on a hangup with no data left, or when the process ends, after one last drain.
bool Program::WaitForOutput(const std::string& text, Deadline deadline) {
  if (outputFd_ < 0) {
    return false;
  }
  for (;;) {
    ReadAvailableOutput();
    if (captured_.find(text) != std::string::npos) {
      return true;
    }
    if (Clock::now() >= deadline) {
      return false;
    }
    pollfd fds[2] = {{outputFd_, POLLIN, 0}, {pidFd_, POLLIN, 0}};
    poll(fds, 2, MillisecondsUntil(deadline));
    if ((fds[0].revents & POLLHUP) != 0 && (fds[0].revents & POLLIN) == 0) {
      return captured_.find(text) != std::string::npos;
    }
    if ((fds[1].revents & POLLIN) != 0) {
      ReadAvailableOutput();
      return captured_.find(text) != std::string::npos;
    }
  }
}

// The state is the single character after the ')' (such as 'S'), or '?' when the stat line cannot
// be read.
std::string Program::State() {
  if (!Running()) {
    return "ended with exit code " + std::to_string(*exitCode_);
  }
  const std::string proc = "/proc/" + std::to_string(pid_);
  std::ifstream stat(proc + "/stat");
  std::string statLine;
  std::getline(stat, statLine);
  // The state follows the command name, which is in parentheses.
  const std::size_t close = statLine.rfind(')');
  const std::string state =
      close != std::string::npos && close + 2 < statLine.size() ? statLine.substr(close + 2, 1) : "?";
  std::ifstream wchan(proc + "/wchan");
  std::string waitingIn;
  std::getline(wchan, waitingIn);
  return "running (state " + state + ", waiting in " + (waitingIn.empty() ? "-" : waitingIn) + ")";
}

// Captured output comes from the pipe buffer, topped up first; otherwise the log file is read back
// whole.
std::string Program::Output() {
  if (outputFd_ >= 0) {
    ReadAvailableOutput();
    return captured_;
  }
  std::ifstream log(logPath_);
  std::ostringstream text;
  text << log.rdbuf();
  return text.str();
}
