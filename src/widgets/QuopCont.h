#pragma once

#include "midi/ParameterMessageSender.h"
#include "widgets/EditorColours.h"
#include "widgets/EditorEventQueue.h"
#include "widgets/OwnedPopupMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class MR6Class;

/** A value control that talks to the instrument itself.

    It holds the address of one instrument parameter and, on every user change, sends that
    parameter's addressed-controller message at once and queues a code-17 EditorEvent for its
    owner, announced by a change message. Styles: 0 value box with menu, 50 drag box,
    54 button box.
*/
class QuopCont  : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    /** Sends through sender; texts and the value menu come from the object model. */
    QuopCont (ParameterMessageSender& sender, const MR6Class& model);
    ~QuopCont() override;

    //==============================================================================
    void setParameter (int newId, const juce::String& newName, int newMin, int newMax, int formatId);
    void setLook (int x, int y, int w, int h, int newStyle);
    /** Variant 1: the name-box picture of the zone rows, white bold value text. */
    void loadImages (int variant);

    void setValue (int newValue);
    void sendValue();
    void postValueEvent();
    void postEvent (int code);

    /** Moves the queued words to the end of dest and empties the queue. */
    void takeEvents (juce::Array<juce::int64>& dest)    { eventQueue.take (dest); }
    juce::Array<juce::int64>& getEventQueue() noexcept          { return eventQueue.getWords(); }

    //==============================================================================
    // Address, set by the owner after setParameter and setLook.
    int mapMode = 0;
    int a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0;
    int kind = 0;
    int channel = 0;
    bool compact = true;
    bool disabled = false;
    /** When cleared, a user change is posted but not sent: the owner sends it (sendValue). */
    bool sendsUserChanges = true;
    /** When set, the control only shows its value: wheel, drag and steps change nothing. */
    bool showsValueOnly = false;

    int getId() const noexcept                      { return id; }
    const juce::String& getName() const noexcept    { return name; }
    int getFormatId() const noexcept                { return valueFormatId; }
    int getMinimum() const noexcept                 { return minimum; }
    int getMaximum() const noexcept                 { return maximum; }
    int getValue() const noexcept                   { return value; }
    int getStyle() const noexcept                   { return style; }
    float getDragDivisor() const noexcept           { return dragDivisor; }
    /** Pixels of drag per value step of a drag box (style 50); set after setLook. */
    void setDragDivisor (float pixelsPerStep) noexcept  { dragDivisor = juce::jmax (0.1f, pixelsPerStep); }
    juce::uint32 getValueColour() const noexcept    { return valueColour; }
    bool isValueBold() const noexcept               { return valueBold; }
    bool isPressed() const noexcept                 { return pressed; }
    bool isDragging() const noexcept                { return dragging; }
    const juce::Image& getPicture (int slot) const noexcept;
    juce::String getValueText() const;

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

    /** The mouse handling by position, so that tests need no mouse. */
    void pressAt (int x, int y);
    void dragTo (int x, int y);
    void releaseAt (int x, int y);
    void wheel (float deltaY);

private:
    void applyUserValue (int r);
    void valueMenuChosen (int chosen);
    void step();
    void loadStylePictures();
    void loadNameBoxPicture();

    ParameterMessageSender& sender;
    const MR6Class& model;

    int id = 0;
    juce::String name;
    int valueFormatId = 0;
    int minimum = 0, maximum = 0, value = 0;

    int style = 0;
    float dragDivisor = 1.0f;
    juce::uint32 nameColour = EditorColours::controlName, valueColour = EditorColours::controlValue;
    float nameFontSize = 13.0f, valueFontSize = 13.0f;
    bool valueBold = false;
    juce::Justification nameJustification { juce::Justification::centred };
    juce::Justification valueJustification { juce::Justification::centred };

    juce::Image pictures[3];

    bool pressed = false, dragging = false;
    int valueAtPress = 0, pressX = 0, pressY = 0;

    EditorEventQueue eventQueue;

    // Last: deleting the control dismisses its open menu first.
    OwnedPopupMenu valueMenu { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuopCont)
};
