// Resident and peak memory of this process, read from /proc, for benchmarks
// that must show memory stays flat.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Returns the value in kB of a "Name:  1234 kB" line of /proc/self/status.
inline long ProcessStatusKilobytes(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) {
    return -1;
  }
  char line[256];
  long value = -1;
  const std::size_t fieldLength = std::strlen(field);
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, field, fieldLength) == 0 && line[fieldLength] == ':') {
      value = std::strtol(line + fieldLength + 1, nullptr, 10);
      break;
    }
  }
  std::fclose(status);
  return value;
}

inline long ResidentKilobytes() { return ProcessStatusKilobytes("VmRSS"); }
inline long PeakResidentKilobytes() { return ProcessStatusKilobytes("VmHWM"); }
