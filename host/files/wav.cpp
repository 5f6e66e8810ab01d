/*
 * Renders a timeline of tone changes into a sound file. The end time fixes the sample count, so
 * the header with its sizes can go out first; the samples follow in chunks, each stretch rendered
 * before the next tone is set. The changes are expected in time order. A failed write stops the
 * rendering, and the unfinished file is removed.
 */
#include "host/files/wav.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "host/sound/synth.h"

namespace host {
namespace {

// The sample at which a moment of game time falls.
std::int64_t SampleAt(platform::GameDuration t, int sampleRate) {
  // Multiplying before dividing keeps the fraction to the end: 1,500 at 44,100 Hz gives 66.15, so
  // sample 66. Each moment is counted from zero, so rounding does not add up.
  return std::max<std::int64_t>(0, t.count()) * sampleRate / 1'000'000;
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::string& path, std::span<const platform::ToneChange> timeline, platform::GameDuration end, int sampleRate,
              std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  const std::int64_t total = SampleAt(end, sampleRate);
  // A RIFF file counts its bytes in 32 bits.
  if (sampleRate <= 0 || total * 2 > std::numeric_limits<std::uint32_t>::max() - 36)
    return fail("the sound is too long for a WAV file");
  const auto dataBytes = static_cast<std::uint32_t>(total * 2);

  std::vector<std::uint8_t> header;
  PutTag(header, "RIFF");
  // The bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the head of the data
  // chunk, then the samples.
  PutLe(header, 36 + dataBytes, 4);
  PutTag(header, "WAVE");
  PutTag(header, "fmt ");
  PutLe(header, 16, 4);                                   // format chunk size
  PutLe(header, 1, 2);                                    // PCM
  PutLe(header, 1, 2);                                    // mono
  PutLe(header, static_cast<std::uint32_t>(sampleRate), 4);
  PutLe(header, static_cast<std::uint32_t>(sampleRate) * 2, 4);  // bytes per second
  PutLe(header, 2, 2);                                    // bytes per sample frame
  PutLe(header, 16, 2);                                   // bits per sample
  PutTag(header, "data");
  PutLe(header, dataBytes, 4);

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return fail(std::strerror(errno));
  int failure = 0;  // errno of the first failed write
  bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size();
  if (!ok) failure = errno;

  SpeakerSynth synth(sampleRate);
  std::vector<std::int16_t> samples(4096);
  std::vector<std::uint8_t> bytes(samples.size() * 2);
  std::int64_t done = 0;
  // Carries on with the current tone. A change past the end is cut to `total`, and one at or
  // before `done` adds no samples.
  const auto renderTo = [&](std::int64_t until) {
    until = std::min(until, total);
    while (ok && done < until) {
      const auto n = static_cast<std::size_t>(std::min<std::int64_t>(until - done, samples.size()));
      synth.Render(std::span(samples.data(), n));
      for (std::size_t i = 0; i < n; ++i) {
        // Unsigned first, so the bytes come from the bit pattern: -2 is 0xFFFE, stored as FE FF.
        const auto u = static_cast<std::uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<std::uint8_t>(u);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(u >> 8);
      }
      ok = std::fwrite(bytes.data(), 1, 2 * n, file) == 2 * n;
      if (!ok) failure = errno;
      done += static_cast<std::int64_t>(n);
    }
  };
  for (const auto& change : timeline) {
    renderTo(SampleAt(change.at, sampleRate));
    synth.SetTone(change.hz);
  }
  renderTo(total);

  // The last buffered bytes may fail only here; an earlier failure keeps its own errno.
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    std::remove(path.c_str());
    return fail(std::strerror(failure));
  }
  return true;
}

}  // namespace host
