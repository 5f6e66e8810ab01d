// Everything the game may touch of the machine, handed to every operation.
#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/events.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/storage.h"

namespace platform {

struct Platform {
  Graphics& gfx;
  Keyboard& keyboard;
  Clock& clock;
  Speaker& speaker;
  RecordFile& scoreFile;
  Console& console;
  EventSink& events;
};

}  // namespace platform
