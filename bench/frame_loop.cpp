// One frame's Update dispatch over 10,000 active components, reported in ns per component.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "bench/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldImpl.h"

namespace {

// Must divide evenly by each Arg below, 1 and 10. With 3 per object there would be 3,333 objects
// and 9,999 components, while the counters still claimed 10,000.
constexpr int kComponents = 10000;

// DoNotOptimize keeps the increment from being removed, so each update() does one small piece of
// real work.
struct Spinner : engine::Component {
    int ticks = 0;
    void update() override { benchmark::DoNotOptimize(++ticks); }
};

void updateDispatch(benchmark::State& state) {
    const int perObject = static_cast<int>(state.range(0));
    engine::log::setEnabled(false);
    // Declared before the App and so destroyed after it: the folder is removed only when the App
    // is gone.
    const bench::TempFolder data("voltkin-bench-frame-loop");
    engine::AppConfig config;
    config.dataDir = data.path;
    engine::App app(config);
    for (int i = 0; i < kComponents / perObject; ++i) {
        auto go = engine::GameObject::create("o");
        for (int k = 0; k < perObject; ++k) go->addComponent<Spinner>();
    }
    // Done outside the timed loop, so the one-off start() calls do not weigh on the first
    // iteration.
    app.step();  // start() for all of them
    engine::WorldImpl& world = engine::WorldImpl::get();
    for (auto _ : state) world.runUpdate();
    state.SetItemsProcessed(state.iterations() * kComponents);
    state.counters["components"] = kComponents;
    // The two flags together give time / (iterations * 10,000): at 50 us per iteration the counter
    // shows 5e-9 seconds.
    state.counters["s_per_component"] = benchmark::Counter(
        kComponents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(updateDispatch)->Arg(1)->Arg(10)->ArgName("components_per_object")->Unit(benchmark::kMicrosecond);

// Prints the figure the frame budget is judged by, in plain words.
class Reporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Skips the aggregate rows of repeated runs, such as the mean, and runs without
            // iterations, which would divide by zero.
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            // The accumulated time is the total in seconds: 0.05 s over 1,000 iterations is 50,000
            // ns per frame, printed as 5.00 ns per component and 50.0 us per frame.
            const double nsPerFrame = r.real_accumulated_time * 1e9 / static_cast<double>(r.iterations);
            std::printf("%s: %.2f ns per component (%.1f us per frame of %d components)\n",
                        r.benchmark_name().c_str(), nsPerFrame / kComponents, nsPerFrame / 1e3, kComponents);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // A reporter of our own does not read --benchmark_color: colours only on a terminal, so
    // output kept in a file stays plain text.
    bool colour = isatty(STDOUT_FILENO) != 0;
    // Read before Initialize, which removes the flags it knows from argv. 18 is the length of
    // "--benchmark_color="; "auto" keeps the value so far, and an unknown word turns colours off.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with("--benchmark_color=")) {
            const std::string_view v = std::string_view(argv[i]).substr(18);
            colour = v == "true" || v == "yes" || v == "1" || (v == "auto" && colour);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Reporter reporter(colour ? benchmark::ConsoleReporter::OO_Defaults
                             : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
