#include "arrangements/ProgBar.h"
#include "model/ObjectTypes.h"
#include "plugin/MidiCntrState.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"

#include <climits>

namespace
{
    struct KindEntry
    {
        int code;
        const char* name;
        int from, to;
    };

    // 151 has a name only: no dialog receives FX presets.
    const KindEntry kindTable[] =
    {
        { ObjectType::intonationTable, "Intonation Table",  1,    127 },
        { ObjectType::song,            "Songs",             1,    8191 },
        { ObjectType::keyMap,          "Keymaps",           4096, 8191 },
        { ObjectType::program,         "Programs",          4096, 8191 },
        { ObjectType::algorithm,       "Algs",              1,    2560 },
        { ObjectType::fxPreset,        "FX Presets",        1,    1 },
        { ObjectType::multi,           "Multi",             4096, 8191 },
        { ObjectType::fxChain,         "FX Chains",         4096, 8191 },
        { ObjectType::sample,          "Samples",           1,    8191 },
        { ObjectType::shiftPattern,    "Shift Patterns",    1,    8191 },
        { ObjectType::velocityPattern, "Velocity Patterns", 1,    8191 },
    };

    const KindEntry* findKind (int code)
    {
        for (const auto& k : kindTable)
            if (k.code == code)
                return &k;

        return nullptr;
    }

    void styleLabel (juce::Label& label, float size, juce::Justification justification)
    {
        label.setFont (getArialFont (size));
        label.setJustificationType (justification);
        label.setEditable (false);
        label.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    }

    void styleField (juce::TextEditor& field)
    {
        field.setMultiLine (false);
        field.setReadOnly (false);
        field.setCaretVisible (true);
        field.setScrollbarsShown (true);
        field.setPopupMenuEnabled (true);
        field.setFont (getArialFont (18.0f));
        field.setInputRestrictions (8);
        field.setColour (juce::TextEditor::backgroundColourId, juce::Colour (EditorColours::textFieldBackground));
        field.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff5a5a5a));
        field.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0xff37a6c8));
        field.setColour (juce::TextEditor::textColourId, juce::Colour (EditorColours::textBright));
        field.setColour (juce::TextEditor::highlightColourId, juce::Colour (0x4037a6c8));
    }
}

//==============================================================================
ProgBar::ProgBar (MidiCntrState& e, int width, int height)
    : engine (e)
{
    auto& model = engine.getModel();
    transfer = std::make_unique<ObjectTransfer> (model.getTransferInbox(), model, engine.getPortControl(),
                                                [&e] (bool open) { e.setTransferOpen (open); });
    transfer->setListener (this);

    const int x0 = originX, y0 = originY;

    styleLabel (titleLabel, 18.0f, juce::Justification::centredLeft);
    titleLabel.setBounds (x0, y0 - 130, 440, 24);
    styleLabel (progressLabel, 16.0f, juce::Justification::centredLeft);
    progressLabel.setBounds (x0, y0 - 100, 440, 24);
    styleLabel (fromLabel, 16.0f, juce::Justification::centred);
    fromLabel.setBounds (x0 + 8, y0 - 60, 80, 16);
    styleLabel (toLabel, 16.0f, juce::Justification::centred);
    toLabel.setBounds (x0 + 108, y0 - 60, 80, 16);

    styleField (fromField);
    fromField.setBounds (x0 + 8, y0 - 40, 80, 24);
    styleField (toField);
    toField.setBounds (x0 + 108, y0 - 40, 80, 24);

    trough.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff767681));
    trough.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff9b9ba6));
    trough.setBounds (barArea);
    trough.setInterceptsMouseClicks (false, false);
    bar.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff37a6c8));
    bar.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff113f48));
    bar.setConnectedEdges (juce::Button::ConnectedOnRight);
    bar.setBounds (x0, y0, 0, 24);
    bar.setInterceptsMouseClicks (false, false);

    cancelButton = std::make_unique<StsBut> ("CANCEL", 999, 0, false, 12.0f, 20);
    cancelButton->placeButton (x0 + 180, y0 + 40, 90, 30);
    startButton = std::make_unique<StsBut> ("START", 999, 0, false, 12.0f, 20);
    startButton->placeButton (x0 + 290, y0 + 40, 90, 30);

    // Lies outside the panel: it only takes the keyboard focus away from the fields.
    focusButton.setBounds (-417, 264, 150, 24);

    for (auto* c : std::initializer_list<juce::Component*> { &titleLabel, &progressLabel, &fromLabel, &fromField,
                                                              &toLabel, &toField, &trough, &bar,
                                                              cancelButton.get(), startButton.get(), &focusButton })
        addAndMakeVisible (c);

    // Registered first, so the owning dialog (registered later) hears a CANCEL before it.
    cancelButton->addListener (this);
    startButton->addListener (this);

    setBounds (0, 0, width, height);
}

