#pragma once

#include "widgets/LCD_Comp.h"
#include "widgets/StsBut.h"
#include "widgets/StsGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The controls the choosers share: their keys, the numeric pad with its display, the list
    buttons that choose what the list holds, and stepping through the list. */
struct ChooserControls
{
    /** The pad's codes besides the digits 0-9, and the list button that lists every used slot. */
    enum
    {
        padClear = 99,
        padEnter = 100,
        padPrevious = 200,
        padNext = 201,
        listAll = 200
    };

    /** A key with white text at its home rectangle (moved with the content by placeAtHome). */
    static std::unique_ptr<StsBut> makeKey (const juce::String& label, int id, float textHeight,
                                            juce::Rectangle<int> home);

    /** The key of an id, or nullptr. */
    static StsBut* findKey (const juce::OwnedArray<StsBut>& keys, int id) noexcept;

    /** The typed number after a digit: at most four digits, never a leading 0. */
    static int appendDigit (int typedNumber, int digit) noexcept;

    /** A digit key: the display shows the number typed so far. */
    static void typeDigit (LCD_Comp& display, int digit);

    /** Moves the selection by delta rows; only a row that names a listed object posts a choice. */
    static void stepSelection (StsGrid& list, int delta);

    /** What a list button lists: (1, id) for ids below 100, every used slot (4, 0) for allId,
        and (2, id - 100) for the others. */
    static juce::Point<int> listOfButton (int id, int allId) noexcept;

    /** Lights buttons[index] alone, the lit one being buttons[lit]; lit becomes index. */
    static void lightButton (const juce::OwnedArray<StsBut>& buttons, int& lit, int index);

    /** When button is one of the list buttons: lights it alone (lit becomes its index) and
        calls setList with what it lists (see listOfButton). False for any other button. */
    static bool clickListButton (const juce::OwnedArray<StsBut>& buttons, int& lit, StsBut* button, int allId,
                                 const std::function<void (int mode, int argument)>& setList);
};
