// An X server of a test's own: one the test may starve of memory or kill
// while the program under test talks to it. It runs without a window
// manager, so requests from other clients (moves, resizes) reach the
// program's windows unchanged.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "program.h"

class PrivateServer {
 public:
  // addressSpace limits the server's virtual memory (bytes; 0: no limit).
  // Throws std::runtime_error when the server does not start.
  PrivateServer(const std::string& logPath, std::size_t addressSpace = 0);
  ~PrivateServer();
  PrivateServer(const PrivateServer&) = delete;
  PrivateServer& operator=(const PrivateServer&) = delete;

  // ":N", for DISPLAY.
  const std::string& display() const { return display_; }
  bool Running() { return server_ && server_->Running(); }
  // Ends the server at once (SIGKILL), as a crash or a lost session would.
  void Kill();

 private:
  std::unique_ptr<Program> server_;
  std::string display_;
};
