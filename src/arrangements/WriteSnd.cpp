#include "arrangements/WriteSnd.h"
#include "model/CategoryNames.h"
#include "model/ObjectTypes.h"
#include "plugin/MidiCntrState.h"
#include "widgets/ArialFont.h"
#include "model/EditorEvent.h"
#include "widgets/EditorColours.h"

namespace
{
    // The menus are shown without a nested loop: a pick arrives later, and never once the
    // dialog, which owns the menu, is gone.
    void showCategoryMenuOf (OwnedPopupMenu& owned, const juce::PopupMenu& menu, juce::Rectangle<int> area,
                             std::function<void (int)> chosen)
    {
        owned.show (menu, area, [chosen] (int result)
        {
            chosen (result > 0 ? result - 1 : -999);
        });
    }

    // The dialog's geometry, in its own namespace: the sources are compiled in batches.
    namespace WriteSndLayout
    {
        constexpr float buttonFontHeight = 12.0f;
        constexpr int buttonBodyHeight = 20;

        // The display: its size, and its place left of the list.
        constexpr int lcdWidth = 212, lcdHeight = 103;
        constexpr float lcdScale = 1.0f;
        constexpr int lcdDX = -150, lcdY = 120;

        // The list: its columns, its top, whole rows above the panel's lower edge, and its place.
        constexpr int listColumnWidths[] = { 50, 180 };
        constexpr int listTop = 143, listBottomMargin = 66, listRowHeight = 34;
        constexpr int listMinRows = 4, listMaxRows = 18;
        constexpr int listDX = 160;

        // The centring: the list and the space beside it, split either side.
        constexpr int centringSpace = 80 + 100;

        // Buttons, placed from the centring offset; MIDI SETUP under the middle of the result line.
        struct Place { int id, dx, y, w, h; };
        const Place buttonPlaces[] =
        {
            { WriteSnd::writeId,        474, 519, 80, 36 }, { WriteSnd::cancelId,       474, 469, 80, 36 },
            { WriteSnd::renameId,       -136, 283, 76, 36 }, { WriteSnd::mainCategoryId, -26,  283, 106, 36 },
            { WriteSnd::subCategoryId,  -26,  323, 106, 36 }, { WriteSnd::midiSetupId,   -100, 458, 120, 36 },
        };

        constexpr float labelFontHeight = 14.0f;
        constexpr int categoryDX = -136, categoryY = 363, categoryWidth = 216, categoryHeight = 20;

        // The result line and the progress panel share one place, left of and below the display.
        constexpr int resultDX = -40, resultY = 400, resultWidth = 300, resultHeight = 50;
        constexpr int progressWidth = 300, progressHeight = 50;

        // The line that says why WRITE waits: under the progress panel, which stays in view.
        constexpr int noticeDY = progressHeight + 8, noticeHeight = 40;

        constexpr int renameBoxDY = 10;

        // The framed panel: its margins from the dialog's edges.
        constexpr int panelMargin = 50, panelBottomMargin = 28;

        // The layer under the display, the outline round a chosen button, the heading over the
        // list and its caption.
        constexpr int lcdLayerWidth = 320, lcdLayerHeight = 150;
        constexpr float outlineGrow = 2.0f, outlineCornerSize = 3.0f;
        constexpr int titleY = 72, titleHeight = 20;
        constexpr float titleFontHeight = 15.0f;
        constexpr int destinationDX = 4, destinationDY = -25, destinationWidth = 100, destinationHeight = 20;
        constexpr float destinationFontHeight = 13.0f;
    }
}

/** The category pop-up menus: the chosen category number (item id - 1), or -999. */
static void mainCategoryMenu (OwnedPopupMenu& owned, juce::Rectangle<int> area, std::function<void (int)> chosen)
{
    juce::PopupMenu menu;

    for (int i = 1; i <= 20; ++i)
        menu.addItem (i + 1, getCategoryName (i), true, false);

    showCategoryMenuOf (owned, menu, area, std::move (chosen));
}

