/*
 * Stateless helpers shared by the choosers: building and finding keys, turning digit presses into
 * a number of at most four digits on a display, stepping a grid's selection, and mapping a list
 * button's id to the (mode, argument) pair a chooser loads. The caller keeps the lit list button
 * as an index, which lightButton and clickListButton update.
 */
#include "pages/ChooserControls.h"

#include "model/EditorEvent.h"

std::unique_ptr<StsBut> ChooserControls::makeKey (const juce::String& label, int id, float textHeight,
                                                  juce::Rectangle<int> home)
{
    auto key = std::make_unique<StsBut> (label, id, 0, false, textHeight, 20);
    key->setTextColour (juce::Colours::white);
    key->setHomeRectangle (home);
    key->placeButton (home.getX(), home.getY(), home.getWidth(), home.getHeight());
    return key;
}

StsBut* ChooserControls::findKey (const juce::OwnedArray<StsBut>& keys, int id) noexcept
{
    for (auto* key : keys)
        if (key->getId() == id)
            return key;

    return nullptr;
}

int ChooserControls::appendDigit (int typedNumber, int digit) noexcept
{
    // An empty (0) or negative number starts over with the digit, so typing 0 first yields 0.
    if (typedNumber < 1)
        return digit;

    // Beyond four digits, further digits are dropped: 123 then 4 gives 1234, and 1234 then 5 stays
    // 1234.
    return typedNumber < 1000 ? typedNumber * 10 + digit : typedNumber;
}

void ChooserControls::typeDigit (LCD_Comp& display, int digit)
{
    const auto typed = appendDigit (display.getNumber(), digit);

    // A result of 0 leaves the display as it was, which keeps a leading 0 off it.
    if (typed > 0)
        display.setNumber (typed);
}

void ChooserControls::stepSelection (StsGrid& list, int delta)
{
    list.selectRow (list.getSelectedRow() + delta);

    if (list.getSelectedRow() >= 0 && list.getSelectedId() == list.getIdAt (list.getSelectedRow()))
        list.postEvent (EditorEvent::itemChosen);
}

juce::Point<int> ChooserControls::listOfButton (int id, int allId) noexcept
{
    if (id < 100)
        return { 1, id };

    // allId is tested after the below-100 case and before the generic one: with listAll at 200, id
    // 200 gives (4, 0) while 103 gives (2, 3).
    if (id == allId)
        return { 4, 0 };

    return { 2, id - 100 };
}

void ChooserControls::lightButton (const juce::OwnedArray<StsBut>& buttons, int& lit, int index)
{
    // Indexing the OwnedArray yields nullptr when lit is out of range, so no button needs to be
    // lit beforehand.
    if (auto* previous = buttons[lit])
        previous->setToggleState (false);

    lit = index;
    buttons.getUnchecked (index)->setToggleState (true);
}

bool ChooserControls::clickListButton (const juce::OwnedArray<StsBut>& buttons, int& lit, StsBut* button, int allId,
                                       const std::function<void (int mode, int argument)>& setList)
{
    const auto index = buttons.indexOf (button);

    if (index < 0)
        return false;

    lightButton (buttons, lit, index);

    const auto list = listOfButton (button->getId(), allId);
    setList (list.x, list.y);
    return true;
}
