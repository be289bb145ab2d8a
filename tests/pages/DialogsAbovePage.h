#pragma once

#include "arrangements/RecTrn.h"
#include "editor/MIDI_Setup.h"
#include "editor/MainComp.h"

#include <gtest/gtest.h>

/** Opens the receive dialog, then the MIDI setup, over a shown page and resizes the editor
    twice with each open: the page is laid out again but stays below the dialog, which still
    takes the clicks on its button. */
inline void expectDialogsAboveAfterResizes (MainComp& main, juce::Component& page)
{
    auto takesClicks = [&main] (juce::Component& button)
    {
        const auto centre = main.getLocalPoint (&button, button.getLocalBounds().getCentre());
        auto* hit = main.getComponentAt (centre);
        return hit == &button || button.isParentOf (hit);
    };

    auto checkAfterResizes = [&] (juce::Component& dialog, juce::Component& button)
    {
        for (auto size : { juce::Point<int> (1228, 863), juce::Point<int> (1028, 730) })
        {
            SCOPED_TRACE (size.toString());
            main.setSize (size.x, size.y);
            EXPECT_TRUE (page.isVisible());
            EXPECT_FALSE (page.isAlwaysOnTop());
            EXPECT_GT (main.getIndexOfChildComponent (&dialog), main.getIndexOfChildComponent (&page));
            EXPECT_TRUE (takesClicks (button));
        }
    };

    {
        SCOPED_TRACE ("receive dialog");
        main.showTransferDialog (true, 0);
        auto* dialog = main.getTransferDialog();
        ASSERT_NE (dialog, nullptr);
        checkAfterResizes (*dialog, dialog->getButton (0));
        main.showTransferDialog (false, 0);
    }

    {
        SCOPED_TRACE ("MIDI setup");
        main.toggleMidiSetupPanel (true);
        auto* panel = main.getMidiSetupPanel();
        ASSERT_NE (panel, nullptr);
        checkAfterResizes (*panel, panel->getOkButton());
        main.toggleMidiSetupPanel (false);
    }
}
