// What the game asks of the system, seen by a tracer the debugger guard does
// not see (valgrind's system call trace runs the program on a synthetic CPU,
// without ptrace): it reads only what the platform needs, writes only to
// its X connection, and opens no other socket.
#include "own_server_game.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "variant.h"

namespace {

using namespace std::chrono_literals;

std::string Home() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "/nonexistent";
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Shared libraries and the loader's cache, X's and the C library's locale
// data, cursor themes and X resources read by Xlib, the X authority file,
// and the guard's status file.
bool PlatformFile(const std::string& path) {
  const std::string home = Home();
  const char* authority = std::getenv("XAUTHORITY");
  for (const std::string& prefix :
       {std::string("/lib/"), std::string("/lib64/"), std::string("/usr/lib/"), std::string("/etc/ld.so."),
        std::string("/usr/share/X11/"), std::string("/usr/share/locale/"), std::string("/usr/share/icons/"),
        std::string("/usr/share/pixmaps/"), home + "/.icons/", home + "/.Xdefaults", home + "/.Xauthority",
        std::string("/proc/self/status"),
        // The tracer's own preloaded library.
        std::string("/usr/libexec/valgrind/")}) {
    if (StartsWith(path, prefix)) {
      return true;
    }
  }
  return authority != nullptr && path == authority;
}

struct Trace {
  std::vector<std::string> opened;
  std::vector<std::string> openedForWriting;
  std::vector<std::string> sockets;
  std::set<long> socketFds;
  std::vector<long> connectFds;
  std::vector<long> writeFds;
  std::vector<std::string> forbidden;
};

Trace Parse(const std::string& path) {
  static const std::regex openat(R"(sys_openat \( \d+, 0x[0-9a-f]+\(([^)]*)\), (\d+))");
  static const std::regex open(R"(sys_open \( 0x[0-9a-f]+\(([^)]*)\), (\d+))");
  static const std::regex socket(R"(sys_socket \( (\d+), \d+, \d+ \)\S* --> Success\(0x([0-9a-f]+)\))");
  static const std::regex connect(R"(sys_connect \( (\d+),)");
  static const std::regex write(R"(sys_(write|writev|pwrite64|pwritev|sendmsg|sendto|sendmmsg) \( (\d+),)");
  static const std::regex changesFiles(
      R"(sys_(unlink|unlinkat|rename|renameat|renameat2|mkdir|mkdirat|rmdir|creat|truncate|ftruncate|link|linkat|symlink|symlinkat|bind|listen|accept|accept4) )");
  Trace trace;
  std::ifstream log(path);
  std::smatch match;
  for (std::string line; std::getline(log, line);) {
    if (std::regex_search(line, match, openat) || std::regex_search(line, match, open)) {
      trace.opened.push_back(match[1]);
      const long flags = std::stol(match[2]);
      if ((flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0) {
        trace.openedForWriting.push_back(match[1]);
      }
    } else if (std::regex_search(line, match, socket)) {
      trace.sockets.push_back(match[1]);
      trace.socketFds.insert(std::stol(match[2], nullptr, 16));
    } else if (std::regex_search(line, match, connect)) {
      trace.connectFds.push_back(std::stol(match[1]));
    } else if (std::regex_search(line, match, write)) {
      trace.writeFds.push_back(std::stol(match[2]));
    } else if (std::regex_search(line, match, changesFiles)) {
      trace.forbidden.push_back(line);
    }
  }
  return trace;
}

using SystemCalls = OwnServerGame;

TEST_F(SystemCalls, TheGameReadsOnlyPlatformFilesAndTalksOnlyToX) {
  if (!CurrentVariant().launcher.empty() || std::getenv("FLINKOR_SYSCALL_TRACE") == nullptr) {
    GTEST_SKIP() << "the trace runs the plain native build under valgrind (FLINKOR_SYSCALL_TRACE)";
  }
  const std::string tracePath = LogPath("syscalls");
  ASSERT_NO_FATAL_FAILURE(
      Launch(0, {}, {"valgrind", "--tool=none", "-q", "--trace-syscalls=yes", "--log-file=" + tracePath}));
  // The whole game: the target shown and chased, the message box opened by
  // a hit and answered, the close button.
  const std::optional<Point> target = ShowTarget({172, 162});
  ASSERT_TRUE(target.has_value());
  const std::optional<Point> moved = Relocate(*target);
  ASSERT_TRUE(moved.has_value());
  const Window box = OpenMessageBox(*moved);
  ASSERT_NE(box, 0UL);
  ASSERT_NO_FATAL_FAILURE(CloseMessageBoxWithItsButton(box));
  ASSERT_TRUE(GoHome());
  MoveTo({CLOSE_BUTTON.x + CLOSE_BUTTON.width / 2, CLOSE_BUTTON.y + CLOSE_BUTTON.height / 2});
  x_->Click(1);
  const std::optional<int> code = game_->Wait(After(30s));
  ASSERT_TRUE(code.has_value());
  ASSERT_EQ(*code, 0) << game_->Output();

  const Trace trace = Parse(tracePath);
  ASSERT_FALSE(trace.opened.empty()) << "no system calls traced in " << tracePath;
  for (const std::string& path : trace.opened) {
    EXPECT_TRUE(PlatformFile(path)) << "opened " << path;
  }
  EXPECT_TRUE(trace.openedForWriting.empty()) << "opened for writing: " << trace.openedForWriting.front();
  ASSERT_EQ(trace.sockets.size(), 1U) << "sockets opened: " << trace.sockets.size();
  EXPECT_EQ(trace.sockets.front(), "1") << "the X connection is a local (AF_UNIX) socket";
  const long xFd = *trace.socketFds.begin();
  EXPECT_EQ(trace.connectFds, std::vector<long>{xFd}) << "one connection, to the X server";
  EXPECT_FALSE(trace.writeFds.empty()) << "nothing written to the X server";
  for (long fd : trace.writeFds) {
    EXPECT_EQ(fd, xFd) << "a write to descriptor " << fd;
  }
  EXPECT_TRUE(trace.forbidden.empty()) << trace.forbidden.front();
  EXPECT_EQ(game_->Output(), "");
}

}  // namespace
