#include "host/VstHost.h"

#include <benchmark/benchmark.h>

static void instantiateToClose (benchmark::State& state)
{
    for (auto _ : state)
    {
        VstHost host (NV8_PLUGIN_PATH);
        host.open();
    }
}
BENCHMARK (instantiateToClose)->Unit (benchmark::kMillisecond);

static void processEmptyBlock (benchmark::State& state)
{
    VstHost host (NV8_PLUGIN_PATH);
    host.open (48000.0f, 64);

    for (auto _ : state)
        host.process (64);
}
BENCHMARK (processEmptyBlock);
