// Starting Xvfb on a free display it picks itself, optionally under an
// address-space limit.
#include "private_server.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// The display number Xvfb writes on its -displayfd: a line of digits among
// whatever else it says on its output.
std::string DisplayNumber(const std::string& output) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && std::ranges::all_of(line, [](unsigned char c) { return std::isdigit(c) != 0; })) {
      return line;
    }
  }
  return "";
}

}  // namespace

PrivateServer::PrivateServer(const std::string& logPath, std::size_t addressSpace) {
  ProgramOptions options;
  if (addressSpace != 0) {
    options.argv = {"prlimit", "--as=" + std::to_string(addressSpace), "--"};
  }
  for (const char* word :
       {"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"}) {
    options.argv.emplace_back(word);
  }
  options.logPath = logPath;
  options.captureOutput = true;
  server_ = std::make_unique<Program>(options);
  const Deadline deadline = After(std::chrono::seconds(30));
  while (Clock::now() < deadline && server_->Running()) {
    if (server_->WaitForOutput("\n", After(std::chrono::milliseconds(200)))) {
      // Some other line came first; the number follows shortly.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    display_ = DisplayNumber(server_->Output());
    if (!display_.empty()) {
      display_ = ":" + display_;
      return;
    }
  }
  const std::string said = server_->Output();
  server_->Kill();
  throw std::runtime_error("Xvfb did not start; it said:\n" + said);
}

PrivateServer::~PrivateServer() { Kill(); }

void PrivateServer::Kill() {
  if (server_) {
    server_->Kill();
  }
}
