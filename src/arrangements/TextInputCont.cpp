/*
 * Builds a question panel of a message label, a one-line text entry and three answer buttons,
 * answered through textmsgListener. setPrompt fills the texts and button captions and records the
 * request id, and showOverParent covers the parent and raises the panel. Each answer reaches the
 * listeners with that id and the pressed button's id. Return and Escape stand in for OK and
 * Cancel, and a nested focus listener pulls keyboard focus back to the entry while it is showing.
 */
#include "arrangements/TextInputCont.h"

#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"

TextInputCont::TextInputCont()
{
    messageLabel.setFont (juce::Font (27.0f));
    messageLabel.setJustificationType (juce::Justification::centred);
    messageLabel.setEditable (false);
    messageLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (messageLabel);

    textEntry.setMultiLine (false);
    textEntry.setReturnKeyStartsNewLine (false);
    textEntry.setReadOnly (false);
    textEntry.setCaretVisible (true);
    textEntry.setScrollbarsShown (true);
    textEntry.setPopupMenuEnabled (true);
    textEntry.setFont (getArialFont (15.0f));
    textEntry.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff0d0d0d));
    textEntry.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff6a6a6a));
    textEntry.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (EditorColours::highlight));
    textEntry.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    addAndMakeVisible (textEntry);

    // Return answers as OK and Escape as Cancel would, each only while its button is offered.
    textEntry.onReturnKey = [this] { answerFromKey (okButton); };
    textEntry.onEscapeKey = [this] { answerFromKey (cancelButton); };

    addAndMakeVisible (okButton);
    // Cancel and NO start hidden; setPrompt shows them only when it is given a caption for them.
    addChildComponent (cancelButton);
    addChildComponent (noButton);

    okButton.addListener (this);
    cancelButton.addListener (this);
    noButton.addListener (this);

    setSize (600, 400);
}

TextInputCont::~TextInputCont() = default;

void TextInputCont::addListener (textmsgListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void TextInputCont::setPrompt (const juce::String& message, const juce::String& text, const juce::String& cancelLabel,
                               const juce::String& okLabel, const juce::String& noLabel, int request)
{
    messageLabel.setText (message, juce::dontSendNotification);
    textEntry.setText (text, true);
    requestId = request;

    auto label = [] (LibBut& button, const juce::String& caption)
    {
        if (caption.isNotEmpty())
        {
            button.label = caption;
            button.setVisible (true);
            button.repaint();
        }
        else
        {
            button.setVisible (false);
        }
    };

    label (cancelButton, cancelLabel);
    label (okButton, okLabel);
    label (noButton, noLabel);

    // The layout depends on whether NO is shown, so it is redone after the buttons change.
    resized();

    // Focus is taken only when the prompt is already on screen, so calling setPrompt after
    // showOverParent is what gives the entry the caret and selects its text.
    if (textEntry.isVisible() && isShowing())
    {
        textEntry.grabKeyboardFocus();
        textEntry.selectAll();
    }
}

void TextInputCont::showOverParent (bool withText)
{
    textEntry.setVisible (withText);

    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());

    setVisible (true);
    toFront (false);
}

void TextInputCont::hidePrompt()
{
    setVisible (false);
    setBounds (-100, -100, 50, 50);
}

// Each listener gets the request id from the last setPrompt and the button's id, answerOk,
// answerNo or answerCancel; the loop runs from the last listener to the first.
void TextInputCont::libButtonClicked (LibBut*, int id)
{
    // The listener hides this prompt; it never deletes it from inside the answer.
    for (int i = listeners.size(); --i >= 0;)
        if (auto* l = listeners[i])
            l->textMessageAnswered (requestId, id);
}

void TextInputCont::answerFromKey (LibBut& button)
{
    // A key queued behind an answer that already hid the prompt answers nothing.
    if (isVisible() && button.isVisible())
        libButtonClicked (&button, button.id);
}

//==============================================================================
TextInputCont::EntryFocusKeeper::EntryFocusKeeper (TextInputCont& p)
    : prompt (p)
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

TextInputCont::EntryFocusKeeper::~EntryFocusKeeper()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void TextInputCont::EntryFocusKeeper::globalFocusChanged (juce::Component* focused)
{
    auto& entry = prompt.textEntry;

    // Focus that moves to nothing or to the entry itself is left alone, and so is any focus change
    // while the entry is hidden.
    if (focused == nullptr || focused == &entry || ! entry.isShowing())
        return;

    // Other windows keep their focus.
    if (focused->getTopLevelComponent() == prompt.getTopLevelComponent())
        entry.grabKeyboardFocus();
}

//==============================================================================
void TextInputCont::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (EditorColours::pageBackground));
}

void TextInputCont::resized()
{
    const auto w = getWidth();

    // At the default width of 600 the entry sits at x 160. With NO shown, b is 130, giving Cancel
    // 130, NO 250 and OK 370; otherwise b is 190, giving Cancel 190 and OK 310.
    textEntry.setBounds ((w - 280) / 2, 64, 280, 24);
    messageLabel.setBounds (20, 24, w - 40, 30);

    int b;

    if (noButton.isVisible())
    {
        b = (w - 340) / 2;
        okButton.setBounds (b + 240, 116, 100, 34);
        noButton.setBounds (b + 120, 116, 100, 34);
    }
    else
    {
        b = (w - 220) / 2;
        okButton.setBounds (b + 120, 116, 100, 34);
    }

    // Cancel is placed even while hidden, so it is in position when setPrompt shows it.
    cancelButton.setBounds (b, 116, 100, 34);

    okButton.repaint();
    noButton.repaint();
    cancelButton.repaint();
}