/** False when the category has no sub-category to offer: no menu is shown. */
static bool categoryMenu (int category, OwnedPopupMenu& owned, juce::Rectangle<int> area,
                          std::function<void (int)> chosen)
{
    juce::PopupMenu menu;

    for (int i = 1; i <= 20; ++i)
        if (getSubcategoryName (category, i).isNotEmpty())
            menu.addItem (i + 1, getSubcategoryName (category, i), true, false);

    if (menu.getNumItems() == 0)
        return false;

    showCategoryMenuOf (owned, menu, area, std::move (chosen));
    return true;
}

//==============================================================================
WriteSnd::WriteSnd (MidiCntrState& e, int newKind, int number, int newChannel)
    : engine (e), kind (newKind), channel (newChannel)
{
    struct ButtonSpec { const char* label; int id; bool programOnly; };
    const ButtonSpec specs[] =
    {
        { "WRITE", writeId, false }, { "CANCEL", cancelId, false }, { "RENAME", renameId, false },
        { "Main  Category", mainCategoryId, true }, { "Sub  Category", subCategoryId, true },
        { "MIDI SETUP", midiSetupId, false },
    };

    using namespace WriteSndLayout;

    for (const auto& s : specs)
    {
        if (s.programOnly && kind != kindProgram)
            continue;

        auto* b = buttons.add (new StsBut (s.label, s.id, 0, false, buttonFontHeight, buttonBodyHeight));
        b->addListener (this);
        addAndMakeVisible (b);
    }

    // Offered only when WRITE found no output port open.
    findButton (midiSetupId)->setVisible (false);

    auto& model = engine.getModel();
    lcd = std::make_unique<LCD_Comp> (LCD_Comp::smallDisplay, lcdWidth, lcdHeight);
    lcd->setPositionAndScale (0, 0, lcdScale);

    const auto& store = bank();
    const auto slot = kind == kindProgram ? number : model.getCurrentMultiNumber();
    const auto category = kind == kindProgram ? store.getHeaderByteA (slot) : store.getHeaderByteB (slot);
    const auto subcategory = store.getHeaderByteB (slot);
    lcd->setObjectInfo (slot, category, kind == kindProgram ? subcategory : category, store.getRecordName (slot).trimEnd(),
                        kind == kindProgram ? store.getCategoryText (slot) : juce::String(), {}, {});
    lcd->addChangeListener (this);
    addAndMakeVisible (*lcd);

    list = std::make_unique<StsGrid> (&bank());
    list->setColumnWidths ({ listColumnWidths[0], listColumnWidths[1] });
    list->setDefaultMetrics();
    list->setDefaultColours();
    list->setTypeAndChannel (kind, channel);
    list->loadObjectList (1, 100);
    list->addChangeListener (this);
    addAndMakeVisible (*list);

    for (auto* label : { &categoryLabel, &resultLabel, &noticeLabel })
    {
        label->setFont (getArialFont (labelFontHeight));
        label->setColour (juce::Label::textColourId, juce::Colour (0xffdddddd));
        label->setEditable (false);
        addChildComponent (*label);
    }

    categoryLabel.setJustificationType (juce::Justification::centredLeft);
    categoryLabel.setVisible (kind == kindProgram);
    resultLabel.setJustificationType (juce::Justification::centred);
    noticeLabel.setJustificationType (juce::Justification::centred);
    noticeLabel.setMinimumHorizontalScale (0.7f);
    showCategories();

    engine.getModel().getTransferInbox().addChangeListener (this);
    setOpaque (true);
}

WriteSnd::~WriteSnd()
{
    // Gone before its write was read back: what the instrument holds there is not known.
    if (isWriteUnresolved())
        engine.noteUnconfirmedWrite (objectTypeOfKind(), writtenNumber);

    engine.getModel().getTransferInbox().removeChangeListener (this);
    stopTimer();
    cancelPendingUpdate();
    endTransfer();
    renameBox.reset();
}

