#pragma once
// The console reporter of benchmark programs that end with same-run ratios: it prints every run as usual,
// keeps each run's real time per iteration in nanoseconds (whatever its unit), and once all have run
// calls the program's summary, which reads the times by benchmark name and prints its ratios.

#include <benchmark/benchmark.h>

#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velvoria::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using Summary = std::function<void(const RatioReporter& times, std::ostream& out)>;
  explicit RatioReporter(Summary summary) : summary_(std::move(summary)) {}

  // The real time per iteration of the benchmark `name` in nanoseconds; 0 when it did not run or failed.
  double Nanoseconds(const std::string& name) const {
    const auto found = nanoseconds_.find(name);
    return found == nanoseconds_.end() ? 0.0 : found->second;
  }
  // Every run's time by name, in name order.
  const std::map<std::string, double>& All() const { return nanoseconds_; }

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred) nanoseconds_[run.benchmark_name()] = run.GetAdjustedRealTime() * Scale(run);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (summary_) summary_(*this, std::cout);
  }

 private:
  static double Scale(const Run& run) {
    switch (run.time_unit) {
      case benchmark::kMicrosecond:
        return 1e3;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kSecond:
        return 1e9;
      default:
        return 1.0;
    }
  }

  Summary summary_;
  std::map<std::string, double> nanoseconds_;
};

}  // namespace velvoria::bench
