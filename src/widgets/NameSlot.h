#pragma once

#include "model/EditorEvent.h"
#include "widgets/EditorEventQueue.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A mixer slot that shows a channel's program: the large kind a bank-and-number line and the
    name on two lines, the small kind one short text. A click asks for the channel's program page
    by queueing an EditorEvent word (code 12, type 11, the channel) and sending a change message;
    the owner copies and empties the queue. Message thread only.
*/
class NameSlot  : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    enum
    {
        largeSlot = 0,
        smallSlot = 1,

        clickCode = EditorEvent::pageRequest,
        programSlotType = EditorEvent::selectorPrograms
    };

    NameSlot (int kind, int index);
    ~NameSlot() override;

    /** Splits the name into the two name lines; does not repaint. The component's own name
        becomes the name too. */
    void setName (const juce::String& name) override;
    void setShortText (const juce::String& text);
    void setTexts (const juce::String& bankText, const juce::String& name);

    int getKind() const noexcept                            { return kind; }
    int getIndex() const noexcept                           { return index; }
    bool isPressed() const noexcept                         { return pressed; }
    const juce::String& getShortText() const noexcept       { return shortText; }
    const juce::String& getBankText() const noexcept        { return bankText; }
    const juce::String& getNameLine1() const noexcept       { return nameLine1; }
    const juce::String& getNameLine2() const noexcept       { return nameLine2; }

    juce::Array<juce::int64>& getEventQueue() noexcept      { return eventQueue.getWords(); }
    /** Moves the queued words to the end of dest and empties the queue. */
    void takeEvents (juce::Array<juce::int64>& dest)    { eventQueue.take (dest); }

    /** The two name lines of a name: a long name breaks at its first space, or at the second
        one when the first word is shorter than five characters. */
    static void splitName (const juce::String& name, juce::String& line1, juce::String& line2);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    int index;
    int kind;
    bool pressed = false;
    juce::String shortText { "Piano" }, bankText { "BS1:0001" }, nameLine1, nameLine2;
    EditorEventQueue eventQueue;
    juce::Colour bankColour { 0xffffffff }, nameColour { 0xffd3ecf0 }, shortTextColour { 0xffd3ecf0 };
    juce::Image smallPicture, largePicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameSlot)
};
