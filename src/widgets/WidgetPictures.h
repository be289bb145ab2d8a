#pragma once

#include <juce_graphics/juce_graphics.h>

/** The pictures that the small widgets draw, each decoded once through the image cache. */
namespace WidgetPictures
{
    juce::Image lcdSheet();                     // 4453 x 520: 21 x 5 cells of 212 x 103
    juce::Image lcdSmallPanel();                // 216 x 48
    juce::Image bigKnobStrip (int index);       // 908 x 100, nine frames at a pitch of 101
    juce::Image wheelStrip();                   // 2378 x 260, 35 frames of 65 x 260 at a pitch of 68
    juce::Image meterStrip();                   // 3 x 107
    juce::Image rateSliderBar();                // 200 x 18
    juce::Image rateSliderPressedArrows();      // 200 x 18
    juce::Image checkBoxTicked();               // 20 x 11
    juce::Image checkBoxUnticked();             // 20 x 11
    juce::Image checkBoxPressed();              // 20 x 11
}
