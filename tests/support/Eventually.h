#pragma once
// Asks a condition again and again, a bounded while (some ten seconds), until it holds: for
// what another session or thread reaches in its own time. False when it never held.

#include <chrono>
#include <functional>
#include <thread>

namespace custos::test {

inline bool eventually(const std::function<bool()>& condition)
{
    for (int attempt = 0; attempt < 2000; ++attempt) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

} // namespace custos::test