ObjectBankStore& WriteSnd::bank() const
{
    auto& model = engine.getModel();
    return kind == kindMulti ? model.getSetupBank().getStore() : model.getProgramBank().getStore();
}

juce::Rectangle<int> WriteSnd::buttonArea (int id) const
{
    auto* b = findButton (id);
    return b != nullptr ? b->getBounds() : juce::Rectangle<int>();
}

StsBut* WriteSnd::findButton (int id) const
{
    for (auto* b : buttons)
        if (b->getId() == id)
            return b;

    return nullptr;
}

int WriteSnd::firstEmptyUserSlot (const ObjectBankStore& store, const std::function<bool (int)>& mayHoldObject)
{
    for (int slot = firstUserSlot; slot <= lastSlot; ++slot)
        if (store.getRecordLength (slot) <= 20 && ! mayHoldObject (slot))
            return slot;

    return firstUserSlot;
}

//==============================================================================
void WriteSnd::showFor (int x, int width, int newCommand)
{
    const auto height = getParentComponent() != nullptr ? juce::jmin ((int) defaultHeight, getParentHeight())
                                                        : (int) defaultHeight;
    setBounds (x, 0, width, height);
    command = newCommand;
    layout();

    // A number written without confirmation may hold an object the bank does not show.
    const auto slot = firstEmptyUserSlot (bank(), [this] (int n) { return engine.isUnconfirmedWrite (objectTypeOfKind(), n); });
    list->selectById (slot, true);
    lcd->setIdNumber (slot);

    setVisible (true);
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);
    toFront (false);
}

void WriteSnd::layout()
{
    using namespace WriteSndLayout;

    const auto e = (getWidth() - listWidth - centringSpace) / 2;

    lcd->setPositionAndScale (e + lcdDX, lcdY, lcdScale);

    // The list shows whole rows and ends above the framed panel's lower edge, so the dialog
    // fits the editor's default height.
    const auto rowsHigh = juce::jlimit (listMinRows, listMaxRows, (getHeight() - listTop - listBottomMargin) / listRowHeight);
    list->setBaseBounds (0, listTop, listWidth, rowsHigh * listRowHeight);
    list->placeAt (e + listDX, 0);

    for (const auto& p : buttonPlaces)
        if (auto* b = findButton (p.id))
            b->placeButton (e + p.dx, p.y, p.w, p.h);

    categoryLabel.setBounds (e + categoryDX, categoryY, categoryWidth, categoryHeight);
    resultLabel.setBounds (lcd->getX() + resultDX, resultY, resultWidth, resultHeight);
    noticeLabel.setBounds (lcd->getX() + resultDX, resultY + noticeDY, resultWidth, noticeHeight);
}

//==============================================================================
void WriteSnd::postEvent (int code, int eventKind, int value)
{
    eventQueue.post ((juce::int64) (((juce::uint64) (juce::uint16) code << 48)
                                   | ((juce::uint64) (eventKind & 0xFFF) << 20)
                                   | (juce::uint64) (value & 0xFFFF)));

    // The owner closes the dialog on any of these.
    if (code == eventClose || code == eventReadBack || code == eventMidiSetup)
        closing = true;

    sendChangeMessage();
}

//==============================================================================
void WriteSnd::stsButtonClicked (StsBut* button, int)
{
    // The panel's end of its read-back, whatever else is open: ended after the panel's call
    // has returned.
    if (panel != nullptr && button == &panel->getCancelButton())
    {
        if (engine.isTransferOpen())
            triggerAsyncUpdate();

        return;
    }

    if (buttons.contains (button))
    {
        switch (button->getId())
        {
            case renameId:          openRename (lcd->getName()); break;
            case mainCategoryId:    chooseMainCategory(); break;
            case subCategoryId:     chooseSubcategory(); break;
            case writeId:           writeObject(); break;
            case cancelId:          close(); break;
            case midiSetupId:       postEvent (eventMidiSetup, 0, 0); break;
            default:                break;
        }

        return;
    }

    if (renameOpen && renameBox != nullptr)
    {
        if (button == &renameBox->getOkButton())
            applyRename (renameBox->getText());

        if (button == &renameBox->getOkButton() || button == &renameBox->getCancelButton())
            closeRename();
    }
}