ProgBar::~ProgBar()
{
    transfer->setListener (nullptr);
}

//==============================================================================
juce::String ProgBar::kindName (int code)
{
    if (const auto* k = findKind (code))
        return k->name;

    return {};
}

juce::Point<int> ProgBar::initialRange (int code)
{
    if (const auto* k = findKind (code))
        return { k->from, k->to };

    return { 1, 1 };
}

int ProgBar::parseNumber (const juce::String& text)
{
    auto p = text.getCharPointer();

    while (p.isWhitespace())
        ++p;

    auto negative = false;

    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    long long value = 0;

    while (p.isDigit())
    {
        value = value * 10 + (p.getAndAdvance() - '0');

        // Saturates: a long run of digits is a large number, never a wrapped one.
        if (value > INT_MAX)
            value = (long long) INT_MAX + 1;
    }

    if (negative)
        return value > INT_MAX ? INT_MIN : (int) -value;

    return value > INT_MAX ? INT_MAX : (int) value;
}

//==============================================================================
void ProgBar::resetBar()
{
    setBarWidth (1);
}

void ProgBar::setBarWidth (int width)
{
    bar.setBounds (barArea.getX(), barArea.getY(), juce::jmax (0, width), barArea.getHeight());
}

void ProgBar::start (int newKind, int newMode, bool onlyProgress)
{
    progressOnly = onlyProgress;

    if (progressOnly)
    {
        for (auto* c : std::initializer_list<juce::Component*> { &fromField, &toField, &fromLabel, &toLabel,
                                                                  cancelButton.get(), startButton.get() })
            c->setVisible (false);

        firstId = lastId = currentId = 1;
        placeProgressOnly();

        // The owner has asked for the object already; its reply is now timed and retried.
        transfer->watchArmedRequest();
        running = true;
        return;
    }

    if (newKind == allKinds)
    {
        kind = ObjectType::program;
        allKindsMode = true;

        for (auto* c : std::initializer_list<juce::Component*> { &fromField, &toField, &fromLabel, &toLabel })
            c->setVisible (false);
    }
    else
    {
        kind = newKind;
        allKindsMode = false;
    }

    mode = newMode;
    const auto range = initialRange (kind);
    firstId = range.x;
    lastId = range.y;
    currentId = firstId;

    if (mode == modeReceive)
    {
        showProgress (firstId);
        titleLabel.setText ("Receive " + kindName (kind), juce::dontSendNotification);
    }
    else if (mode == modeTransmit)
    {
        titleLabel.setText ("Transmit " + kindName (kind), juce::dontSendNotification);
    }

    fromField.setText (juce::String (firstId), false);
    toField.setText (juce::String (lastId), false);
    progressLabel.setText ({}, juce::dontSendNotification);
    focusButton.toFront (false);
    focusButton.setVisible (true);

    if (isShowing())
        focusButton.grabKeyboardFocus();
}

void ProgBar::placeProgressOnly()
{
    // The small panel shows its text and bar inside itself, over the dark rounded band.
    const auto w = juce::jmax (40, getWidth() - 20);
    progressLabel.setBounds (10, 2, w, 20);
    progressLabel.setFont (getArialFont (13.0f));
    progressLabel.setText ("Reading back...", juce::dontSendNotification);
    titleLabel.setVisible (false);
    barArea = { 10, 28, w, 12 };
    trough.setBounds (barArea);
    setBarWidth (0);
}

void ProgBar::startReceiveRange()
{
    resetBar();

    const auto range = ObjectTransfer::clampRange (kind, parseNumber (fromField.getText()), parseNumber (toField.getText()));

    fromField.setText (juce::String (range.first), false);
    toField.setText (juce::String (range.last), false);
    fromField.setEnabled (false);
    toField.setEnabled (false);

    firstId = range.first;
    lastId = range.last;
    currentId = firstId;

    cancelButton->placeButton (originX + 290, originY + 40, 90, 30);
    startButton->setVisible (false);
    running = true;

    transfer->startReceiveRange (allKindsMode ? (int) allKinds : kind, firstId, lastId);
}

