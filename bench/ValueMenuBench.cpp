/*
 * Times two text builders with a name source that returns the same padded name for any object. One
 * builds the value-menu items for the widest range. The other builds the host text of parameter
 * 108 while its value sweeps from -96 to 24 and wraps back.
 */
#include "model/ObjectNameSource.h"
#include "model/ParDes.h"
#include "widgets/ValueMenu.h"

#include <benchmark/benchmark.h>

namespace
{
    struct NamedEverything  : public ObjectNameSource
    {
        juce::String getObjectName (int, int) const override   { return "Dyn 9ft Grand       "; }
    };
}

// The value chooser's largest range: a chain number, 0 to 8192, every item an object reference.
static void valueMenuItemsOfTheLargestRange (benchmark::State& state)
{
    const NamedEverything names;

    for (auto _ : state)
        benchmark::DoNotOptimize (ValueMenu::buildItems (2200, 0, 8192, names));
}
BENCHMARK (valueMenuItemsOfTheLargestRange)->Unit (benchmark::kMillisecond);

static void hostParameterTextOfALevel (benchmark::State& state)
{
    const NamedEverything names;
    int value = -96;

    for (auto _ : state)
    {
        benchmark::DoNotOptimize (ParDes::getParameterText (108, value, 0, names));
        // Steps the value by 1 from -96 up to 24, then wraps back to -96.
        value = value < 24 ? value + 1 : -96;
    }
}
BENCHMARK (hostParameterTextOfALevel);
