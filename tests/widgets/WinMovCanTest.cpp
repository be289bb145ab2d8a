/*
 * Tests WinMovCan, a strip of tool buttons with ids 120 to 122. With three tools, a tool is
 * reported to each listener when the press and release land on it. The tool under the mouse is
 * highlighted, and no tool is highlighted once the mouse leaves.
 */
#include "widgets/WidgetInput.h"
#include "widgets/WinMovCan.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    struct ToolClicks  : public winToolListener
    {
        void winToolClicked (int tool) override     { tools.push_back (tool); }
        std::vector<int> tools;
    };
}

TEST (WinMovCan, ReportsAPressAndReleaseOnTheSameTool)
{
    struct Case { bool threeTools; juce::Point<int> down, up; std::vector<int> expected; };
    const Case cases[] =
    {
        { true,  { 10, 5 }, { 45, 5 },  {} },
        { true,  { 30, 5 }, { 30, 5 },  { 121 } },
        { true,  { 10, 5 }, { 10, 5 },  { 120 } },
        { true,  { 45, 5 }, { 45, 5 },  { 122 } },
        { true,  { 30, 5 }, { 30, -5 }, {} },
        { false, { 5, 5 },  { 300, -40 }, { 122 } }
    };

    for (const auto& c : cases)
    {
        WinMovCan strip (c.threeTools, c.threeTools);
        EXPECT_EQ (strip.getWidth(), c.threeTools ? 54 : 17);
        ToolClicks first, second;
        strip.addListener (&first);
        strip.addListener (&second);
        // first is added twice but must still receive each tool only once.
        strip.addListener (&first);

        strip.mouseDown (WidgetInput::mouseAt (strip, c.down.x, c.down.y));
        strip.mouseUp (WidgetInput::mouseAt (strip, c.up.x, c.up.y));
        EXPECT_EQ (first.tools, c.expected);
        EXPECT_EQ (second.tools, c.expected);
    }
}

TEST (WinMovCan, HighlightsTheToolUnderTheMouse)
{
    WinMovCan strip (true, true);

    struct Case { int x, lit; };
    // The tool boundaries lie at x = 20 and x = 38.
    const Case cases[] = { { 19, 120 }, { 20, 121 }, { 37, 121 }, { 38, 122 } };

    for (const auto& c : cases)
    {
        strip.mouseMove (WidgetInput::mouseAt (strip, c.x, 5));

        for (auto tool : { 120, 121, 122 })
            EXPECT_EQ (strip.isHighlighted (tool), tool == c.lit) << c.x;
    }

    strip.mouseExit (WidgetInput::mouseAt (strip, 60, 5));

    for (auto tool : { 120, 121, 122 })
        EXPECT_FALSE (strip.isHighlighted (tool));
}
