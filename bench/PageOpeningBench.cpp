#include "arrangements/Lib_Manager_Comp.h"
#include "arrangements/Lib_Manager_Win.h"
#include "arrangements/WriteSnd.h"
#include "editor/AppBar.h"
#include "editor/MainComp.h"
#include "editor/MIDI_Setup.h"
#include "editor/VendraAudioProcessorEditor.h"
#include "model/EditorEvent.h"
#include "plugin/VendraAudioProcessor.h"
#include "support/MessagePump.h"

#include <benchmark/benchmark.h>

#if NV8_DESKTOP_ATOMS
 #include "support/DesktopAtoms.h"
#endif

#include <algorithm>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <vector>

// Opening each page of an open editor for the first time and again, as a user does: the page is
// opened through the main component and the editor painted once. Each first opening runs in a
// child process of this program (the editor already open, the page never shown in that process,
// so nothing of the page decoded or laid out yet); the child then closes the page, opens it
// again and paints, and draws one picture over the page area as the yardstick. Times are the
// message thread's processor time, which a busy machine does not stretch. The manual time is
// the first opening; the counters give the second, the yardstick and the ratios of both to it.
// Run under a display (xvfb-run): the library window is a window of its own.
namespace
{
    const char* const pageChildOption = "--nv8-open-page-once=";

    double pageThreadCpuMs()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
    }

    struct Page
    {
        const char* name;
        std::function<void (MainComp&)> open, close;
        /** What is painted after the opening: the editor, or the library window's content. */
        std::function<juce::Component& (VendraAudioProcessorEditor&)> painted;
    };

    juce::Component& wholeEditor (VendraAudioProcessorEditor& e)    { return e; }
    juce::Component& libraryContent (VendraAudioProcessorEditor& e) { return *e.getMainComp().getLibraryContent(); }

    void closeAll (MainComp& m)                                     { m.closeAllPanels(); }

    std::vector<Page> pages()
    {
        auto chooser = [] (const char* name, ChooserKind kind) -> Page
        {
            return { name, [kind] (MainComp& m) { m.showObjectChooser (kind, true, 0, 1); }, closeAll, wholeEditor };
        };

        return {
            { "programPage",    [] (MainComp& m) { m.showProgramPage (true, 0, 1); },            closeAll, wholeEditor },
            { "multiChooser",   [] (MainComp& m) { m.showStpSelector (true, 0); },               closeAll, wholeEditor },
            { "mixer",          [] (MainComp& m) { m.appBarCommand (AppBar::commandMixer); },    closeAll, wholeEditor },
            { "controlsPage",   [] (MainComp& m) { m.appBarCommand (AppBar::commandControls); }, closeAll, wholeEditor },
            { "keyboard",       [] (MainComp& m) { m.appBarCommand (AppBar::commandKeys); },
                                [] (MainComp& m) { m.appBarCommand (AppBar::commandKeys); },     wholeEditor },
            { "fxChainChooser", [] (MainComp& m) { m.showFxcSelector (true, 0, 0, 1); },         closeAll, wholeEditor },
            chooser ("velocityPatterns", ChooserKind::velocityPatterns),
            chooser ("shiftPatterns",    ChooserKind::shiftPatterns),
            chooser ("intonationTables", ChooserKind::intonationTables),
            chooser ("keyMaps",          ChooserKind::keyMaps),
            chooser ("songs",            ChooserKind::songs),
            chooser ("algorithms",       ChooserKind::algorithms),
            { "receiveDialog",  [] (MainComp& m) { m.showTransferDialog (true, MIDI_Setup::codeReceive); },
                                [] (MainComp& m) { m.showTransferDialog (false, 0); },           wholeEditor },
            { "writeDialog",    [] (MainComp& m) { m.showWriteDialog (true, WriteSnd::kindProgram, 0, 1, WriteSnd::commandEdit); },
                                [] (MainComp& m) { m.showWriteDialog (false, 0, 0, 0, 0); },     wholeEditor },
            { "parameterTable", [] (MainComp& m) { m.showInfoPanel (true, 0); },
                                [] (MainComp& m) { m.showInfoPanel (false, 0); },                wholeEditor },
            { "libraryWindowPresetBank", [] (MainComp& m) { m.openLibraryWindow (true); m.getLibraryContent()->showPresetBankPage(); },
                                         [] (MainComp& m) { m.openLibraryWindow (false); },      libraryContent },
            { "libraryWindowLibrary",    [] (MainComp& m) { m.openLibraryWindow (true); m.getLibraryContent()->showLibraryPage(); },
                                         [] (MainComp& m) { m.openLibraryWindow (false); },      libraryContent },
        };
    }

    /** Runs what the opening left for the message loop (change messages, deferred deletions). */
    void settle()
    {
        runMessagesFor (20);
    }

    /** Paints the whole component into its window's picture, which, as a window's, is made at
        the first paint and kept from paint to paint. */
    double paintMs (juce::Component& c)
    {
        static std::map<juce::Component*, juce::Image> windowPictures;
        const auto start = pageThreadCpuMs();
        auto& picture = windowPictures[&c];

        if (picture.getBounds() != c.getLocalBounds())
            picture = juce::Image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);

        {
            juce::Graphics g (picture);
            c.paintEntireComponent (g, true);
        }
        benchmark::DoNotOptimize (picture.getPixelAt (10, 10));
        return pageThreadCpuMs() - start;
    }

    struct Figures
    {
        double first = -1.0, again = -1.0, yardstick = -1.0;
    };

    Figures openPageInChildProcess (const char* page)
    {
        juce::ChildProcess child;
        auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();

        if (! child.start (juce::StringArray { self, juce::String (pageChildOption) + page }, juce::ChildProcess::wantStdOut))
            return {};

        auto output = child.readAllProcessOutput();
        child.waitForProcessToFinish (60000);

        auto report = juce::StringArray::fromTokens (output.fromLastOccurrenceOf ("page:", false, false).trim(), false);

        if (report.size() < 3)
            return {};

        return { report[0].getDoubleValue(), report[1].getDoubleValue(), report[2].getDoubleValue() };
    }

    double median (std::vector<double> values)
    {
        std::sort (values.begin(), values.end());
        return values[values.size() / 2];
    }

    void measurePage (benchmark::State& state, const char* page)
    {
        std::vector<double> first, again, yardstick;

        for (auto _ : state)
        {
            const auto f = openPageInChildProcess (page);

            if (f.first < 0 || f.yardstick <= 0)
            {
                state.SkipWithError ("the child process did not report");
                return;
            }

            state.SetIterationTime (f.first / 1000.0);
            first.push_back (f.first);
            again.push_back (f.again);
            yardstick.push_back (f.yardstick);
        }

        const auto y = median (yardstick);
        state.counters["first_ms"] = median (first);
        state.counters["first_max_ms"] = *std::max_element (first.begin(), first.end());
        state.counters["again_ms"] = median (again);
        state.counters["yardstick_ms"] = y;
        state.counters["first_ratio"] = median (first) / y;
        state.counters["again_ratio"] = median (again) / y;
    }
}

