#pragma once

#include "widgets/StsBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The rename box of the write dialog: a 16-character text field over Cancel and OK. It has no
    listener of its own; the dialog listens to both buttons. */
class RenameCnt  : public juce::Component
{
public:
    enum
    {
        cancelId = 1113,
        okId = 1111,
        maxLength = 16,
        boxWidth = 216,
        boxHeight = 43
    };

    explicit RenameCnt (const juce::String& text);
    ~RenameCnt() override;

    void addListener (stsbutListener* listener);

    juce::TextEditor& getField() noexcept       { return field; }
    juce::String getText() const                { return field.getText(); }
    StsBut& getOkButton() noexcept              { return *okButton; }
    StsBut& getCancelButton() noexcept          { return *cancelButton; }

    void paint (juce::Graphics& g) override;

private:
    juce::TextEditor field;
    std::unique_ptr<StsBut> cancelButton, okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenameCnt)
};
