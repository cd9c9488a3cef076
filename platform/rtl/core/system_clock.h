#pragma once
// The wall clock that GetTime reads: the system's, unless a test stands in for it
// (system_clock_for_testing.h).

#include <sys/time.h>

namespace rtl {

timeval ReadSystemClock();

}  // namespace rtl
