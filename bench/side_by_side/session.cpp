// Driving one program through a session.
#include "session.h"

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using std::chrono::duration;
using std::chrono::milliseconds;

// Rows of the client area are at least this wide: finds it inside a frame
// the program draws itself.
constexpr int CLIENT_MIN = 300;
// "x" in client coordinates: inside the close button's square.
constexpr int CLOSE_X = 332;
constexpr int CLOSE_Y = 307;

// Converts to fractional milliseconds.
double Ms(Clock::duration span) { return duration<double, std::milli>(span).count(); }

// Sorts a copy. With an even count it takes the upper of the two middle values: {4, 1, 3, 2} sorts
// to 1, 2, 3, 4 and gives 3. With no values it gives 0.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// A started program, killed if the session is left early.
struct Started {
  // The program is launched while the member initializer builds run. subject and plan are held by
  // reference, so both must outlive this object.
  Started(const Subject& s, const Plan& p) : subject(s), plan(p), run(s, Launch(s)) {}
  // Close sets closed after a clean exit, so the kill runs only when a session is left early, for
  // example by an exception.
  ~Started() {
    if (!closed) {
      KillAll(subject, run.pid());
      run.WaitExit(1000);
    }
  }
  void Idle() const { run.WaitIdle(3, 5000 * plan.patience); }
  const Subject& subject;
  const Plan& plan;
  Running run;
  bool closed = false;
};

// Seconds scaled by patience: 20 seconds with patience 3 gives a deadline 60 seconds away.
Clock::time_point Deadline(const Plan& plan, int seconds) {
  return Clock::now() + std::chrono::seconds(seconds * plan.patience);
}

// The client area on the screen, once the window shows it all white.
Box WaitUntilPainted(XView& screen, const Plan& plan) {
  // The wait for the window and the wait for its painting share this one deadline.
  const auto deadline = Deadline(plan, 60);
  const std::optional<Window> window = screen.WaitForWindow("Flinkor", deadline);
  const std::optional<Box> placement = window ? screen.Placement(*window) : std::nullopt;
  if (!placement) {
    throw std::runtime_error("no window titled Flinkor appeared");
  }
  for (;;) {
    // The placement is read once. Each pass reads the whole window and, while no client area
    // shows, waits for drawing on the window before it reads again. The client area is returned in
    // root coordinates.
    if (const std::optional<Box> client = FindClientArea(screen.Read(*placement), CLIENT_MIN)) {
      return Box{placement->x + client->x, placement->y + client->y, client->width, client->height};
    }
    if (!screen.WaitForDamage(*placement, deadline)) {
      throw std::runtime_error("the window was never painted");
    }
  }
}

Box WaitForTarget(XView& screen, const Box& client, const Plan& plan, const std::optional<Box>& old) {
  const auto deadline = Deadline(plan, 20);
  for (;;) {
    const std::optional<Box> target = FindTarget(screen.Read(client));
    // With old given, a target counts only once it is drawn at a new corner, so the repaint that
    // erased it is not taken for the move's result.
    if (target && (!old || target->x != old->x || target->y != old->y)) {
      return *target;
    }
    if (!screen.WaitForDamage(client, deadline)) {
      throw std::runtime_error("the target did not appear where expected");
    }
  }
}

// A point of the client area far from the target and off the close button.
void FarPoint(const Box& target, int& x, int& y) {
  // The point goes to the side opposite the target: a target at (200, 40) gives the point (20,
  // 280).
  x = target.x < 150 ? 280 : 20;
  y = target.y < 150 ? 280 : 20;
}

Box ShowTarget(XView& screen, Started& started, const Box& client) {
  started.Idle();
  // This pointer move into the client area, 5 pixels in from its corner, is what lets the game
  // show a target.
  screen.Move(client.x + 5, client.y + 5);
  const Box target = WaitForTarget(screen, client, started.plan, std::nullopt);
  started.Idle();
  return target;
}

// Each move lands one pixel beside the previous one, so no two moves in a row are alike. The moves
// are queued without a flush; Sync sends them and waits until the server has processed every one.
void Flood(XView& screen, const Box& client, const Box& target, int count) {
  int x = 0;
  int y = 0;
  FarPoint(target, x, y);
  for (int i = 0; i < count; ++i) {
    screen.Move(client.x + x + (i % 2), client.y + y, false);
  }
  screen.Sync();
}

Box Relocate(XView& screen, const Box& client, const Box& target, const Plan& plan, double* latencyMs) {
  // Events read so far are dropped, so the first damage seen below comes after this move.
  screen.DropDamage();
  const auto sent = Clock::now();
  // The pointer is moved to the target's centre, which makes the game place the target anew.
  screen.Move(client.x + target.x + target.width / 2, client.y + target.y + target.height / 2);
  const std::optional<Clock::time_point> damaged = screen.WaitForDamage(client, Deadline(plan, 20));
  if (!damaged) {
    throw std::runtime_error("no repaint after a move onto the target");
  }
  if (latencyMs != nullptr) {
    *latencyMs = Ms(*damaged - sent);
  }
  // Passing the old target makes the wait go on until the new one is drawn elsewhere.
  return WaitForTarget(screen, client, plan, target);
}

// What a program uses while nothing happens (Wine's processes tick over on
// their own), taken off the figures of the moves; nothing for the others.
double BackgroundNsPerMs(const Started& started) {
  if (started.subject.marker.empty()) {
    return 0;
  }
  const Usage before = started.run.Measure();
  const auto start = Clock::now();
  std::this_thread::sleep_for(milliseconds(300));
  return static_cast<double>(started.run.Measure().cpuNs - before.cpuNs) / Ms(Clock::now() - start);
}

