// What the debugger guard adds to each message the window procedure handles.
#include <benchmark/benchmark.h>

#include "win/debugger_guard.h"

namespace {

// The per-message recheck, as a burst of pointer moves would call it.
void RecheckPerMessage(benchmark::State& state) {
  GuardAgainstDebugger();
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    RecheckForDebugger();
  }
}
BENCHMARK(RecheckPerMessage);

// The probe itself, which the recheck runs at most every few milliseconds.
void ProbeOnce(benchmark::State& state) {
  bool attached = false;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    attached |= DebuggerAttached();
  }
  benchmark::DoNotOptimize(attached);
}
BENCHMARK(ProbeOnce)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
