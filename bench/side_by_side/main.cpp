// The side-by-side benchmark: the native game against the least possible X
// client (bare_client) and, when Wine and the Windows build are there, the
// Windows exe under Wine. Turns alternate the order of the rows, so machine
// noise hits all alike, and each ratio is taken within a turn. Run it through
// bench/side-by-side.sh, which builds everything and brings up a private X
// server.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "session.h"

namespace {

// A turn runs every row once. The first `sessions` turns are full sessions; the remaining turns up
// to `launches` measure only start-up.
struct Options {
  Plan plan;
  int sessions = 5;
  int launches = 10;
  bool countRequests = true;
  std::vector<Subject> rows;
};

// Whitespace splits the words. An empty or absent launcher gives no words, so the native row runs
// the game's path alone.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

[[noreturn]] void Usage() {
  std::fprintf(
      stderr,
      "usage: side_by_side --bare PATH --native PATH [--wine-run PATH --wine-exe PATH --wineprefix DIR]\n"
      "         [--sessions N] [--launches N] [--motions N] [--relocations N] [--idle-seconds S]\n"
      "         [--no-requests] [--native-launcher 'CMD ARGS'] [--patience N]\n");
  std::exit(2);
}

// Every flag other than --no-requests takes the next argument as its value, and a repeated flag
// keeps its last value. A flag with nothing after it, or a bare word, prints the usage and exits
// with 2. Values are read with atof, so a non-numeric value counts as 0.
Options Parse(int argc, char** argv) {
  Options options;
  std::map<std::string, std::string> values;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--no-requests") {
      options.countRequests = false;
    } else if (arg.rfind("--", 0) == 0 && i + 1 < argc) {
      values[arg.substr(2)] = argv[++i];
    } else {
      Usage();
    }
  }
  const auto number = [&](const char* key, double fallback) {
    return values.count(key) != 0 ? std::atof(values[key].c_str()) : fallback;
  };
  options.sessions = static_cast<int>(number("sessions", 5));
  // launches is raised to at least sessions: --sessions 8 --launches 5 gives 8 turns, all of them
  // full.
  options.launches = std::max(options.sessions, static_cast<int>(number("launches", 10)));
  options.plan.motions = static_cast<int>(number("motions", 2000));
  options.plan.relocations = static_cast<int>(number("relocations", 50));
  options.plan.idleSeconds = number("idle-seconds", 5);
  options.plan.patience = static_cast<int>(number("patience", 1));
  if (values.count("bare") == 0 || values.count("native") == 0) {
    Usage();
  }
  // The bare client must be row 0, since every ratio divides by it. PrintTable also reads rows 0
  // and 1 unconditionally.
  options.rows.push_back(Subject{"bare Xlib client", {values["bare"]}, {}, {}});
  std::vector<std::string> native = Words(values["native-launcher"]);
  native.push_back(values["native"]);
  options.rows.push_back(Subject{"native game", native, {}, {}});
  // The Wine row exists only when all three Wine options are given.
  if (values.count("wine-exe") != 0 && values.count("wine-run") != 0 && values.count("wineprefix") != 0) {
    // The same WINEPREFIX entry is both added to the child's environment and used as the marker
    // that finds Wine's processes under /proc.
    const std::string prefix = "WINEPREFIX=" + values["wineprefix"];
    options.rows.push_back(
        Subject{"exe under Wine", {values["wine-run"], values["wine-exe"]}, {prefix}, prefix});
  }
  return options;
}

struct Figure {
  const char* name;
  // This pointer to member picks which optional field of Figures a table line reads, so one loop
  // serves every figure.
  std::optional<double> Figures::*field;
  const char* unit;
  const char* goal;
};

const Figure FIGURES[] = {
    {"start-up: exec to window mapped and painted", &Figures::startupMs, "ms", "≤ 1.3x"},
    {"CPU per pointer-motion event (flood that misses the target)", &Figures::motionUs, "µs", "≤ 1.3x"},
    {"CPU per relocation (move onto the target, jump, repaint)", &Figures::relocationUs, "µs", "≤ 1.5x"},
    {"relocation latency, XTest move to first damage, median", &Figures::latencyMs, "ms", "≤ 1.3x"},
    {"peak memory (VmHWM)", &Figures::peakMb, "MB", "≤ 1.5x"},
    {"idle: CPU over the idle time, target shown", &Figures::idleCpuMs, "ms", "0"},
    {"idle: wakeups over the idle time, target shown", &Figures::idleWakeups, "", "0"},
};

// The median is the upper middle for an even count: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and shows 3.
// Precision follows the largest value: 150 shows 0 decimals, 12.3 shows 1 and 0.5 shows 2. No
// values at all print as a dash.
std::string Spread(std::vector<double> values, const char* unit) {
  if (values.empty()) {
    return "–";
  }
  std::sort(values.begin(), values.end());
  const int precision = values.back() >= 100 ? 0 : (values.back() >= 10 ? 1 : 2);
  char text[128];
  std::snprintf(text, sizeof text, "%.*f / **%.*f** / %.*f %s", precision, values.front(), precision,
                values[values.size() / 2], precision, values.back(), unit);
  return text;
}

