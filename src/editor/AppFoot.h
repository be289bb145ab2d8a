#pragma once

#include "widgets/KeyPlayClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** The footer: one line of status text (the instrument's on-line state) over the main
    component's background, and the computer-keyboard player.
*/
class AppFoot  : public juce::Component
{
public:
    explicit AppFoot (MidiCntrState& engine);
    ~AppFoot() override;

    void setStatusText (const juce::String& text);
    const juce::String& getStatusText() const noexcept  { return statusText; }
    /** The box the status text is drawn in; a new text repaints all of it. */
    juce::Rectangle<int> getTextArea() const;

    void paint (juce::Graphics& g) override;

    MidiCntrState& getEngine() noexcept                 { return engine; }
    KeyPlayClass& getKeyPlayer() noexcept               { return keyPlayer; }

private:
    MidiCntrState& engine;
    juce::String statusText;
    KeyPlayClass keyPlayer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppFoot)
};
