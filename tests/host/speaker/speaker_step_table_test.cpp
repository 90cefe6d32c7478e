// The step table that the speaker carries as data is exactly what its computation makes today:
// every value bit for bit, and the poles of the DC blocker too.

#include "host/speaker/speaker_step_table.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "host/speaker/speaker_synth.h"
#include "tools/speaker_table/step_table_math.h"

namespace {

TEST(SpeakerStepTable, IsWhatItsComputationMakes) {
  static_assert(host::SpeakerSynth::kSampleRate == speaker_table::kSampleRate);
  static_assert(host::step_table::kPhases == speaker_table::kStepPhases);
  static_assert(host::step_table::kTaps == speaker_table::kStepTaps);
  static_assert(host::step_table::kRowSize == speaker_table::kStepRowSize);
  const std::vector<double> rows = speaker_table::step_rows();
  ASSERT_EQ(rows.size(), host::step_table::kRows.size());
  int differing = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (std::bit_cast<std::uint64_t>(rows[i]) !=
        std::bit_cast<std::uint64_t>(host::step_table::kRows[i])) {
      if (++differing <= 5) ADD_FAILURE() << "entry " << i << ": " << rows[i];
    }
  }
  EXPECT_EQ(differing, 0) << "run make-step-table host/speaker/speaker_step_table.h";
  EXPECT_EQ(std::bit_cast<std::uint64_t>(speaker_table::blocker_pole()),
            std::bit_cast<std::uint64_t>(host::step_table::kBlockerPole));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(speaker_table::rest_pole()),
            std::bit_cast<std::uint64_t>(host::step_table::kRestPole));
}

}  // namespace
