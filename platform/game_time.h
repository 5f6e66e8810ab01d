// Game time: the only time the game knows, counted from the start of a run.
#pragma once

#include <chrono>

namespace platform {

using GameDuration = std::chrono::microseconds;

}  // namespace platform
