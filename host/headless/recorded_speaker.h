#pragma once
// The runner's speaker part: the synthesizer rendered in virtual time, its samples kept or
// streamed into a WAV file, each tone from the moment it was switched on.

#include <cstdint>
#include <vector>

#include "host/parts/speaker.h"
#include "host/parts/waits.h"
#include "host/speaker/speaker_synth.h"
#include "host/speaker/wav_writer.h"

namespace host {

class RecordedSpeaker final : public Speaker {
 public:
  // Keeps the samples when keep is set; streams them into out when it is given.
  RecordedSpeaker(Waits& clock, bool keep, WavStream* out)
      : clock_(clock), keep_(keep), out_(out) {}

  void set_divisor(std::uint16_t divisor) override;
  // Renders the speaker up to the current time; called once the run has stopped.
  void finish();
  const std::vector<std::int16_t>& samples() const { return samples_; }

 private:
  void render_to(std::uint64_t ms);

  Waits& clock_;
  bool keep_;
  WavStream* out_;
  SpeakerSynth synth_;
  std::uint64_t samples_made_ = 0;
  std::vector<std::int16_t> samples_;
};

}  // namespace host
