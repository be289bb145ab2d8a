#include "plugin/VendraAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>

// Opening the editor as a new user does in a host: in a fresh process, with the plug-in object
// already built (the host builds it when it loads the plug-in), the editor is built and painted
// once. The same is measured for an empty JUCE editor of the same size: the ratio of the two is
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

    void measureOpenings (benchmark::State& state, const char* which)
    {
        double wall = 0.0;

        for (auto _ : state)
        {
            auto opening = openInChildProcess (which);

            if (opening.cpuMs < 0)
            {
                state.SkipWithError ("the child process did not report");
                break;
            }

            state.SetIterationTime (opening.cpuMs / 1000.0);
            wall += opening.wallMs;
        }

        state.counters["wall_ms"] = benchmark::Counter (wall, benchmark::Counter::kAvgIterations);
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

    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto startCpu = threadCpuMs();
    std::unique_ptr<juce::AudioProcessorEditor> editor (empty ? new EmptyEditor (*processor) : processor->createEditor());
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

static void openEditor (benchmark::State& state)        { measureOpenings (state, "editor"); }
static void openEmptyEditor (benchmark::State& state)   { measureOpenings (state, "empty"); }

BENCHMARK (openEditor)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (16);
BENCHMARK (openEmptyEditor)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (16);
