/*
 * Lays a panel over its owner that receives a range of numbered objects of one kind, or of all
 * kinds, from the instrument; in progress-only mode it shows one read-back instead. start() sets
 * it up from a kind and a mode. A START click reads and clamps the range fields and hands the
 * range to the ObjectTransfer it owns, which has the panel as its listener. The progress methods
 * read the model's transfer inbox and the transfer's received name to move the label and bar, and
 * each finished kind adds a line to summaries. The panel never closes itself: it notifies CANCEL's
 * listeners.
 */
#include "arrangements/ProgBar.h"
#include "model/ObjectTypes.h"
#include "plugin/MidiCntrState.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"

#include <climits>

namespace
{
    // One row per object kind: its code, its display name, and the first and last numbers put into
    // the range fields by default.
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

    // Linear search. For an unknown code it gives nullptr, which kindName turns into an empty name
    // and initialRange into the range 1 to 1.
    const KindEntry* findKind (int code)
    {
        for (const auto& k : kindTable)
            if (k.code == code)
                return &k;

        return nullptr;
    }

    // The panel's geometry, in its own namespace: the sources are compiled in batches.
    namespace ProgBarLayout
    {
        // The range panel: placed from the bar's top left (origin).
        constexpr float titleFontHeight = 18.0f, textFontHeight = 16.0f, fieldFontHeight = 18.0f;
        // Offsets from originX and originY, the bar's top left; a negative DY puts a control above
        // the bar, e.g. the title sits 130 pixels above it.
        constexpr int textDX = 0, titleDY = -130, progressDY = -100, textWidth = 440, textHeight = 24;
        constexpr int fromDX = 8, toDX = 108, rangeLabelDY = -60, rangeLabelHeight = 16;
        constexpr int fieldDY = -40, fieldWidth = 80, fieldHeight = 24;
        constexpr int barHeight = 24;

        constexpr float buttonFontHeight = 12.0f;
        constexpr int buttonBodyHeight = 20;
        // While a range runs, CANCEL takes START's place.
        constexpr int cancelDX = 180, startDX = 290, buttonDY = 40, buttonWidth = 90, buttonHeight = 30;

        const juce::Rectangle<int> focusButtonBounds { -417, 264, 150, 24 };

        // The framed panel around it all, and the dark band round the bar.
        constexpr int panelDX = -30, panelDY = -150, panelExtraWidth = 84, panelHeight = 250;
        // The dark band drawn round barArea reaches 3 pixels past it on every side.
        constexpr float troughBandExpansion = 3.0f, troughBandCornerSize = 6.0f;

        // The small progress-only panel: text above the bar, both inside a rounded band.
        constexpr int smallMargin = 10, smallMinWidth = 40;
        // Positions inside the small panel: text from y 2 to 22, bar from y 28 to 40.
        constexpr int smallTextY = 2, smallTextHeight = 20, smallBarY = 28, smallBarHeight = 12;
        constexpr float smallFontHeight = 13.0f;
        constexpr float smallCornerSize = 10.0f, smallOutlineInset = 1.0f, smallOutlineThickness = 1.5f;
    }

    // Labels show white text only and cannot be edited; the caller picks the size and alignment.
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
        field.setFont (getArialFont (ProgBarLayout::fieldFontHeight));
        // Eight characters until start() replaces this with the kind's digit limit and digits-only
        // input.
        field.setInputRestrictions (8);
        field.setSelectAllWhenFocused (true);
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
    // The callback reports the transfer's open and closed state to the engine. It captures the
    // engine by reference, so the engine must outlive the transfer.
    transfer = std::make_unique<ObjectTransfer> (model.getTransferInbox(), model, engine.getPortControl(),
                                                [&e] (bool open) { e.setTransferOpen (open); });
    transfer->setListener (this);

    using namespace ProgBarLayout;

    // Every control is placed once from the origin; later only progress-only mode and a started
    // range move anything.
    const int x0 = originX, y0 = originY;

    styleLabel (titleLabel, titleFontHeight, juce::Justification::centredLeft);
    titleLabel.setBounds (x0 + textDX, y0 + titleDY, textWidth, textHeight);
    styleLabel (progressLabel, textFontHeight, juce::Justification::centredLeft);
    progressLabel.setBounds (x0 + textDX, y0 + progressDY, textWidth, textHeight);
    styleLabel (fromLabel, textFontHeight, juce::Justification::centred);
    fromLabel.setBounds (x0 + fromDX, y0 + rangeLabelDY, fieldWidth, rangeLabelHeight);
    styleLabel (toLabel, textFontHeight, juce::Justification::centred);
    toLabel.setBounds (x0 + toDX, y0 + rangeLabelDY, fieldWidth, rangeLabelHeight);

    styleField (fromField);
    fromField.setBounds (x0 + fromDX, y0 + fieldDY, fieldWidth, fieldHeight);
    styleField (toField);
    toField.setBounds (x0 + toDX, y0 + fieldDY, fieldWidth, fieldHeight);