void WriteSnd::close()
{
    // The write is out: the dialog goes once its read-back has said how it ended, also when
    // the read-back has yet to start.
    if (isWriteUnresolved())
    {
        closeAfterReadBack = true;
        return;
    }

    // A write the instrument has confirmed counts even when the user leaves before the
    // confirmation has gone.
    if (confirmedNumber > 0)
    {
        stopTimer();
        const auto number = confirmedNumber;
        confirmedNumber = 0;
        postEvent (eventReadBack, kind, number);
        return;
    }

    postEvent (eventClose, 0, 0);
}

bool WriteSnd::isReadingBack() const
{
    return panel != nullptr && engine.isTransferOpen();
}

bool WriteSnd::isWriteUnresolved() const
{
    // The timer runs from WRITE to the read-back's start, and again while "Written to" is shown.
    return isReadingBack() || (isTimerRunning() && confirmedNumber == 0);
}

int WriteSnd::objectTypeOfKind() const noexcept
{
    return kind == kindMulti ? (int) ObjectType::multi : (int) ObjectType::program;
}

void WriteSnd::takeAcknowledgements()
{
    // While a read runs, the inbox is the transfer's.
    if (panel != nullptr)
        return;

    auto& inbox = engine.getModel().getTransferInbox();
    juce::MemoryBlock body;

    while (inbox.takeNextMessage (body))
        if (ObjectTransfer::isAcknowledgementOf (body, objectTypeOfKind(), writtenNumber))
            writeAcknowledged = true;
}

bool WriteSnd::isWriteConfirmed() const
{
    if (panel == nullptr)
        return false;

    auto& transfer = panel->getTransfer();
    const auto& inbox = engine.getModel().getTransferInbox();

    // The instrument acknowledged this store, and what it sends back from the number written
    // is a whole object named as sent: an object that was there before has no acknowledgement.
    const auto acknowledged = writeAcknowledged || transfer.wasAcknowledged (objectTypeOfKind(), readBackNumber);
    const auto storedHere = transfer.getSummary().received > 0 && inbox.currentId == readBackNumber
                             && inbox.objectType == objectTypeOfKind();

    return acknowledged && storedHere && transfer.getReceivedName().substring (0, 16) == readBackName;
}

void WriteSnd::handleAsyncUpdate()
{
    const auto confirmed = isWriteConfirmed();
    endTransfer();
    noticeLabel.setVisible (false);

    if (confirmed)
    {
        showResult ("Written to " + juce::String (readBackNumber), juce::Colour (0xff8fd18f));
        confirmedNumber = readBackNumber;

        if (closeAfterReadBack)
            close();
        else
            startTimer (confirmationMs);
    }
    else
    {
        engine.noteUnconfirmedWrite (objectTypeOfKind(), readBackNumber);
        showResult ("The instrument did not confirm the write to " + juce::String (readBackNumber) + ".",
                    juce::Colour (0xffff9b6b));

        if (closeAfterReadBack)
            close();
    }
}

void WriteSnd::showResult (const juce::String& text, juce::Colour colour)
{
    resultLabel.setColour (juce::Label::textColourId, colour);
    resultLabel.setText (text, juce::dontSendNotification);
    resultLabel.setVisible (true);
    resultLabel.toFront (false);
}

void WriteSnd::showNotice (const juce::String& text)
{
    noticeLabel.setText (text, juce::dontSendNotification);
    noticeLabel.setVisible (true);
    noticeLabel.toFront (false);
}

void WriteSnd::closeRename()
{
    renameOpen = false;

    // Called from inside the box's own button: the box goes once that call has returned.
    deferredDeletion.deleteLater (std::move (renameBox));
}

