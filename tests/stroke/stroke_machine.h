// A test machine for stroke play: the fake machine with the start-up screen
// already made; keys are given moments of game time with keys.At().
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>

#include "game/state.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "tests/support/fake_platform.h"
#include "tests/support/screen.h"

namespace stroke_testing {

using namespace std::chrono_literals;
using platform::GameDuration;

struct StrokeMachine {
  testing_support::FakeMachine m;
  testing_support::FakeKeyboard& keys = m.keyboard;  // codes at moments of game time: keys.At(...)
  platform::Platform& p = m.p;
  game::GameState s;

  StrokeMachine() { screens::InitScreen(s, p); }

  template <class T>
  bool Play(platform::Task<T> task) {
    return testing_support::PlayOn(keys, std::move(task));
  }
};

using testing_support::CountColour;
using testing_support::SameRegion;

}  // namespace stroke_testing
