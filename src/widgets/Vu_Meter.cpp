/*
 * Shows a level as a vertical meter drawn from a 3-pixel-wide strip picture: rows above the level
 * are drawn faint and rows below at full opacity, split at the count from vuMeterDarkRows.
 * setLevel ignores a lower level and restarts the timer, whose ticks lower the level by decayStep
 * until it drops below 5, then snap it to 0 and stop.
 */
#include "widgets/Vu_Meter.h"
#include "widgets/EmbeddedPictures.h"

int vuMeterDarkRows (int level, float scale)
{
    // Level 0 leaves all 107 rows dark; level 64 gives lit 53.5 and so 53 dark rows; level 127
    // gives lit 106.17, and the 0.83 left truncates to 0 dark rows.
    const auto lit = (float) (level * 0.8359375);
    return (int) ((107.0f - lit) * scale);
}

//==============================================================================
Vu_Meter::Vu_Meter()
{
    setOpaque (true);
    strip = EmbeddedPictures::load (PictureNames::meterStrip);
}

Vu_Meter::~Vu_Meter() = default;

void Vu_Meter::setDefaultBounds()
{
    defaultX = 8;
    defaultY = 406;
    defaultWidth = 5;
    setBounds (defaultX, defaultY, defaultWidth, 109);
    setVisible (true);
}

void Vu_Meter::setLevel (int v)
{
    if (v < level)
        return;

    level = v;
    repaint();
    startTimer (decayIntervalMs);
}

void Vu_Meter::timerCallback()
{
    level -= decayStep;

    if (level < 5)
        level = 0;

    repaint();

    if (level < 5)
        stopTimer();
}

void Vu_Meter::paint (juce::Graphics& g)
{
    const auto s = scale;

    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colour (0xff5a5058));
    g.drawRoundedRectangle (0.0f, 0.0f, 5.0f * s, 109.0f * s, 2.0f * s, s);

    const auto dark = vuMeterDarkRows (level, s);
    const auto left = (int) s;
    const auto litHeight = (int) (107.0f * s) - dark;

    if (dark > 0)
    {
        g.setOpacity (36.0f / 255.0f);
        g.drawImage (strip, left, left, 3, dark, 0, 0, 3, dark);
    }

    if (litHeight > 0)
    {
        g.setOpacity (1.0f);
        g.drawImage (strip, left, dark + left, 3, litHeight, 0, dark, 3, litHeight);
    }
}