void WriteSnd::writeObject()
{
    // The owner is closing the dialog, or a confirmed write is about to be reported to it:
    // nothing more goes out.
    if (closing || confirmedNumber > 0)
        return;

    // A second write would take the inbox from the first one's read-back: nothing goes out
    // until the first has ended.
    if (isWriteUnresolved())
    {
        showNotice ("Wait: the write to " + juce::String (writtenNumber) + " is being read back.");
        return;
    }

    auto* midiSetupButton = findButton (midiSetupId);

    // Nothing could reach the instrument: no write, no read-back, and the way to a port.
    if (! engine.getPortControl().isOutputOpen())
    {
        showResult (ProgBar::noPortText, juce::Colour (0xffff9b6b));
        midiSetupButton->setVisible (true);
        return;
    }

    midiSetupButton->setVisible (false);
    resultLabel.setVisible (false);
    resultLabel.setText ({}, juce::dontSendNotification);

    const auto number = lcd->getId();
    const auto name = lcd->getName().substring (0, 16);

    if (command == commandEdit)
    {
        // The read-back and its result are about this number and name, whatever is chosen later.
        writtenNumber = number;
        writtenName = name.paddedRight (' ', 16);
        writeAcknowledged = false;
        engine.getModel().getTransferInbox().clearPendingMessages();

        if (kind == kindProgram)
            engine.sendObjectNameMessage (2, number, channel, name);
        else if (kind == kindMulti)
            engine.sendObjectNameMessage (11, number, 0, name);
        else
            return;

        startTimer (readBackDelayMs);
    }
    else if (command == commandLibrary && kind == kindProgram)
    {
        engine.sendObjectDump (number, channel);
    }
}

void WriteSnd::timerCallback()
{
    stopTimer();

    // The confirmation has been read: the owner may now act on the write.
    if (confirmedNumber > 0)
    {
        const auto number = confirmedNumber;
        confirmedNumber = 0;
        postEvent (eventReadBack, kind, number);
        return;
    }

    // An acknowledgement already waiting is taken before the read clears the inbox.
    takeAcknowledgements();

    const auto number = writtenNumber;
    readBackNumber = number;
    readBackName = writtenName;

    if (kind == kindProgram)
    {
        engine.requestObject (2, number);
        openProgress (ObjectType::program);
    }
    else if (kind == kindMulti)
    {
        engine.requestObject (11, number);
        openProgress (ObjectType::multi);
    }
}

void WriteSnd::openProgress (int objectType)
{
    if (panel == nullptr)
    {
        panel = std::make_unique<ProgBar> (engine, WriteSndLayout::progressWidth, WriteSndLayout::progressHeight);
        addAndMakeVisible (*panel);
    }

    // Under the display, where the user is looking when WRITE goes out.
    panel->setTopLeftPosition (lcd->getX() + WriteSndLayout::resultDX, WriteSndLayout::resultY);

    engine.setTransferOpen (true);
    panel->getCancelButton().addListener (this);
    panel->resetBar();
    panel->start (objectType, ProgBar::modeReceive, true);
}

void WriteSnd::endTransfer()
{
    cancelPendingUpdate();
    engine.setTransferOpen (false);

    if (panel != nullptr)
    {
        removeChildComponent (panel.get());
        panel.reset();
    }
}

//==============================================================================
void WriteSnd::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == list.get())
    {
        juce::Array<juce::int64> words;
        list->takeEvents (words);

        for (auto w : words)
        {
            const auto code = EditorEvent::getCode (w);

            if (code == 7 || code == 14)
                lcd->setIdNumber ((int) ((juce::uint64) w & 0xFFFF));
        }

        return;
    }

    // Before the read-back starts, nothing else takes the inbox: a store's acknowledgement
    // waits there.
    if (source == &engine.getModel().getTransferInbox())
    {
        if (panel == nullptr && isTimerRunning() && confirmedNumber == 0)
            takeAcknowledgements();

        return;
    }

    if (source == lcd.get())
    {
        const auto click = lcd->getClickCode();

        if (click == LCD_Comp::clickLower)
            openRename (lcd->getName());
        else if (click == LCD_Comp::clickDetail && kind == kindProgram)
            chooseMainCategory();

        return;
    }
}

