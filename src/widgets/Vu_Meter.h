#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Number of the meter picture's 107 rows left dark at a level (velocity 0-127) and scale. */
int vuMeterDarkRows (int level, float scale);

//==============================================================================
/** The narrow level meter of a mixer strip: it jumps up to the velocity of each note that
    arrives and falls back by 8 every 60 ms, stopping its timer at rest.
*/
class Vu_Meter  : public juce::Component,
                  private juce::Timer
{
public:
    static constexpr int decayIntervalMs = 60;
    static constexpr int decayStep = 8;

    Vu_Meter();
    ~Vu_Meter() override;

    void setDefaultBounds();

    /** A level below the current one is ignored; otherwise it is shown and the decay restarts. */
    void setLevel (int v);
    int getLevel() const noexcept              { return level; }

    bool isDecaying() const noexcept           { return isTimerRunning(); }
    int getDecayInterval() const noexcept      { return getTimerInterval(); }

    void paint (juce::Graphics&) override;
    void timerCallback() override;

private:
    int level = 0;
    const float scale = 1.0f;
    int defaultX = 0, defaultY = 0, defaultWidth = 0;
    juce::Image strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Vu_Meter)
};
