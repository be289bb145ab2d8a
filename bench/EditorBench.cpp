#include "plugin/VendraAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include <ctime>

// Opening the editor as a new user does in a host: in a fresh process, with the plug-in object
// already built (the host builds it when it loads the plug-in), the editor is built as the
// host's size question and opening build it, and painted once. The same is measured for an empty JUCE editor of the same size: the ratio of the two is
// what the user feels beyond what any plug-in window costs. Each opening runs in a child process
// of this program (nothing decoded, no typeface looked up yet), which reports its time: the
// message thread's processor time, which a busy machine does not stretch, and the wall time
// as a counter. Run under a display (xvfb-run).
namespace
{
    struct EmptyEditor  : public juce::AudioProcessorEditor
    {
        explicit EmptyEditor (juce::AudioProcessor& p) : AudioProcessorEditor (p)  { setSize (1028, 730); }
        void paint (juce::Graphics& g) override     { g.fillAll (juce::Colours::black); }
    };

    const char* const childOption = "--nv8-open-editor-once=";

    double threadCpuMs()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
    }

    struct Opening
    {
        double cpuMs = -1.0, wallMs = -1.0;
    };

    /** One opening in a child process; negative times when it did not report. */
    Opening openInChildProcess (const char* which)
    {
        juce::ChildProcess child;
        auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();

        if (! child.start (juce::StringArray { self, juce::String (childOption) + which }, juce::ChildProcess::wantStdOut))
            return {};

        auto output = child.readAllProcessOutput();
        child.waitForProcessToFinish (60000);

        auto report = juce::StringArray::fromTokens (output.fromLastOccurrenceOf ("opened:", false, false).trim(), false);

        if (report.size() < 2)
            return {};

        return { report[0].getDoubleValue(), report[1].getDoubleValue() };
    }

    /** Opens ours and the empty one in turn, so that both meet the same load on the machine;
        the manual time is ours, the counters give the empty one's and the median of the ratios
        of the pairs. */
    void measureBesideEmptyEditor (benchmark::State& state)
    {
        std::vector<double> ratios;
        double emptyCpu = 0.0, wall = 0.0, emptyWall = 0.0;

        for (auto _ : state)
        {
            auto ours = openInChildProcess ("editor");
            auto empty = openInChildProcess ("empty");

            if (ours.cpuMs < 0 || empty.cpuMs <= 0)
            {
                state.SkipWithError ("a child process did not report");
                break;
            }

            state.SetIterationTime (ours.cpuMs / 1000.0);
            ratios.push_back (ours.cpuMs / empty.cpuMs);
            emptyCpu += empty.cpuMs;
            wall += ours.wallMs;
            emptyWall += empty.wallMs;
        }

        if (ratios.empty())
            return;

        std::sort (ratios.begin(), ratios.end());
        state.counters["empty_ms"] = benchmark::Counter (emptyCpu, benchmark::Counter::kAvgIterations);
        state.counters["wall_ms"] = benchmark::Counter (wall, benchmark::Counter::kAvgIterations);
        state.counters["empty_wall_ms"] = benchmark::Counter (emptyWall, benchmark::Counter::kAvgIterations);
        state.counters["ratio"] = ratios[ratios.size() / 2];
    }
}

/** The child's side: one opening, its times printed as "opened: <cpu ms> <wall ms>". */
bool runEditorOpeningChild (int argc, char** argv)
{
    if (argc < 2 || std::strncmp (argv[1], childOption, std::strlen (childOption)) != 0)
        return false;

    const bool empty = std::strcmp (argv[1] + std::strlen (childOption), "empty") == 0;

    const juce::ScopedJuceInitialiser_GUI gui;
    auto processor = std::make_unique<VendraAudioProcessor>();

    auto build = [&]() -> juce::AudioProcessorEditor*
    {
        return empty ? new EmptyEditor (*processor) : processor->createEditor();
    };

    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto startCpu = threadCpuMs();

    // A VST 2 host asks for the editor's size before it opens it: JUCE's wrapper builds an
    // editor to answer, then at the opening deletes it and builds the one it shows.
    std::unique_ptr<juce::AudioProcessorEditor> (build()).reset();

    std::unique_ptr<juce::AudioProcessorEditor> editor (build());
    editor->setVisible (true);
    auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    const auto cpu = threadCpuMs() - startCpu;
    const auto wall = juce::Time::getMillisecondCounterHiRes() - start;

    benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    std::printf ("opened: %.3f %.3f\n", cpu, wall);
    std::fflush (stdout);

    editor.reset();
    processor.reset();
    return true;
}

static void openEditorBesideEmptyEditor (benchmark::State& state)
{
    measureBesideEmptyEditor (state);
}
BENCHMARK (openEditorBesideEmptyEditor)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (15);
