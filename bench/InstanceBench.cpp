#include "host/VstHost.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Opening and closing an instance and the memory each further instance adds, for the
// instrument and for an empty JUCE plug-in loaded the same way (the yardstick). Set
// NV8_BENCH_BASELINE to another build of the instrument to measure it in the same run.

namespace
{
    void removeDataFolder()
    {
        std::system (("rm -rf '" + VstHost::getDataFolder() + "'").c_str());
    }

    /** Resident memory of this process in bytes; 0 where /proc is not there. */
    double residentBytes()
    {
        long pages = 0, resident = 0;

        if (auto* f = std::fopen ("/proc/self/statm", "r"))
        {
            if (std::fscanf (f, "%ld %ld", &pages, &resident) != 2)
                resident = 0;

            std::fclose (f);
        }

        return (double) resident * 4096.0;
    }

    void instanceOpenClose (benchmark::State& state, std::string path)
    {
        for (auto _ : state)
        {
            state.PauseTiming();
            removeDataFolder();
            state.ResumeTiming();

            VstHost host (path);
            host.open();
        }

        removeDataFolder();
    }

    /** As a host reopening a project: the data folder the last close left is kept. */
    void instanceReopenClose (benchmark::State& state, std::string path)
    {
        removeDataFolder();

        for (auto _ : state)
        {
            VstHost host (path);
            host.open();
        }

        removeDataFolder();
    }

    /** Opens three instances, one after the other, and reports what the second and third add. */
    void instanceResidentMemory (benchmark::State& state, std::string path)
    {
        for (auto _ : state)
        {
            removeDataFolder();
            std::vector<std::unique_ptr<VstHost>> hosts;
            std::vector<double> resident;

            for (int i = 0; i < 3; ++i)
            {
                hosts.push_back (std::make_unique<VstHost> (path));
                hosts.back()->open();
                hosts.back()->process (512);
                resident.push_back (residentBytes());
            }

            state.counters["secondMB"] = (resident[1] - resident[0]) / (1024.0 * 1024.0);
            state.counters["thirdMB"] = (resident[2] - resident[1]) / (1024.0 * 1024.0);
            hosts.clear();
        }

        removeDataFolder();
    }

    const bool registered = []
    {
        std::vector<std::pair<std::string, std::string>> plugins { { "instrument", NV8_PLUGIN_PATH },
                                                                   { "yardstick", NV8_YARDSTICK_PATH } };

        if (auto* baseline = std::getenv ("NV8_BENCH_BASELINE"))
            plugins.emplace_back ("baseline", baseline);

        for (auto& p : plugins)
        {
            benchmark::RegisterBenchmark (("instanceOpenClose/" + p.first).c_str(), instanceOpenClose, p.second)
                ->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime();
            benchmark::RegisterBenchmark (("instanceReopenClose/" + p.first).c_str(), instanceReopenClose, p.second)
                ->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime();
            benchmark::RegisterBenchmark (("instanceResidentMemory/" + p.first).c_str(), instanceResidentMemory, p.second)
                ->Unit (benchmark::kMillisecond)->Iterations (1);
        }

        return true;
    }();
}
