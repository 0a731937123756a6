// The process entry point: hands over to the program's WinMain, as the
// platform's start-up code does, and frees the layer when it returns.
#include <fcntl.h>
#include <malloc.h>
#include <signal.h>

#include <cerrno>
#include <string>

#include "winapi/layer/process.h"

namespace {

// Started with standard input, output or error closed (some launchers and
// daemons do that), the next file opened would take the descriptor, and
// stderr would write into it: the X connection, say. /dev/null takes them.
void KeepStandardDescriptorsSafe() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  KeepStandardDescriptorsSafe();
  // A server that went away must end the program through Xlib's I/O error
  // handler, with a word to the user, also when Xlib was writing: not
  // silently by the signal a write to a closed socket raises.
  signal(SIGPIPE, SIG_IGN);
  // Window surfaces are the program's largest blocks (447 KB for the game's
  // client area) and are made anew when a window is resized. With a fixed
  // threshold each stays mapped on its own, and a freed one goes back to the
  // system; the allocator's adaptive threshold would move them into the heap
  // after the first free, where the largest ever made stays resident.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);

  // The command line without the program's name, arguments joined by spaces.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) {
      commandLine += ' ';
    }
    commandLine += argv[i];
  }
  const int code = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
  layer::ShutDownLayer();
  return code;
}
