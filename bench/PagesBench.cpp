/*
 * Times a full repaint of the mixer page and the controls page into an off-screen RGB canvas of
 * the page size. As the yardstick, it also times one drawing of a ready-made picture of that size
 * onto the same kind of canvas. Each page is built on a processor whose MIDI layer lists no
 * devices and opens no ports, after the plug-in data folder is removed, and is prepared once
 * before timing.
 */
#include "pages/ChMixerComp.h"
#include "pages/kontrols.h"
#include "plugin/DataFolder.h"
#include "plugin/VendraAudioProcessor.h"

#include <benchmark/benchmark.h>

// A full repaint of the mixer and controls pages at the page size of the default editor
// (1028 x 730), beside a yardstick in the same run: the same area filled with one picture.
namespace
{
    constexpr int pageWidth = 996, pageHeight = 646;

    // Reports an empty device list and returns null for every port it is asked to open, so the
    // processor runs with no MIDI input or output.
    struct NoDevices  : public MidiPortLayer
    {
        juce::Array<juce::MidiDeviceInfo> getDevices (bool) override                               { return {}; }
        std::unique_ptr<Input> openInput (const juce::String&, juce::MidiInputCallback*) override  { return {}; }
        std::unique_ptr<Output> openOutput (const juce::String&) override                          { return {}; }
    };

    template <typename Page>
    void repaintPage (benchmark::State& state, std::function<void (Page&)> prepare)
    {
        const juce::ScopedJuceInitialiser_GUI gui;
        getPluginDataFolder().deleteRecursively();

        NoDevices layer;
        VendraAudioProcessor processor (&layer);
        Page page (processor);
        // prepare runs before the loop, so its layout and refresh work is not timed; only painting
        // is.
        prepare (page);

        juce::Image canvas (juce::Image::RGB, pageWidth, pageHeight, true);

        for (auto _ : state)
        {
            // The Graphics context is made inside the loop, so its setup counts in each repaint;
            // the canvas is not cleared between passes.
            juce::Graphics g (canvas);
            page.paintEntireComponent (g, true);
            benchmark::DoNotOptimize (canvas.getPixelAt (10, 10));
        }
    }
}

static void mixerPageRepaint (benchmark::State& state)
{
    repaintPage<ChMixerComp> (state, [] (ChMixerComp& page)
    {
        page.setPageBounds (16, 64, pageWidth, pageHeight);
        page.refreshProgramSlots();
    });
}
BENCHMARK (mixerPageRepaint)->Unit (benchmark::kMillisecond);

static void controlsPageRepaint (benchmark::State& state)
{
    repaintPage<kontrols> (state, [] (kontrols& page)
    {
        page.selectChannel (0);
        page.setPageBounds (16, 64, pageWidth, pageHeight);
        page.refreshAllControls();
    });
}
BENCHMARK (controlsPageRepaint)->Unit (benchmark::kMillisecond);

// The yardstick: one picture of the page's size drawn over the same canvas.
static void pageAreaImageFill (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    juce::Image picture (juce::Image::ARGB, pageWidth, pageHeight, true);
    {
        juce::Graphics g (picture);
        // The picture is drawn before timing, so only the Graphics setup and drawImageAt are
        // timed, matching the page benchmarks' canvas and size.
        g.setGradientFill (juce::ColourGradient (juce::Colours::grey, 0.0f, 0.0f, juce::Colours::black, 0.0f, (float) pageHeight, false));
        g.fillAll();
    }

    juce::Image canvas (juce::Image::RGB, pageWidth, pageHeight, true);

    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        g.drawImageAt (picture, 0, 0);
        benchmark::DoNotOptimize (canvas.getPixelAt (10, 10));
    }
}
BENCHMARK (pageAreaImageFill)->Unit (benchmark::kMillisecond);
