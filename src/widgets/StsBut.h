#pragma once

#include "widgets/stsbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The push and toggle button: a dark rounded body with a blue (on) or grey (off) frame and
    label. A press is reported when the mouse button goes down, to every registered listener
    from the last registered to the first. Radio behaviour is the owner's: it sets the toggle
    states. Message thread only.
*/
class StsBut : public juce::Component
{
public:
    /** The third integer is not used. */
    StsBut (const juce::String& label, int id, int unused, bool noPressLook, float fontSize, int bodyHeight);
    ~StsBut() override;

    /** Adds a listener (not owned) unless it is already registered. There is no removal:
        listeners and buttons go together with their owner. */
    void addListener (stsbutListener* listener);
    void notifyListeners();

    void setToggleState (bool shouldBeOn);
    bool getToggleState() const noexcept        { return toggleState; }
    int getId() const noexcept                  { return id; }
    bool isPressed() const noexcept             { return pressed; }
    const juce::String& getLabel() const noexcept { return label; }

    /** Remembers the bounds and gives them to the component; owners place every button so. */
    void placeButton (int x, int y, int width, int height);
    void moveTo (int x, int y);
    void moveBy (int dx, int dy);
    /** Returns to the resting position (homeX, homeY). */
    void moveToHome();

    /** A home rectangle the owner keeps for the button; placeAtHome puts the button there, moved
        by (dx, dy), with the home size. The home itself never moves. */
    void setHomeRectangle (juce::Rectangle<int> home);
    juce::Rectangle<int> getHomeRectangle() const noexcept { return { homeX, homeY, homeWidth, homeHeight }; }
    void placeAtHome (int dx, int dy);

    /** Text drawn in this colour while the button is off (lit buttons keep their blue text);
        until it is set, the standard grey. */
    void setTextColour (juce::Colour colour);

    /** A small state lamp at the right end of the body: lit while the button is on. */
    void setLampShown (bool shouldShowLamp);
    bool isLampShown() const noexcept           { return lampShown; }

    /** Drawn by an owner in its own paint, under a visible button, to mark it. */
    void drawSelectionOutline (juce::Graphics& g, int dx, int dy, float grow, float cornerSize);

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Read and written by owners directly. */
    int id;
    bool toggleState = false;
    int homeX = 0, homeY = 0;
    int homeWidth = 0, homeHeight = 0;

private:
    int getBodyTop() const noexcept             { return (boundsHeight - bodyHeight) / 2; }

    juce::Array<stsbutListener*> listeners;
    juce::CriticalSection listenerLock;

    juce::String label;
    float fontSize;
    int bodyHeight;
    bool noPressLook;
    bool pressed = false;
    bool lampShown = false;
    juce::Colour textColour { 0xffc8c8c8 };
    int boundsX = 0, boundsY = 0, boundsWidth = 0, boundsHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StsBut)
};
