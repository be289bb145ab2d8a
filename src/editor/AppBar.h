#pragma once

#include "editor/AppSetBarBut.h"
#include "widgets/StsBut.h"
#include "widgets/WinMovCan.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** The top bar: the settings button, the page buttons and the (hidden) window-tool strip. It
    reports the command it was given as its reported id with a change message.
*/
class AppBar  : public juce::Component,
                public juce::ChangeBroadcaster,
                public stsbutListener,
                public juce::ChangeListener
{
public:
    enum Command
    {
        commandProgram = 301,
        commandMulti = 302,
        commandMidi = 77,
        commandKeys = 967,
        commandMixer = 816,
        commandControls = 817,
        commandAbout = 888,
        commandSettings = 128,
        commandDrag = 123
    };

    // Indices of the page buttons in creation order.
    enum { programButton = 0, multiButton, midiButton, keysButton, mixerButton, controlsButton, aboutButton, numButtons };

    /** The bar's height; the main component places the bar and paints its background by it. */
    static constexpr int height = 64;
    /** The window-tool strip's top and size; the main component places the strip by them. */
    static constexpr int windowToolsY = 4, windowToolsWidth = 54, windowToolsHeight = 22;

    explicit AppBar (MidiCntrState& engine);
    ~AppBar() override;

    void stsButtonClicked (StsBut* button, int buttonId) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void mouseDrag (const juce::MouseEvent& event) override;
    void resized() override;
    void paint (juce::Graphics& g) override;

    StsBut* getButton (int index) const noexcept        { return buttons[index]; }
    StsBut* getProgramButton() const noexcept           { return buttons[programButton]; }
    StsBut* getMultiButton() const noexcept             { return buttons[multiButton]; }
    AppSetBarBut& getSettingsButton() noexcept          { return settingsButton; }
    WinMovCan& getWindowTools() noexcept                { return windowTools; }

    int reportedId = 0;

private:
    void report (int id);

    AppSetBarBut settingsButton;
    WinMovCan windowTools { true, true };
    juce::OwnedArray<StsBut> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppBar)
};
