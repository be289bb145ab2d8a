#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/EditorColours.h"
#include "widgets/StsContListener.h"

class StsResor;

/** The general value control: by its type a knob, slider, fader, drawbar, toggle, switch,
    value box, indicator, value display or list button.

    User input never changes the shown value: the control works out the value asked for and
    reports it to its listeners; the owner sets the parameter and gives the accepted value
    back through setValueAndText.
*/
class StsCont  : public juce::Component
{
public:
    /** The control types that setup takes. */
    enum Type
    {
        typeValueBox            = 0,    // name above, box below; a click reports the value
        typeSmallSwitch         = 1,    // name to its right
        typeKnob                = 3,
        typeSlider              = 4,    // vertical slider with a value box as handle
        typeHiddenToggle        = 5,    // nothing drawn; toggles on a press
        typeDimValueBox         = 8,    // a value box that steps on a click
        typeWheelOnly           = 9,    // nothing drawn; obeys only the wheel
        typeFader               = 10,
        typeToggleButton        = 13,   // push-button toggle with caption
        typeDrawbar             = 77,
        typeSmallSwitchBelow    = 101,  // small switch, name below
        typeIndicator           = 200,
        typeIndicatorAlternate  = 201,
        typeValueDisplay        = 202,
        typeListButton          = 203   // shows the item of the value, steps on a click
    };

    /** Draws its knobs and value boxes with the shared pictures (the engine's StsResor);
        without them knobs and value boxes are not drawn. */
    explicit StsCont (StsResor* sharedPictures = nullptr);
    ~StsCont() override;

    //==============================================================================
    void setup (int newId, const juce::String& newName, int x, int y, int w, int h,
                int newMin, int newMax, int newType);
    void setValueAndText (int newValue, const juce::String& text);
    /** Caches the part of the owner's background picture that lies under the control. */
    void renderBackground (const juce::Image& background);

    void addListener (StsContListener*);
    void removeListener (StsContListener*);

    //==============================================================================
    // Event address and looks, set by the owner after setup.
    void setEventAddress (int newId, int newKind, int newChannel) noexcept;
    void setHoverReporting (bool shouldReport) noexcept     { hoverReporting = shouldReport; }
    void setCaption (const juce::String& text)              { caption = text; repaint(); }
    void setListItems (const juce::StringArray& items)      { listItems = items; repaint(); }
    void setLitStyle (int style) noexcept                   { litStyle = style; }
    void setAlternateKnob (bool alternate) noexcept         { alternateKnob = alternate; }
    void setNameColour (juce::uint32 colour) noexcept       { nameColour = colour; }
    void setPicture (int slot, const juce::Image& picture);

    int getId() const noexcept                      { return id; }
    int getKind() const noexcept                    { return kind; }
    int getChannel() const noexcept                 { return channel; }
    int getType() const noexcept                    { return type; }
    int getMinimum() const noexcept                 { return minimum; }
    int getMaximum() const noexcept                 { return maximum; }
    int getValue() const noexcept                   { return value; }
    int getRequestedValue() const noexcept          { return requestedValue; }
    const juce::String& getName() const noexcept    { return name; }
    const juce::String& getValueText() const noexcept { return valueText; }
    bool hasName() const noexcept                   { return named; }
    juce::uint32 getNameColour() const noexcept     { return nameColour; }
    juce::uint32 getValueColour() const noexcept    { return valueColour; }
    int getKnobFrame() const noexcept               { return knobFrame; }
    int getHandlePosition() const noexcept          { return handlePosition; }
    float getStep() const noexcept                  { return step; }
    bool isPressed() const noexcept                 { return pressed; }
    bool isDragging() const noexcept                { return dragging; }
    bool hasCachedBackground() const noexcept       { return backgroundCached; }
    const juce::Image& getPicture (int slot) const noexcept;

    /** The frame 0-54 of the knob filmstrip for a value d above the minimum of a range. */
    static int knobFrameFor (int range, int d) noexcept;
    /** The drawbar's y offset for a value of a range up to max. */
    static float drawbarOffset (int value, int min, int max) noexcept;

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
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
    void hover (bool entered);

private:
    void report (int code, int reportedValue);
    void toggle();
    void stepUp (int code);
    void loadTypePictures();
    void updateGeometry();
    void paintSwitch (juce::Graphics&, int x, int y, int w);
    void drawText (juce::Graphics&, const juce::String&, float size, juce::uint32 colour,
                   int x, int y, int w, int h,
                   juce::Justification = juce::Justification::centred, bool bold = false);

    StsResor* resor = nullptr;

    int id = 0, kind = 0, channel = 0;
    int type = 0, minimum = 0, maximum = 0, value = -1, requestedValue = 0;
    juce::String name, caption, valueText;
    juce::StringArray listItems;
    bool named = false;
    juce::uint32 nameColour = EditorColours::controlName, valueColour = 0xFFFFFFFF;
    int litStyle = 0;
    bool alternateKnob = false;
    bool hoverReporting = false;
    juce::Image pictures[4];
    int handleSize = 0, handlePosition = 0, range = 0, knobFrame = 0;
    float step = 0.0f;
    bool pressed = false, dragging = false;
    int valueAtPress = 0, pressX = 0, pressY = 0;
    juce::Image cachedBackground;
    bool backgroundCached = false;

    juce::CriticalSection listenerLock;
    juce::Array<StsContListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StsCont)
};
