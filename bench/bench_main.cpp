// The benchmarks' main: Google Benchmark's own, with its own flags (--benchmark_format,
// --benchmark_out and the rest), and after the results each drawing's time as a multiple of its
// floor measured in the same run (the medians of the repetitions), so that a comparison needs
// one command and holds whatever else the machine was doing. The ratios follow the console
// table on standard output; with another format (JSON, CSV) they go to standard error, so that
// standard output stays that format alone.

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

// Passes every report to the display reporter that the flags chose, keeping the iteration
// times for the ratios.
class RatioReporter final : public benchmark::BenchmarkReporter {
 public:
  explicit RatioReporter(benchmark::BenchmarkReporter* shown) : shown_(shown) {}

  bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
      }
    }
    shown_->ReportRuns(runs);
  }

  void Finalize() override {
    shown_->Finalize();
    std::FILE* out = dynamic_cast<benchmark::ConsoleReporter*>(shown_) != nullptr ? stdout : stderr;
    std::fflush(stdout);
    for (const auto& [drawing, floor] : kAgainstFloor) {
      if (!times_.contains(drawing) || !times_.contains(floor)) continue;
      std::fprintf(out, "%s / %s: %.2fx (medians %.1f / %.1f)\n", drawing, floor,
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

  benchmark::BenchmarkReporter* shown_;
  std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
