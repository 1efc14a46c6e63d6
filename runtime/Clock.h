// The time of day and the random numbers of the program, as interfaces so that a test can fix
// the clock and play a known sequence.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace rt {

struct LocalDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    LocalDateTime now() const override;
};

double secondsSinceMidnight(const LocalDateTime& t);
// The date as a short numeric date, 18.12.2026: plain ASCII, since it goes into text listings.
std::string dateText(const LocalDateTime& t);
// The time as hours, minutes and seconds, 09:05:07.
std::string timeText(const LocalDateTime& t);

// A uniform source of numbers r with 0 <= r < 1.
class Random {
public:
    virtual ~Random() = default;
    virtual void reseed(double seed) = 0;
    virtual float next() = 0;
};

class UniformRandom final : public Random {
public:
    UniformRandom();
    void reseed(double seed) override;
    float next() override;

private:
    std::mt19937 engine_;
    std::uint64_t reseeds_ = 0;
};

// The 1-based index int(r * count) + 1 of a draw from count items, computed so that it can never
// step past count whatever r is.
std::int64_t pickIndex(float r, std::int64_t count);

} // namespace rt
