#pragma once
// What the date and time tests set up: environment variables, the time zone and a system
// clock the test moves by hand.

#include <ctime>
#include <optional>
#include <string>

#include <sys/time.h>

namespace time_test_support {

// Sets an environment variable (or removes it, given nothing) while the object lives.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// Local time in the zone `zone` (a TZ value) while the object lives.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

// Stands in for the system clock that GetTime reads while the object lives.
class FakeSystemClock {
public:
    explicit FakeSystemClock(std::time_t seconds, long microseconds = 0);
    ~FakeSystemClock();
    FakeSystemClock(const FakeSystemClock&) = delete;
    FakeSystemClock& operator=(const FakeSystemClock&) = delete;

    void Set(std::time_t seconds, long microseconds = 0);
    void AdvanceMilliseconds(long milliseconds);

private:
    timeval now_{};
};

// Seconds since the epoch of a UTC date and time, leap seconds not counted.
std::time_t UtcSeconds(int year, int month, int day, int hour, int minute, int second);

}  // namespace time_test_support
