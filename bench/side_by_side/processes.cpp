// Starting programs and reading their usage from /proc.
#include "processes.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// Each child gets a copy of this process's environment, followed by the subject's own entries.
extern char** environ;

namespace {

// A slack of 50,000 ns per quiet millisecond is 5% of one CPU. With quietMs = 100, up to 5 ms of
// CPU time may accumulate while the quiet period is running.
constexpr long long IDLE_SLACK_NS_PER_MS = 50'000;

// A file that cannot be read gives empty text, which the callers below read as 0 or as the '?'
// state. A process that vanishes mid-scan is therefore harmless.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Only names that are wholly a number are kept, which drops ".", ".." and named entries such as
// "self". A missing directory gives no entries.
std::vector<pid_t> NumberedEntries(const std::string& directory) {
  std::vector<pid_t> numbers;
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) {
    return numbers;
  }
  while (const dirent* entry = readdir(dir)) {
    char* end = nullptr;
    const long number = std::strtol(entry->d_name, &end, 10);
    if (end != entry->d_name && *end == '\0') {
      numbers.push_back(static_cast<pid_t>(number));
    }
  }
  closedir(dir);
  return numbers;
}

// The environment is a series of NUL-separated entries. The compare requires the whole entry to
// match, so WINEPREFIX=/a does not match WINEPREFIX=/ab.
bool HasEnvironmentEntry(pid_t pid, const std::string& entry) {
  const std::string environment = ReadFile("/proc/" + std::to_string(pid) + "/environ");
  std::size_t start = 0;
  while (start < environment.size()) {
    const std::size_t end = environment.find('\0', start);
    if (environment.compare(start, (end == std::string::npos ? environment.size() : end) - start, entry) ==
        0) {
      return true;
    }
    if (end == std::string::npos) {
      break;
    }
    start = end + 1;
  }
  return false;
}

// Callers pass the field with a leading newline so that the name cannot match inside another
// field's name. An absent field counts as 0.
long long StatusValue(const std::string& status, const char* field) {
  const std::size_t at = status.find(field);
  return at == std::string::npos ? 0 : std::atoll(status.c_str() + at + std::strlen(field));
}

// The state letter of /proc/PID/task/TID/stat: after the command's ')'.
char TaskState(const std::string& stat) {
  const std::size_t close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

}  // namespace

// Setting the process group to 0 makes the child lead a new group whose id is its pid, and
// KillAll's kill(-pid) relies on that. The name is searched for on PATH. The envp pointers point
// into `environment`, which must outlive the spawn call.
pid_t Launch(const Subject& subject) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    environment.emplace_back(*entry);
  }
  environment.insert(environment.end(), subject.environment.begin(), subject.environment.end());
  std::vector<char*> argv;
  for (const std::string& arg : subject.argv) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (std::string& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], nullptr, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    throw std::runtime_error("cannot start " + subject.argv[0] + ": " + std::strerror(error));
  }
  return pid;
}

// A marked program is found by scanning every process in /proc, because Wine's helper processes
// are not children of the harness.
std::vector<pid_t> Running::Processes() const {
  if (subject_.marker.empty()) {
    return {pid_};
  }
  std::vector<pid_t> marked;
  for (pid_t pid : NumberedEntries("/proc")) {
    if (HasEnvironmentEntry(pid, subject_.marker)) {
      marked.push_back(pid);
    }
  }
  return marked;
}

// The first schedstat number of each thread is its time on a CPU in ns. Peaks are summed per
// process, so a Wine run reports the sum of separate peaks.
Usage Running::Measure() const {
  Usage usage;
  for (pid_t pid : Processes()) {
    const std::string base = "/proc/" + std::to_string(pid);
    for (pid_t tid : NumberedEntries(base + "/task")) {
      const std::string task = base + "/task/" + std::to_string(tid);
      usage.cpuNs += std::atoll(ReadFile(task + "/schedstat").c_str());
      const std::string status = ReadFile(task + "/status");
      usage.switches += StatusValue(status, "\nvoluntary_ctxt_switches:") +
                        StatusValue(status, "\nnonvoluntary_ctxt_switches:");
    }
    usage.peakKb += StatusValue(ReadFile(base + "/status"), "\nVmHWM:");
  }
  return usage;
}

// Sampling happens every 250 µs. Without a marker, any running thread or any CPU growth restarts
// the quiet clock. With a marker, run state is ignored and growth within the slack is tolerated.
// The first sample always resets, because last starts at -1.
bool Running::WaitIdle(int quietMs, int timeoutMs) const {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
  long long last = -1;
  auto stillSince = steady_clock::now();
  while (steady_clock::now() < deadline) {
    bool asleep = true;
    for (pid_t pid : Processes()) {
      const std::string base = "/proc/" + std::to_string(pid) + "/task";
      for (pid_t tid : NumberedEntries(base)) {
        const char state = TaskState(ReadFile(base + "/" + std::to_string(tid) + "/stat"));
        asleep = asleep && (state == 'S' || state == 'D' || state == 'Z' || state == '?');
      }
    }
    const long long now = Measure().cpuNs;
    // Wine's processes keep ticking over on their own: for them, idle is
    // using no more than a sliver of a CPU.
    const long long slack = subject_.marker.empty() ? 0 : IDLE_SLACK_NS_PER_MS * quietMs;
    if ((!asleep && subject_.marker.empty()) || last < 0 || now - last > slack) {
      last = now;
      stillSince = steady_clock::now();
    } else if (steady_clock::now() - stillSince >= milliseconds(quietMs)) {
      return true;
    }
    std::this_thread::sleep_for(microseconds(250));
  }
  return false;
}

// The process is polled every 2 ms without blocking. ECHILD means it has already been reaped. On
// timeout it is killed and then waited for until reaped.
bool Running::WaitExit(int timeoutMs) {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
  while (steady_clock::now() < deadline) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_ || (done < 0 && errno == ECHILD)) {
      return true;
    }
    std::this_thread::sleep_for(milliseconds(2));
  }
  KillAll(subject_, pid_);
  waitpid(pid_, nullptr, 0);
  return false;
}

// The negative pid signals the whole process group. Marked processes can lie outside that group,
// so they are killed one by one.
void KillAll(const Subject& subject, pid_t pid) {
  kill(-pid, SIGKILL);
  if (!subject.marker.empty()) {
    for (pid_t other : Running(subject, pid).Processes()) {
      kill(other, SIGKILL);
    }
  }
}
