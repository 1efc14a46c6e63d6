#include "runtime/Clock.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace rt {

LocalDateTime SystemClock::now() const {
    const auto nowPoint = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(nowPoint);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(nowPoint.time_since_epoch()).count() %
        1000;
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,       local.tm_hour,
                         local.tm_min,         local.tm_sec,     static_cast<int>(ms)};
}

double secondsSinceMidnight(const LocalDateTime& t) {
    return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
}

std::string dateText(const LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", t.day, t.month, t.year);
    return text;
}

std::string timeText(const LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

UniformRandom::UniformRandom() : engine_(std::random_device{}()) {}

void UniformRandom::reseed(double seed) {
    // Two reseeds from the same clock reading must still give fresh numbers, so the count of
    // reseeds and the engine's own state go into the new seed along with the time.
    std::seed_seq sequence{static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(seed)),
                           static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(seed) >> 32),
                           static_cast<std::uint32_t>(++reseeds_),
                           static_cast<std::uint32_t>(engine_())};
    engine_.seed(sequence);
}

float UniformRandom::next() {
    // 24 random bits scaled by 2^-24: every value is exact in single precision and below 1.
    return static_cast<float>(engine_() >> 8) * 0x1p-24f;
}

std::int64_t pickIndex(float r, std::int64_t count) {
    if (count < 1)
        return 1;
    double scaled = std::floor(static_cast<double>(r) * static_cast<double>(count));
    if (!(scaled >= 0.0))
        scaled = 0.0;
    const auto index =
        static_cast<std::int64_t>(std::min(scaled, static_cast<double>(count - 1))) + 1;
    return index;
}

} // namespace rt
