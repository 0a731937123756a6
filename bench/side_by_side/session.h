// One session of one program: start it, watch it come up, drive it with
// XTest and read what it cost, then close it with a click on "x".
#pragma once

#include <optional>

#include "processes.h"
#include "requests.h"
#include "screen.h"

struct Plan {
  int motions = 2000;
  int relocations = 50;
  double idleSeconds = 5;
  // Multiplies every wait: programs under valgrind are slow.
  int patience = 1;
};

// Each figure is missing when the session could not take it.
struct Figures {
  std::optional<double> startupMs;
  std::optional<double> motionUs;
  std::optional<double> relocationUs;
  std::optional<double> latencyMs;
  std::optional<double> peakMb;
  std::optional<double> idleCpuMs;
  std::optional<double> idleWakeups;
};

struct Requests {
  RequestCount startup;
  // Round trips are counted for programs that can preload the counter (not
  // 32-bit Wine); -1 where they were not.
  long long startupRoundTrips = -1;
  double perMotion = 0;
  double perRelocation = 0;
  double perRelocationReplies = 0;
  double perRelocationRoundTrips = -1;
};

// A start-up only, or (full) every figure. Throws std::runtime_error when
// the program does not come up or cannot be driven.
Figures RunSession(XView& screen, const Subject& subject, const Plan& plan, bool full);

// A session of its own with RECORD on and the round trip counter preloaded:
// requests, replies and round trips at start-up, per pointer move and per
// relocation.
Requests CountRequests(XView& screen, const Subject& subject, const Plan& plan);
