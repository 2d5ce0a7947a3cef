#pragma once

namespace fixtures
{

// How long a test waits for something that should happen soon (a delivery,
// a timer, a message). Only a hang uses it up: a sanitizer build on two busy
// cores can leave a thread unscheduled for seconds, so a test never bounds
// how soon; it waits, then checks what happened and in which order.
inline constexpr int patientWaitMs = 60000;

// How soon a worker must stop once asked. Its owner waits 5 s and then kills
// it, so the stop must come well inside that, with room for a sanitizer build
// on two busy cores. How fast it stops is measured in bench/StopBench.cpp.
inline constexpr double promptStopMs = 2500.0;

} // namespace fixtures
