#pragma once

#include "arrangements/LibBut.h"
#include "arrangements/textmsgListener.h"

/** The library window's question: a message, an optional text entry and up to three
    buttons (Cancel, NO, OK from left to right). A page lays it over its whole area, so
    nothing under it can be clicked, and hears the answer through textmsgListener.
*/
class TextInputCont  : public juce::Component,
                       public LibButListener,
                       public juce::ChangeBroadcaster
{
public:
    enum
    {
        answerNo     = 1200,
        answerOk     = 1201,
        answerCancel = 1202
    };

    TextInputCont();
    ~TextInputCont() override;

    /** Adds the listener (not owned) unless it is already there. */
    void addListener (textmsgListener* listener);

    /** Prepares a question; a button whose label is empty is hidden. The prompt's own
        bounds and visibility stay as they are. */
    void setPrompt (const juce::String& message, const juce::String& text, const juce::String& cancelLabel,
                    const juce::String& okLabel, const juce::String& noLabel, int requestId);

    /** Lays the prompt over the whole of its parent, with or without the text field, and
        brings it to the front. */
    void showOverParent (bool withText);

    /** Hides the prompt and parks it out of the way. */
    void hidePrompt();

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress&) override    { return false; }
    void resized() override;

    void libButtonClicked (LibBut* button, int id) override;

    int getRequestId() const noexcept                   { return requestId; }

    juce::Label messageLabel;
    juce::TextEditor textEntry;
    LibBut okButton { "OK", answerOk, 12.0f };
    LibBut cancelButton { "Cancel", answerCancel, 12.0f };
    LibBut noButton { "NO", answerNo, 12.0f };

private:
    void answerFromKey (LibBut& button);

    /** While the text entry is up, focus that lands elsewhere in the prompt's window (such
        as the window restoring its old focus when it is active again after a file dialog)
        goes back to the entry. */
    struct EntryFocusKeeper  : public juce::FocusChangeListener
    {
        explicit EntryFocusKeeper (TextInputCont& p);
        ~EntryFocusKeeper() override;
        void globalFocusChanged (juce::Component* focused) override;

        TextInputCont& prompt;
    };

    EntryFocusKeeper entryFocusKeeper { *this };

    juce::Array<textmsgListener*> listeners;
    juce::CriticalSection listenerLock;
    int requestId = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextInputCont)
};
