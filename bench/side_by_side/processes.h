// The measured programs as processes: starting them, finding every process
// that belongs to one (a Wine run has several), and what /proc says they
// used.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// What a program's processes have used so far, summed over them all.
struct Usage {
  // Time on a CPU, from /proc/PID/task/*/schedstat (nanoseconds).
  long long cpuNs = 0;
  // Voluntary and involuntary context switches: each wake-up is one.
  long long switches = 0;
  // Peak resident memory (VmHWM), kB.
  long long peakKb = 0;
};

struct Subject {
  std::string name;
  std::vector<std::string> argv;
  std::vector<std::string> environment;  // NAME=value, added to ours
  // When set, every process whose environment holds this NAME=value entry
  // belongs to the program (Wine's server and services are not our
  // children); else only the process started.
  std::string marker;
};

class Running {
 public:
  Running(const Subject& subject, pid_t pid) : subject_(subject), pid_(pid) {}
  pid_t pid() const { return pid_; }
  std::vector<pid_t> Processes() const;
  Usage Measure() const;
  // True once every process is asleep and the CPU time has stood still for
  // quietMs; false if that has not happened by timeoutMs.
  bool WaitIdle(int quietMs, int timeoutMs) const;
  // Reaps the started process; false if it is still running after
  // timeoutMs (it is then killed).
  bool WaitExit(int timeoutMs);

 private:
  const Subject& subject_;
  pid_t pid_;
};

// Starts the program in its own process group; throws on failure.
pid_t Launch(const Subject& subject);
// Ends whatever is left of a program (its process group, and with a
// marker all marked processes).
void KillAll(const Subject& subject, pid_t pid);
