// Costs of the layer calls the game makes most: region churn on every
// relocation, and a paint of the frame and label on every repaint. Each
// benchmark reports the resident memory before and after its run, so a leak
// shows as growth.
#include <benchmark/benchmark.h>

#include "bench/memory_usage.h"
#include "winapi/winapi.h"

namespace {

constexpr char BENCH_CLASS[] = "FlinkorBench";

// PaintCycle sets this before the first paint and PaintingProc reads it, since a window procedure
// cannot be handed extra arguments.
HRGN paintRegion = nullptr;

LRESULT CALLBACK PaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(hwnd, &paint);
    // The stock black brush frames the 100,80 to 140,100 region 2 pixels wide. The label starts 2
    // pixels in from that region's corner.
    FrameRgn(hdc, paintRegion, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 2, 2);
    TextOutA(hdc, 102, 81, "Click!", 6);
    EndPaint(hwnd, &paint);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// If /proc/self/status cannot be read, each reading is -1, and the growth counter then compares
// such values.
void ReportMemory(benchmark::State& state, long residentBefore) {
  const long residentAfter = ResidentKilobytes();
  state.counters["rss_before_kB"] = static_cast<double>(residentBefore);
  state.counters["rss_after_kB"] = static_cast<double>(residentAfter);
  state.counters["rss_growth_kB"] = static_cast<double>(residentAfter - residentBefore);
  state.counters["peak_rss_kB"] = static_cast<double>(PeakResidentKilobytes());
}

// x walks 0..299 and y steps by 7 modulo 300. At i = 50 the probe lands at (50, 50), inside the
// region; at i = 49 it lands at (98, 43), outside. Each region is deleted in the same iteration,
// so any handle leak shows as growth.
void RegionCycle(benchmark::State& state) {
  const long residentBefore = ResidentKilobytes();
  int hits = 0;
  int i = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    const int x = i % 300;
    const int y = (i * 7) % 300;
    HRGN region = CreateRectRgn(x, y, x + 40, y + 20);
    hits += PtInRegion(region, x + (i % 50), y + (i % 25));
    DeleteObject(region);
    ++i;
  }
  // Keeping the hit count alive stops the PtInRegion calls from being dropped as dead code.
  benchmark::DoNotOptimize(hits);
  ReportMemory(state, residentBefore);
}
BENCHMARK(RegionCycle)->Iterations(100000);

void PaintCycle(benchmark::State& state) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = PaintingProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = BENCH_CLASS;
  RegisterClassA(&windowClass);
  HWND hwnd = CreateWindowExA(0, BENCH_CLASS, "bench", WS_CAPTION, 0, 0, 350, 350, nullptr, nullptr,
                              windowClass.hInstance, nullptr);
  if (hwnd == nullptr) {
    state.SkipWithError("no window");
    return;
  }
  ShowWindow(hwnd, SW_SHOW);
  paintRegion = CreateRectRgn(100, 80, 140, 100);
  // The window's first paint and its setup happen before the baseline reading, so they do not
  // count as growth.
  UpdateWindow(hwnd);

  const long residentBefore = ResidentKilobytes();
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    // Invalidating with erase and then UpdateWindow sends WM_PAINT before returning, so each
    // iteration is one full repaint.
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
  }
  ReportMemory(state, residentBefore);

  DeleteObject(paintRegion);
  DestroyWindow(hwnd);
  UnregisterClassA(BENCH_CLASS, windowClass.hInstance);
}
BENCHMARK(PaintCycle)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
