// The kill tests' one move: a child process does work that never ends, and is killed after a
// pause drawn at random, so that over many rounds the kill lands anywhere inside a command.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

// Runs work in a child, kills it after fromUs..toUs microseconds (drawn from timing) and waits for
// it. True when the child died of the kill, not on its own.
inline bool killAtRandomMoment(std::mt19937& timing, int fromUs, int toUs,
                               const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        work();
        std::_Exit(0);
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(fromUs, toUs)(timing)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status);
}

} // namespace testing_support
