// The debugger guard's platform probe, answered and recorded by the stand-in:
// the guard's own logic runs unchanged on top of it.
#include "tests/rules/recording_platform.h"
#include "win/debugger_guard.h"

bool DebuggerAttached() {
  recording::Call call;
  call.kind = recording::CallKind::DebuggerProbe;
  recording::Record(call);
  return recording::Answer().debuggerAttached;
}

unsigned long MonotonicMilliseconds() { return recording::Answer().clockMs; }