void WriteSnd::openRename (const juce::String& name)
{
    if (renameOpen && renameBox != nullptr)
    {
        renameBox->getField().grabKeyboardFocus();
        return;
    }

    renameBox = std::make_unique<RenameCnt> (name.substring (0, RenameCnt::maxLength));
    renameBox->setTopLeftPosition (lcd->getX(), lcd->getY() + WriteSndLayout::renameBoxDY);
    renameBox->addListener (this);
    addAndMakeVisible (*renameBox);
    renameOpen = true;

    if (isShowing())
        renameBox->getField().grabKeyboardFocus();
}

void WriteSnd::applyRename (const juce::String& text)
{
    lcd->setName (text.substring (0, RenameCnt::maxLength));
    lcd->repaint();
}

void WriteSnd::chooseMainCategory()
{
    // categoryPopup goes with this dialog, and the callback with it.
    mainCategoryMenu (categoryPopup, buttonArea (mainCategoryId), [this] (int n) { mainCategoryChosen (n); });
}

void WriteSnd::chooseSubcategory()
{
    categoryMenu (lcd->getCategory(), categoryPopup, buttonArea (subCategoryId), [this] (int n) { subcategoryChosen (n); });
}

void WriteSnd::mainCategoryChosen (int n)
{
    if (n < 0)
        return;

    lcd->setCategoryText (n, getCategoryName (n));
    showCategories();
    engine.sendAddressedControllerList (channel, 0, n);
}

void WriteSnd::subcategoryChosen (int n)
{
    if (n < 0)
        return;

    lcd->setSubcategory (n);
    showCategories();
    engine.sendAddressedControllerList (channel, 1, n);
}

void WriteSnd::showCategories()
{
    if (kind != kindProgram)
        return;

    auto text = "Category: " + getCategoryName (lcd->getCategory());
    const auto sub = getSubcategoryName (lcd->getCategory(), lcd->getSubcategory());

    if (sub.isNotEmpty())
        text << " / " << sub;

    categoryLabel.setText (text, juce::dontSendNotification);
}

//==============================================================================
void WriteSnd::paint (juce::Graphics& g)
{
    using namespace WriteSndLayout;

    const juce::Rectangle<int> panelArea (panelMargin, panelMargin, getWidth() - 2 * panelMargin,
                                          getHeight() - panelMargin - panelBottomMargin);
    engine.getFeelAndLook().drawFramedPanelOn (g, panelArea, juce::Colour (0xcc221e1f));
    engine.getFeelAndLook().drawPanelFrame (g, list->getX(), list->getY(), list->getWidth(), list->getHeight());
    drawPanelLayer (g, lcd->getX(), lcd->getY(), lcdLayerWidth, lcdLayerHeight, lcd->getWidth(), lcd->getHeight());

    for (auto* b : buttons)
        if (b->isVisible())
            b->drawSelectionOutline (g, 0, 0, outlineGrow, outlineCornerSize);

    g.setColour (juce::Colour (EditorColours::textLight));
    g.setFont (getArialFont (titleFontHeight, juce::Font::bold));
    g.drawText (kind == kindMulti ? "WRITE MULTI" : (command == commandLibrary ? "SEND PROGRAM" : "WRITE PROGRAM"),
                list->getX(), titleY, listWidth, titleHeight, juce::Justification::centredLeft, false);

    g.setColour (juce::Colour (EditorColours::textDim));
    g.setFont (getArialFont (destinationFontHeight, juce::Font::bold));
    g.drawText ("Destination:", list->getX() + destinationDX, list->getY() + destinationDY, destinationWidth,
                destinationHeight, juce::Justification::topLeft, true);
}