    trough.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff767681));
    trough.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff9b9ba6));
    // The trough is the full-length background and the bar is the filled part drawn over it;
    // neither takes mouse clicks.
    trough.setBounds (barArea);
    trough.setInterceptsMouseClicks (false, false);
    bar.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff37a6c8));
    bar.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff113f48));
    bar.setConnectedEdges (juce::Button::ConnectedOnRight);
    bar.setBounds (x0, y0, 0, barHeight);
    bar.setInterceptsMouseClicks (false, false);

    // Both buttons share id 999, so stsButtonClicked tells them apart by pointer, not by id.
    cancelButton = std::make_unique<StsBut> ("CANCEL", 999, 0, false, buttonFontHeight, buttonBodyHeight);
    cancelButton->placeButton (x0 + cancelDX, y0 + buttonDY, buttonWidth, buttonHeight);
    startButton = std::make_unique<StsBut> ("START", 999, 0, false, buttonFontHeight, buttonBodyHeight);
    startButton->placeButton (x0 + startDX, y0 + buttonDY, buttonWidth, buttonHeight);

    // Lies outside the panel: it only takes the keyboard focus away from the fields.
    focusButton.setBounds (focusButtonBounds);

    for (auto* c : std::initializer_list<juce::Component*> { &titleLabel, &progressLabel, &fromLabel, &fromField,
                                                              &toLabel, &toField, &trough, &bar,
                                                              cancelButton.get(), startButton.get(), &focusButton })
        addAndMakeVisible (c);

    // Registered first, so the owning dialog (registered later) hears a CANCEL before it.
    cancelButton->addListener (this);
    startButton->addListener (this);

    // The owner gives the size; the layout above uses fixed offsets and does not scale with it.
    setBounds (0, 0, width, height);
}

ProgBar::~ProgBar()
{
    // Detached first: the transfer is destroyed with the members after this body, and must not
    // call back into a panel that is being torn down.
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

// Skips whitespace, reads an optional sign and the leading digits, and ignores the rest; no digits
// gives 0. E.g. "  -12x" gives -12, "+5" gives 5, and twelve 9s give INT_MAX, or INT_MIN with a
// minus.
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

    // The saturated value INT_MAX + 1 maps to INT_MIN when negative and to INT_MAX otherwise, so
    // no cast can overflow.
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
    // The bar always starts at barArea's left edge. Negative widths become 0, but wide ones are
    // not capped here, so callers cap them.
    bar.setBounds (barArea.getX(), barArea.getY(), juce::jmax (0, width), barArea.getHeight());
}

void ProgBar::start (int newKind, int newMode, bool onlyProgress)
{
    // Progress-only mode ignores kind and mode. The range is fixed at 1 to 1, the range controls
    // are hidden, and running is set at once because no START click follows.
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

    // All kinds: the title and default range are those of programs. The hidden fields still hold
    // that range, which START sends on with allKinds; kindStarted then retitles the panel as each
    // kind begins.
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

    // A field takes digits only, no more of them than the kind's highest number has.
    const auto maxDigits = juce::String (ObjectTransfer::clampRange (kind, INT_MAX, INT_MAX).last).length();

    for (auto* field : { &fromField, &toField })
        field->setInputRestrictions (maxDigits, "0123456789");

    fromField.setText (juce::String (firstId), false);
    toField.setText (juce::String (lastId), false);
    progressLabel.setText ({}, juce::dontSendNotification);
    // The hidden-area focus button takes the focus so that neither field starts with the caret in
    // it. A component that is not showing cannot take the focus, hence the check.
    focusButton.toFront (false);
    focusButton.setVisible (true);

    if (isShowing())
        focusButton.grabKeyboardFocus();
}

// Called only by a progress-only start. It moves the label and bar into the small layout and
// replaces barArea, against which all later bar widths are measured.
void ProgBar::placeProgressOnly()
{
    using namespace ProgBarLayout;

    // The small panel shows its text and bar inside itself, over the dark rounded band.
    const auto w = juce::jmax (smallMinWidth, getWidth() - 2 * smallMargin);
    progressLabel.setBounds (smallMargin, smallTextY, w, smallTextHeight);
    progressLabel.setFont (getArialFont (smallFontHeight));
    progressLabel.setText ("Reading back...", juce::dontSendNotification);
    titleLabel.setVisible (false);
    barArea = { smallMargin, smallBarY, w, smallBarHeight };
    trough.setBounds (barArea);
    setBarWidth (0);
}