// The pointer rests on the close button and the program goes idle before the click. closed records
// a clean exit, so Started's destructor kills nothing; KillAll still runs afterwards.
void Close(XView& screen, Started& started, const Box& client) {
  screen.Move(client.x + CLOSE_X, client.y + CLOSE_Y);
  started.Idle();
  screen.Click();
  started.closed = started.run.WaitExit(10000 * started.plan.patience);
  if (!started.closed) {
    throw std::runtime_error("a click on the close button did not end the program");
  }
  KillAll(started.subject, started.run.pid());
}

}  // namespace

Figures RunSession(XView& screen, const Subject& subject, const Plan& plan, bool full) {
  Figures figures;
  // Events left from an earlier session are dropped before the launch, so their damage cannot
  // count as this window's painting.
  screen.DropDamage();
  const auto launched = Clock::now();
  Started started(subject, plan);
  const Box client = WaitUntilPainted(screen, plan);
  figures.startupMs = Ms(Clock::now() - launched);
  if (!full) {
    Close(screen, started, client);
    return figures;
  }
  Box target = ShowTarget(screen, started, client);
  // Sampled after the target is up and the program is idle, so that start-up work is not in the
  // figure.
  const double background = BackgroundNsPerMs(started);

  // Pointer moves that miss: one move to the far point first, then the flood.
  Flood(screen, client, target, 1);
  started.Idle();
  const Usage beforeFlood = started.run.Measure();
  const auto floodStart = Clock::now();
  Flood(screen, client, target, plan.motions);
  started.Idle();
  // CPU time used during the flood, less the background rate times the elapsed milliseconds,
  // divided per motion and turned from nanoseconds into microseconds. Example: 40,000,000 ns over
  // 2000 motions with no background gives 20 µs.
  figures.motionUs = (static_cast<double>(started.run.Measure().cpuNs - beforeFlood.cpuNs) -
                      background * Ms(Clock::now() - floodStart)) /
                     plan.motions / 1e3;
  // Moves that miss must leave the target where it was; a target that moved or vanished ends the
  // session.
  if (const std::optional<Box> still = FindTarget(screen.Read(client));
      !still || still->x != target.x || still->y != target.y) {
    throw std::runtime_error("moves that miss the target moved it");
  }

  std::vector<double> cpu;
  std::vector<double> latency;
  for (int i = 0; i < plan.relocations; ++i) {
    started.Idle();
    const Usage before = started.run.Measure();
    const auto start = Clock::now();
    double ms = 0;
    target = Relocate(screen, client, target, plan, &ms);
    started.Idle();
    // The same background correction as for the flood, for a single relocation, in microseconds.
    cpu.push_back((static_cast<double>(started.run.Measure().cpuNs - before.cpuNs) -
                   background * Ms(Clock::now() - start)) /
                  1e3);
    latency.push_back(ms);
  }
  figures.relocationUs = Median(cpu);
  figures.latencyMs = Median(latency);
  const Usage beforeIdle = started.run.Measure();
  // Peak memory is read before the idle pause, in kilobytes, and turned into megabytes.
  figures.peakMb = static_cast<double>(beforeIdle.peakKb) / 1024;
  std::this_thread::sleep_for(duration<double>(plan.idleSeconds));
  const Usage afterIdle = started.run.Measure();
  // CPU time while idle, in milliseconds; the number of context switches over the same pause is
  // reported as wakeups.
  figures.idleCpuMs = static_cast<double>(afterIdle.cpuNs - beforeIdle.cpuNs) / 1e6;
  figures.idleWakeups = static_cast<double>(afterIdle.switches - beforeIdle.switches);
  Close(screen, started, client);
  return figures;
}

Requests CountRequests(XView& screen, const Subject& plain, const Plan& plan) {
  Requests counts;
  RoundTrips roundTrips;
  Subject subject = plain;
  // Round trips are counted only for subjects without a marker; their launch environment gets the
  // variables that roundTrips supplies.
  const bool counted = subject.marker.empty();
  if (counted) {
    const std::vector<std::string> environment = roundTrips.Environment();
    subject.environment.insert(subject.environment.end(), environment.begin(), environment.end());
  }
  RequestCounter counter(screen.display());
  // Requests made before the launch are collected here and their count is thrown away, so start-up
  // counts begin with the program.
  counter.Collect(20);
  Started started(subject, plan);
  const Box client = WaitUntilPainted(screen, plan);
  started.Idle();
  counts.startup = counter.Collect(50);
  counts.startupRoundTrips = counted ? roundTrips.Take() : -1;
  Box target = ShowTarget(screen, started, client);
  Flood(screen, client, target, 1);
  started.Idle();
  counter.Collect(50);
  // A tenth of the planned motions, at least 1: 2000 gives 200. Relocations below use half the
  // plan: 50 gives 25.
  const int motions = std::max(1, plan.motions / 10);
  Flood(screen, client, target, motions);
  started.Idle();
  counts.perMotion = static_cast<double>(counter.Collect(50).requests) / motions;
  // Round trips since start-up, including those of showing the target and the flood, are taken and
  // thrown away, so the next count covers only the relocations.
  roundTrips.Take();
  const int relocations = std::max(1, plan.relocations / 2);
  for (int i = 0; i < relocations; ++i) {
    started.Idle();
    target = Relocate(screen, client, target, plan, nullptr);
  }
  started.Idle();
  const RequestCount relocated = counter.Collect(50);
  counts.perRelocation = static_cast<double>(relocated.requests) / relocations;
  counts.perRelocationReplies = static_cast<double>(relocated.replies) / relocations;
  if (counted) {
    counts.perRelocationRoundTrips = static_cast<double>(roundTrips.Take()) / relocations;
  }
  Close(screen, started, client);
  return counts;
}