// Turn by turn: one row's figure over the baseline's in the same turn.
std::vector<double> Ratios(const std::vector<Figures>& row, const std::vector<Figures>& base,
                           std::optional<double> Figures::*field) {
  std::vector<double> ratios;
  // Turns are paired by index. A turn is skipped when either value is absent or the baseline is
  // not positive, so a row can have fewer ratios than turns.
  for (std::size_t turn = 0; turn < row.size() && turn < base.size(); ++turn) {
    const auto& a = row[turn].*field;
    const auto& b = base[turn].*field;
    if (a && b && *b > 0) {
      ratios.push_back(*a / *b);
    }
  }
  return ratios;
}

std::vector<double> Values(const std::vector<Figures>& row, std::optional<double> Figures::*field) {
  std::vector<double> values;
  for (const Figures& figures : row) {
    if (figures.*field) {
      values.push_back(*(figures.*field));
    }
  }
  return values;
}

// Each row after the second adds a value column and a ratio column to the header. A third row also
// adds two columns to the separator.
void PrintTable(const Options& options, const std::vector<std::vector<Figures>>& results) {
  std::printf("| figure | %s | %s | ratio | goal |", options.rows[0].name.c_str(),
              options.rows[1].name.c_str());
  for (std::size_t row = 2; row < options.rows.size(); ++row) {
    std::printf(" %s | its ratio |", options.rows[row].name.c_str());
  }
  std::printf("\n|---|---|---|---|---|%s\n", options.rows.size() > 2 ? "---|---|" : "");
  for (const Figure& figure : FIGURES) {
    std::printf("| %s | %s | %s | %s | %s |", figure.name,
                Spread(Values(results[0], figure.field), figure.unit).c_str(),
                Spread(Values(results[1], figure.field), figure.unit).c_str(),
                Spread(Ratios(results[1], results[0], figure.field), "x").c_str(), figure.goal);
    for (std::size_t row = 2; row < options.rows.size(); ++row) {
      std::printf(" %s | %s |", Spread(Values(results[row], figure.field), figure.unit).c_str(),
                  Spread(Ratios(results[row], results[0], figure.field), "x").c_str());
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  try {
    // The same screen serves every session and every request count.
    XView screen;
    std::vector<std::vector<Figures>> results(options.rows.size());
    for (int turn = 0; turn < options.launches; ++turn) {
      const bool full = turn < options.sessions;
      for (std::size_t i = 0; i < options.rows.size(); ++i) {
        // Even turns run the rows first to last, odd turns last to first. With three rows that is
        // 0, 1, 2, then 2, 1, 0.
        const std::size_t row = turn % 2 == 0 ? i : options.rows.size() - 1 - i;
        std::fprintf(stderr, "turn %d: %s%s\n", turn + 1, options.rows[row].name.c_str(),
                     full ? "" : " (start-up)");
        // Results are stored by row, not by run order, and every turn adds one entry per row.
        // Entry n of each row therefore comes from the same turn, which Ratios relies on.
        results[row].push_back(RunSession(screen, options.rows[row], options.plan, full));
      }
    }
    std::printf("Figures as min / **median** / max; ratios to the bare client taken turn by turn.\n");
    std::printf("%d sessions, %d launches, %d motions and %d relocations per session, %.1f s idle.\n\n",
                options.sessions, options.launches, options.plan.motions, options.plan.relocations,
                options.plan.idleSeconds);
    PrintTable(options, results);
    // Counting runs after all timing, in launches of its own.
    if (options.countRequests) {
      std::printf(
          "\n| X traffic | requests at start-up | replies at start-up | round trips at start-up | "
          "requests per motion | requests per relocation | replies per relocation | "
          "round trips per relocation |\n|---|---|---|---|---|---|---|---|\n");
      for (const Subject& subject : options.rows) {
        const Requests counts = CountRequests(screen, subject, options.plan);
        // A negative count means it was not taken and prints as a dash.
        const std::string startupTrips =
            counts.startupRoundTrips < 0 ? "–" : std::to_string(counts.startupRoundTrips);
        char relocationTrips[32] = "–";
        if (counts.perRelocationRoundTrips >= 0) {
          std::snprintf(relocationTrips, sizeof relocationTrips, "%.2f", counts.perRelocationRoundTrips);
        }
        std::printf("| %s | %lld | %lld | %s | %.2f | %.1f | %.2f | %s |\n", subject.name.c_str(),
                    counts.startup.requests, counts.startup.replies, startupTrips.c_str(), counts.perMotion,
                    counts.perRelocation, counts.perRelocationReplies, relocationTrips);
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "side_by_side: %s\n", error.what());
    return 1;
  }
  return 0;
}