//==============================================================================
void ProgBar::showProgress (int)
{
    auto& inbox = engine.getModel().getTransferInbox();
    const auto cur = inbox.currentId;
    currentId = cur;

    if (progressOnly)
    {
        const auto size = inbox.expectedTotal;
        const auto done = size > 0 ? (double) inbox.readOffset / (double) size : 0.0;
        setBarWidth ((int) (done * barArea.getWidth()));
        progressLabel.setText ("Reading back ID#: " + juce::String (cur) + " " + transfer->getReceivedName().trimEnd(),
                               juce::dontSendNotification);
        return;
    }

    const auto& name = transfer->getReceivedName();

    if (name.isNotEmpty())
        progressLabel.setText ("Receiving ID#: " + juce::String (cur) + " " + name, juce::dontSendNotification);
    else
        progressLabel.setText ("Checking...  ID#: " + juce::String (cur), juce::dontSendNotification);

    showBarAt (cur);
}

void ProgBar::showBarAt (int number)
{
    auto width = 0;

    if (lastId != firstId)
    {
        const auto w = (double) (number - firstId) * ((double) fullBarWidth / (double) (lastId - firstId));
        width = w < 0.0 ? 1 : (int) w;
    }

    setBarWidth (juce::jmin (width, (int) fullBarWidth));
}

void ProgBar::objectRequested (int number)
{
    // While the instrument is asked for a number, the name of the one before is not shown.
    if (progressOnly)
        return;

    progressLabel.setText ("Checking...  ID#: " + juce::String (number), juce::dontSendNotification);
    showBarAt (number);
}

void ProgBar::kindStarted (int objectType)
{
    kind = objectType;
    currentId = firstId;
    titleLabel.setText ("Receive " + kindName (kind), juce::dontSendNotification);
}

void ProgBar::rangeEnded (int objectType)
{
    summaries.add (ObjectTransfer::describe (kindName (objectType), transfer->getSummary()));
    progressLabel.setText (summaries[summaries.size() - 1], juce::dontSendNotification);
    setBarWidth (lastId != firstId ? fullBarWidth : 0);
}

void ProgBar::transferEnded()
{
    running = false;

    if (progressOnly)
    {
        setBarWidth (barArea.getWidth());
        progressLabel.setText ("Read back", juce::dontSendNotification);
    }

    // As a click on CANCEL: the owner closes the panel after this call has returned.
    cancelButton->notifyListeners();
}

//==============================================================================
void ProgBar::stsButtonClicked (StsBut* button, int)
{
    if (button == startButton.get())
    {
        if (mode == modeReceive && ! running)
            startReceiveRange();

        return;
    }

    if (button == cancelButton.get())
        stopRange ("cancelled");
}

void ProgBar::stopRange (const juce::String& reason)
{
    // The panel's own end-of-range call comes here too, after the range has ended.
    if (running && ! progressOnly && mode == modeReceive)
        summaries.add (ObjectTransfer::describe (kindName (kind), transfer->getSummary()) + " (" + reason + ")");

    // Nothing more goes out; replies still arriving are dropped.
    running = false;
    transfer->cancel();
}

//==============================================================================
void ProgBar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x88000000));

    if (progressOnly)
    {
        g.setColour (juce::Colour (0xff050606));
        g.fillRoundedRectangle (0.0f, 0.0f, (float) getWidth(), (float) getHeight(), 10.0f);
        g.setColour (juce::Colour (0xff3a3d44));
        g.drawRoundedRectangle (1.0f, 1.0f, (float) getWidth() - 2.0f, (float) getHeight() - 2.0f, 10.0f, 1.5f);
        return;
    }

    // The range box: a framed dark panel under the title, fields, bar and buttons.
    engine.getFeelAndLook().drawFramedPanel (g, originX - 30, originY - 150, fullBarWidth + 84, 250);
    g.setColour (juce::Colour (0xff050606));
    g.fillRoundedRectangle (barArea.toFloat().expanded (3.0f), 6.0f);
}
