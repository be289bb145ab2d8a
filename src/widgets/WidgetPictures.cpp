/*
 * Hands out each widget picture as a new ARGB image of the size listed in the header, cleared to
 * transparent; no picture data is read, and bigKnobStrip ignores its index.
 */
#include "widgets/WidgetPictures.h"

namespace WidgetPictures
{
    namespace
    {
        juce::Image blank (int w, int h)
        {
            // The true argument clears every pixel, so these images draw as nothing.
            return juce::Image (juce::Image::ARGB, w, h, true);
        }
    }

    juce::Image lcdSheet()                      { return blank (4453, 520); }
    juce::Image lcdSmallPanel()                 { return blank (216, 48); }
    juce::Image bigKnobStrip (int)              { return blank (908, 100); }
    juce::Image wheelStrip()                    { return blank (2378, 260); }
    juce::Image meterStrip()                    { return blank (3, 107); }
    juce::Image rateSliderBar()                 { return blank (200, 18); }
    juce::Image rateSliderPressedArrows()       { return blank (200, 18); }
    juce::Image checkBoxTicked()                { return blank (20, 11); }
    juce::Image checkBoxUnticked()              { return blank (20, 11); }
    juce::Image checkBoxPressed()               { return blank (20, 11); }
}
