// The benchmarks' main: Google Benchmark's own, and after the table each drawing's time as a
// multiple of its floor measured in the same run (the medians of the repetitions), so that a
// comparison needs one command and holds whatever else the machine was doing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each drawing and the floor it is measured against.
constexpr std::pair<const char*, const char*> kAgainstFloor[] = {
    {"BM_DrawMainMenu", "BM_MainMenuFloor"},
    {"BM_ReferenceMainMenu", "BM_MainMenuFloor"},
};

class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [drawing, floor] : kAgainstFloor) {
      if (!times_.contains(drawing) || !times_.contains(floor)) continue;
      std::printf("%s / %s: %.2fx (medians %.1f / %.1f)\n", drawing, floor,
                  median(times_[drawing]) / median(times_[floor]), median(times_[drawing]),
                  median(times_[floor]));
    }
  }

 private:
  static double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
  }

  std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
