#pragma once
// Lets a test stand in for the system clock that GetTime reads. Nothing in the program calls
// this; the clock it shows is always the system's.

#include <functional>

#include <sys/time.h>

namespace rtl {

// From now on GetTime reads `clock` instead of gettimeofday; an empty function gives the
// system clock back.
void SetSystemClockForTesting(std::function<timeval()> clock);

}  // namespace rtl
