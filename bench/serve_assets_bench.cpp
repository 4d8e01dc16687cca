// Serving every asset of the client's table once (resolve, decompress, content type, policy
// header), against plain one-shot brotli decoding of the same streams in the same run:
//
//     build/bench/bench/serve_assets_bench
//
// Reports bytes per second and requests per second of each, then how much serving costs over the
// bare decoder; fails when that is more than the goal.

#include "assets/embedded_asset_table.h"
#include "assets/serve_app_asset.h"
#include "config/security_policy.h"
#include "quick_run.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <brotli/decode.h>
#include <cstdio>
#include <map>
#include <numeric>

namespace {

using namespace kavrion;

constexpr char const* serve_name = "serve_every_asset";
constexpr char const* decode_name = "decode_every_stream";
// Resolving, typing and the page policy may add a quarter to the decoding itself.
constexpr double goal_ratio = 1.25;

void report_rates(benchmark::State& state, std::size_t bytes_per_pass)
{
    auto const passes = static_cast<std::int64_t>(state.iterations());
    state.SetBytesProcessed(passes * static_cast<std::int64_t>(bytes_per_pass));
    state.counters["requests/s"] = benchmark::Counter(
        static_cast<double>(passes * assets::embedded_asset_table().assets.size()), benchmark::Counter::kIsRate);
}

void serve_every_asset(benchmark::State& state)
{
    auto const& table = assets::embedded_asset_table();
    auto const policy = config::security_policy();
    std::size_t bytes_per_pass = 0;
    for (auto _ : state) {
        bytes_per_pass = 0;
        for (auto const& asset : table.assets) {
            auto served = assets::serve_app_asset(table, policy, asset.path);
            bytes_per_pass += served ? served->bytes.size() : 0;
            benchmark::DoNotOptimize(served);
        }
    }
    report_rates(state, bytes_per_pass);
}

void decode_every_stream(benchmark::State& state)
{
    auto const& table = assets::embedded_asset_table();
    std::vector<std::size_t> sizes;
    for (auto const& asset : table.assets)
        sizes.push_back(assets::lookup_asset(table, asset.path).value_or(std::string()).size());
    std::size_t const bytes_per_pass = std::accumulate(sizes.begin(), sizes.end(), std::size_t(0));
    std::vector<std::uint8_t> output(std::max<std::size_t>(1, *std::max_element(sizes.begin(), sizes.end())));
    for (auto _ : state) {
        for (std::size_t i = 0; i < table.assets.size(); ++i) {
            auto const stream = assets::find_stored_stream(table, table.assets[i].path).value();
            std::size_t size = output.size();
            BrotliDecoderDecompress(stream.size(), stream.data(), &size, output.data());
            benchmark::DoNotOptimize(output.data());
        }
    }
    report_rates(state, bytes_per_pass);
}

BENCHMARK(serve_every_asset)->Name(serve_name)->Unit(benchmark::kMillisecond);
BENCHMARK(decode_every_stream)->Name(decode_name)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per pass so the two can be compared at the end.
class ComparingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (auto const& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> times;
};

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool met = true;
    if (reporter.times.contains(serve_name) && reporter.times.contains(decode_name)
        && reporter.times[decode_name] > 0) {
        double const ratio = reporter.times[serve_name] / reporter.times[decode_name];
        met = ratio <= goal_ratio;
        std::printf("%zu assets; serving takes %.2f times as long as bare decoding (goal at most %.2f: %s)\n",
            assets::embedded_asset_table().assets.size(), ratio, goal_ratio, met ? "ok" : "MISSED");
    }
    benchmark::Shutdown();
    return bench::exit_code_for(met);
}