void ProgBar::startReceiveRange()
{
    // Requests would go nowhere: the receive does not start, the panel says why and ends as
    // CANCEL would, so that its owner can offer the MIDI setup.
    if (! engine.getPortControl().isOutputOpen())
    {
        progressLabel.setText (noPortText, juce::dontSendNotification);
        refusedForNoPort = true;
        cancelButton->notifyListeners();
        return;
    }

    resetBar();

    // The typed numbers are clamped for the kind and written back, so the fields show exactly what
    // is requested; an empty field parses to 0 before clamping.
    const auto range = ObjectTransfer::clampRange (kind, parseNumber (fromField.getText()), parseNumber (toField.getText()));

    fromField.setText (juce::String (range.first), false);
    toField.setText (juce::String (range.last), false);
    // With the fields disabled, keyPressed no longer moves the focus between them on Tab.
    fromField.setEnabled (false);
    toField.setEnabled (false);

    firstId = range.first;
    lastId = range.last;
    currentId = firstId;

    using namespace ProgBarLayout;
    cancelButton->placeButton (originX + startDX, originY + buttonDY, buttonWidth, buttonHeight);
    startButton->setVisible (false);
    running = true;

    // In all-kinds mode the transfer gets allKinds, not the program kind held in kind.
    transfer->startReceiveRange (allKindsMode ? (int) allKinds : kind, firstId, lastId);
}

//==============================================================================
void ProgBar::showProgress (int)
{
    // currentId follows the inbox, not the argument, which is ignored.
    auto& inbox = engine.getModel().getTransferInbox();
    const auto cur = inbox.currentId;
    currentId = cur;

    if (progressOnly)
    {
        const auto size = inbox.expectedTotal;
        // E.g. a read offset of 512 against an expected 2048 fills a quarter of barArea; an
        // expected total of 0 leaves the bar empty.
        const auto done = size > 0 ? (double) inbox.readOffset / (double) size : 0.0;
        setBarWidth ((int) (done * barArea.getWidth()));
        progressLabel.setText ("Reading back ID#: " + juce::String (cur) + " " + transfer->getReceivedName().trimEnd(),
                               juce::dontSendNotification);
        return;
    }

    const auto& name = transfer->getReceivedName();

    // An empty received name means the current number has been asked for but no object has come
    // back yet.
    if (name.isNotEmpty())
        progressLabel.setText ("Receiving ID#: " + juce::String (cur) + " " + name, juce::dontSendNotification);
    else
        progressLabel.setText ("Checking...  ID#: " + juce::String (cur), juce::dontSendNotification);

    showBarAt (cur);
}

void ProgBar::showBarAt (int number)
{
    auto width = 0;

    // The width scales linearly from 0 at firstId to fullBarWidth at lastId; e.g. 64 in the range
    // 1 to 127 gives half. A number below firstId shows a 1-pixel bar, one past lastId the full
    // bar, and a one-number range none.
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
    // The new kind starts again from this panel's firstId; the range fields stay as they were.
    kind = objectType;
    currentId = firstId;
    titleLabel.setText ("Receive " + kindName (kind), juce::dontSendNotification);
}

void ProgBar::rangeEnded (int objectType)
{
    // Each finished kind adds one summary line and the label shows the newest. The bar fills
    // unless the range was a single number.
    auto line = ObjectTransfer::describe (kindName (objectType), transfer->getSummary());

    if (transfer->isInstrumentSilent())
        line << " (" << silentText << ")";

    summaries.add (line);
    progressLabel.setText (summaries[summaries.size() - 1], juce::dontSendNotification);
    setBarWidth (lastId != firstId ? fullBarWidth : 0);
}

void ProgBar::transferEnded()
{
    // running is cleared before CANCEL's listeners run, so stopRange, reached through that click,
    // adds no second summary and only cancels the transfer.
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
bool ProgBar::keyPressed (const juce::KeyPress& key)
{
    // Tab moves the focus between the two fields only while the range can still be edited. Every
    // key counts as used, so no key press is passed on to the parent components.
    if (key.isKeyCode (juce::KeyPress::tabKey) && fromField.isShowing() && fromField.isEnabled())
    {
        auto& next = fromField.hasKeyboardFocus (false) ? toField : fromField;
        next.grabKeyboardFocus();
        next.selectAll();
    }

    return true;
}

void ProgBar::stsButtonClicked (StsBut* button, int)
{
    if (button == startButton.get())
    {
        // START does nothing outside receive mode or while a range is running.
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
    // Called even when the range has already ended, so it must be harmless on a finished transfer.
    transfer->cancel();
}

//==============================================================================
void ProgBar::paint (juce::Graphics& g)
{
    using namespace ProgBarLayout;

    // The translucent fill dims whatever lies under the whole panel; in progress-only mode the
    // rounded band is drawn over it.
    g.fillAll (juce::Colour (0x88000000));

    if (progressOnly)
    {
        g.setColour (juce::Colour (0xff050606));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), smallCornerSize);
        g.setColour (juce::Colour (0xff3a3d44));
        g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (smallOutlineInset), smallCornerSize, smallOutlineThickness);
        return;
    }

    // The range box: a framed dark panel under the title, fields, bar and buttons.
    engine.getFeelAndLook().drawFramedPanel (g, originX + panelDX, originY + panelDY, fullBarWidth + panelExtraWidth, panelHeight);
    g.setColour (juce::Colour (0xff050606));
    g.fillRoundedRectangle (barArea.toFloat().expanded (troughBandExpansion), troughBandCornerSize);
}
