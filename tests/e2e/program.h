// Starting a program under test in its own process group, watching it end,
// and reaping it for its exit code.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "x_session.h"

struct ProgramOptions {
  std::vector<std::string> argv;
  // Standard output and error go to this file, unless captured in a pipe.
  std::string logPath;
  bool captureOutput = false;
  std::vector<std::string> setEnvironment;  // NAME=value
  std::vector<std::string> unsetEnvironment;
  // Started as some launchers and daemons start programs: with these of
  // standard input, output and error closed (their output then goes
  // nowhere).
  std::vector<int> closedStreams;
};

class Program {
 public:
  // Throws std::runtime_error when the program cannot be started.
  explicit Program(const ProgramOptions& options);
  // A program still running is killed with its whole process group.
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t pid() const { return pid_; }
  // Readable once the process has ended.
  int exitFd() const { return pidFd_; }
  bool Running();
  // The exit code (128 + signal number for a killed process), or nothing if
  // it is still running at the deadline.
  std::optional<int> Wait(Deadline deadline);
  // Kills the process group and reaps the process.
  void Kill();
  // Processor time (user and system) the program has used so far, or in
  // all once it has been reaped.
  std::chrono::milliseconds CpuTime();

  // Captured output only: waits until it contains text.
  bool WaitForOutput(const std::string& text, Deadline deadline);
  // For failure reports: the process's scheduler state and, while it
  // sleeps, the kernel function it waits in.
  std::string State();
  // What the program wrote so far (the log file, or the captured output).
  std::string Output();

 private:
  bool Reap(bool block);
  void ReadAvailableOutput();

  pid_t pid_ = -1;
  int pidFd_ = -1;
  int outputFd_ = -1;
  std::string logPath_;
  std::string captured_;
  std::optional<int> exitCode_;
  std::chrono::milliseconds finalCpuTime_{0};
};
