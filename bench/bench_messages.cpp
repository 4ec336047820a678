// Building the whole message catalogue happens once, before the first screen: it must stay
// well under 20 ms.
#include "constant/Messages.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

static void BM_BuildAllTables(benchmark::State& state)
{
    size_t pairs = 0;
    for (auto _ : state) {
        auto catalogue = Messages::keys();
        pairs = 0;
        for (const auto& [key, table] : catalogue)
            pairs += size_t(table.size());
        benchmark::DoNotOptimize(catalogue);
    }
    state.counters["keys"] = double(pairs);
}
BENCHMARK(BM_BuildAllTables)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
