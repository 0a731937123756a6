// The process entry point: hands over to the program's WinMain, as the
// platform's start-up code does, and frees the layer when it returns.
#include <string>

#include "winapi/layer/process.h"

int main(int argc, char** argv) {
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
