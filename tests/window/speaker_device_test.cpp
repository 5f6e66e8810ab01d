// The window's speaker keeps a sound device only while there is sound to
// play: opened for a tone at the host's next turn (never inside the game's
// step), closed once the silence after it has been played, never opened
// while muted.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/quiet_machine.h"
#include "backends/window/audio.h"

namespace {

using window::SdlSpeaker;

class SpeakerDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(0), 0);
  }
  void TearDown() override { SDL_Quit(); }
  platform::StillClock clock;
};

TEST_F(SpeakerDevice, OpenForATuneClosedAfterItsSilence) {
  SdlSpeaker speaker(clock, false, 100);
  EXPECT_FALSE(speaker.HasSound());  // a game at rest has no device
  EXPECT_FALSE(speaker.CloseDue());
  speaker.NoSound();
  EXPECT_FALSE(speaker.HasSound());  // silence opens nothing

  speaker.Sound(440);
  EXPECT_FALSE(speaker.HasSound());  // not inside the game's step
  speaker.Tend();
  ASSERT_TRUE(speaker.HasSound());
  EXPECT_FALSE(speaker.CloseDue());  // sounding: nothing to close
  speaker.NoSound();
  ASSERT_TRUE(speaker.CloseDue());
  speaker.Tend();
  EXPECT_TRUE(speaker.HasSound());  // the silence is still to be played
  std::this_thread::sleep_until(*speaker.CloseDue() + std::chrono::milliseconds(10));
  speaker.Tend();
  EXPECT_FALSE(speaker.HasSound());

  speaker.Sound(880);  // the next tune opens it again
  speaker.Tend();
  EXPECT_TRUE(speaker.HasSound());
}

TEST_F(SpeakerDevice, MutedItStaysClosedAndTheVolumeKeepsItsRange) {
  SdlSpeaker speaker(clock, true, 100);
  speaker.Sound(440);
  speaker.Tend();
  EXPECT_FALSE(speaker.HasSound());
  speaker.SetMute(false);
  speaker.Sound(660);
  speaker.Tend();
  EXPECT_TRUE(speaker.HasSound());
  speaker.SetMute(true);  // cuts the tone at once
  EXPECT_FALSE(speaker.HasSound());

  for (int v : {-20, 0, 55, 100, 130}) {
    speaker.SetVolume(v);
    EXPECT_EQ(speaker.Volume(), std::clamp(v, 0, 100));
  }
}

}  // namespace