/** The child's side: the editor opened, then the page's first and second opening and the
    yardstick, printed as "page: <first ms> <again ms> <yardstick ms>". */
bool runPageOpeningChild (int argc, char** argv)
{
    if (argc < 2 || std::strncmp (argv[1], pageChildOption, std::strlen (pageChildOption)) != 0)
        return false;

    const juce::String name (argv[1] + std::strlen (pageChildOption));
    const auto all = pages();
    const auto page = std::find_if (all.begin(), all.end(), [&] (const Page& p) { return name == p.name; });

    if (page == all.end())
        return true;

   #if NV8_DESKTOP_ATOMS
    internDesktopAtoms();
   #endif

    const juce::ScopedJuceInitialiser_GUI gui;
    auto processor = std::make_unique<VendraAudioProcessor>();
    std::unique_ptr<VendraAudioProcessorEditor> editor (dynamic_cast<VendraAudioProcessorEditor*> (processor->createEditor()));
    editor->setVisible (true);
    auto& main = editor->getMainComp();
    main.showPanel (MainComp::panelAbout, false, 0, 0, 0);       // the first opening's about panel
    paintMs (*editor);
    settle();

    auto opening = [&]
    {
        const auto start = pageThreadCpuMs();
        page->open (main);
        const auto opened = pageThreadCpuMs() - start;
        return opened + paintMs (page->painted (*editor));
    };

    const auto first = opening();
    settle();
    page->close (main);
    settle();
    const auto again = opening();
    settle();

    // The yardstick: one picture of the page area's size drawn over it.
    const auto area = main.getLocalBounds().reduced (16, 0).withTrimmedTop (64);
    juce::Image picture (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g (picture);
        g.setGradientFill (juce::ColourGradient (juce::Colours::grey, 0.0f, 0.0f, juce::Colours::black, 0.0f, (float) area.getHeight(), false));
        g.fillAll();
    }

    // the quickest of a few, so that no first-use cost of the renderer counts
    juce::Image canvas (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
    auto yardstick = 1.0e9;

    for (int i = 0; i < 5; ++i)
    {
        const auto start = pageThreadCpuMs();
        {
            juce::Graphics g (canvas);
            g.drawImageAt (picture, 0, 0);
        }
        yardstick = std::min (yardstick, pageThreadCpuMs() - start);
        benchmark::DoNotOptimize (canvas.getPixelAt (10, 10));
    }

    std::printf ("page: %.3f %.3f %.4f\n", first, again, yardstick);
    std::fflush (stdout);

    page->close (main);
    settle();
    editor.reset();
    processor.reset();
    return true;
}

#define NV8_PAGE_BENCHMARK(page) \
    static void openPage_##page (benchmark::State& state)  { measurePage (state, #page); } \
    BENCHMARK (openPage_##page)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (5);

NV8_PAGE_BENCHMARK (programPage)
NV8_PAGE_BENCHMARK (multiChooser)
NV8_PAGE_BENCHMARK (mixer)
NV8_PAGE_BENCHMARK (controlsPage)
NV8_PAGE_BENCHMARK (keyboard)
NV8_PAGE_BENCHMARK (fxChainChooser)
NV8_PAGE_BENCHMARK (velocityPatterns)
NV8_PAGE_BENCHMARK (shiftPatterns)
NV8_PAGE_BENCHMARK (intonationTables)
NV8_PAGE_BENCHMARK (keyMaps)
NV8_PAGE_BENCHMARK (songs)
NV8_PAGE_BENCHMARK (algorithms)
NV8_PAGE_BENCHMARK (receiveDialog)
NV8_PAGE_BENCHMARK (writeDialog)
NV8_PAGE_BENCHMARK (parameterTable)
NV8_PAGE_BENCHMARK (libraryWindowPresetBank)
NV8_PAGE_BENCHMARK (libraryWindowLibrary)
