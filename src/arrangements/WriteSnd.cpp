#include "arrangements/WriteSnd.h"
#include "model/CategoryNames.h"
#include "model/ObjectTypes.h"
#include "model/PopupLookAndFeel.h"
#include "plugin/MidiCntrState.h"
#include "widgets/ArialFont.h"
#include "model/EditorEvent.h"
#include "widgets/EditorColours.h"

namespace
{
    // The menus are shown without a nested loop: a pick arrives later, when the dialog may be
    // gone (the host closing the editor dismisses every menu).
    void showMenu (juce::PopupMenu& menu, juce::LookAndFeel& look, std::function<void (int)> chosen)
    {
        menu.setLookAndFeel (&look);
        menu.showMenuAsync (juce::PopupMenu::Options(), [chosen] (int result)
        {
            chosen (result > 0 ? result - 1 : -999);
        });
    }
}

/** The category pop-up menus: the chosen category number (item id - 1), or -999. */
static void mainCategoryMenu (juce::LookAndFeel& look, std::function<void (int)> chosen)
{
    juce::PopupMenu menu;

    for (int i = 1; i <= 20; ++i)
        menu.addItem (i + 1, getCategoryName (i), true, false);

    showMenu (menu, look, std::move (chosen));
}

/** False when the category has no sub-category to offer: no menu is shown. */
static bool categoryMenu (int category, juce::LookAndFeel& look, std::function<void (int)> chosen)
{
    juce::PopupMenu menu;

    for (int i = 1; i <= 20; ++i)
        if (getSubcategoryName (category, i).isNotEmpty())
            menu.addItem (i + 1, getSubcategoryName (category, i), true, false);

    if (menu.getNumItems() == 0)
        return false;

    showMenu (menu, look, std::move (chosen));
    return true;
}

//==============================================================================
WriteSnd::WriteSnd (MidiCntrState& e, int newKind, int number, int newChannel)
    : engine (e), kind (newKind), channel (newChannel), menuLook (createPopupLookAndFeel())
{
    struct ButtonSpec { const char* label; int id; bool programOnly; };
    const ButtonSpec specs[] =
    {
        { "WRITE", writeId, false }, { "CANCEL", cancelId, false }, { "RENAME", renameId, false },
        { "Main  Category", mainCategoryId, true }, { "Sub  Category", subCategoryId, true },
    };

    for (const auto& s : specs)
    {
        if (s.programOnly && kind != kindProgram)
            continue;

        auto* b = buttons.add (new StsBut (s.label, s.id, 0, false, 12.0f, 20));
        b->addListener (this);
        addAndMakeVisible (b);
    }

    auto& model = engine.getModel();
    lcd = std::make_unique<LCD_Comp> (LCD_Comp::smallDisplay, 212, 103);
    lcd->setPositionAndScale (0, 0, 1.0f);

    const auto& store = bank();
    const auto slot = kind == kindProgram ? number : model.getCurrentMultiNumber();
    const auto category = kind == kindProgram ? store.getHeaderByteA (slot) : store.getHeaderByteB (slot);
    const auto subcategory = store.getHeaderByteB (slot);
    lcd->setObjectInfo (slot, category, kind == kindProgram ? subcategory : category, store.getRecordName (slot).trimEnd(),
                        kind == kindProgram ? store.getCategoryText (slot) : juce::String(), {}, {});
    lcd->addChangeListener (this);
    addAndMakeVisible (*lcd);

    list = std::make_unique<StsGrid> (&bank());
    list->setColumnWidths ({ 50, 180 });
    list->setDefaultMetrics();
    list->setDefaultColours();
    list->setTypeAndChannel (kind, channel);
    list->loadObjectList (1, 100);
    list->addChangeListener (this);
    addAndMakeVisible (*list);

    for (auto* label : { &categoryLabel, &resultLabel })
    {
        label->setFont (getArialFont (14.0f));
        label->setColour (juce::Label::textColourId, juce::Colour (0xffdddddd));
        label->setEditable (false);
        addChildComponent (*label);
    }

    categoryLabel.setJustificationType (juce::Justification::centredLeft);
    categoryLabel.setVisible (kind == kindProgram);
    resultLabel.setJustificationType (juce::Justification::centred);
    showCategories();

    setOpaque (true);
}

WriteSnd::~WriteSnd()
{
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

StsBut* WriteSnd::findButton (int id) const
{
    for (auto* b : buttons)
        if (b->getId() == id)
            return b;

    return nullptr;
}

int WriteSnd::firstEmptyUserSlot (const ObjectBankStore& store)
{
    for (int slot = firstUserSlot; slot <= lastSlot; ++slot)
        if (store.getRecordLength (slot) <= 20)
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

    const auto slot = firstEmptyUserSlot (bank());
    list->selectById (slot, true);
    lcd->setIdNumber (slot);

    setVisible (true);
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);
    toFront (false);
}

void WriteSnd::layout()
{
    const auto e = (getWidth() - listWidth - 80 - 100) / 2;

    lcd->setPositionAndScale (e - 150, 120, 1.0f);

    // The list shows whole rows and ends above the framed panel's lower edge, so the dialog
    // fits the editor's default height.
    const auto rowsHigh = juce::jlimit (4, 18, (getHeight() - 143 - 66) / 34);
    list->setBaseBounds (0, 143, listWidth, rowsHigh * 34);
    list->placeAt (e + 160, 0);

    struct Place { int id, x, y, w, h; };
    const Place places[] =
    {
        { writeId,        e + 474, 519, 80, 36 }, { cancelId,       e + 474, 469, 80, 36 },
        { renameId,       e - 136, 283, 76, 36 }, { mainCategoryId, e - 26,  283, 106, 36 },
        { subCategoryId,  e - 26,  323, 106, 36 },
    };

    for (const auto& p : places)
        if (auto* b = findButton (p.id))
            b->placeButton (p.x, p.y, p.w, p.h);

    categoryLabel.setBounds (e - 136, 363, 216, 20);
    resultLabel.setBounds (lcd->getX() - 40, 400, 300, 50);
}

//==============================================================================
void WriteSnd::postEvent (int code, int eventKind, int value)
{
    eventQueue.post ((juce::int64) (((juce::uint64) (juce::uint16) code << 48)
                                   | ((juce::uint64) (eventKind & 0xFFF) << 20)
                                   | (juce::uint64) (value & 0xFFFF)));

    sendChangeMessage();
}

//==============================================================================
void WriteSnd::stsButtonClicked (StsBut* button, int)
{
    if (buttons.contains (button))
    {
        switch (button->getId())
        {
            case renameId:          openRename (lcd->getName()); break;
            case mainCategoryId:    chooseMainCategory(); break;
            case subCategoryId:     chooseSubcategory(); break;
            case writeId:           writeObject(); break;
            case cancelId:          close(); break;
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

        return;
    }

    // The panel's end of its read-back: ended after the panel's call has returned.
    if (panel != nullptr && engine.isTransferOpen() && button == &panel->getCancelButton())
        triggerAsyncUpdate();
}

void WriteSnd::close()
{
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

void WriteSnd::handleAsyncUpdate()
{
    // Stored means the instrument sent back the whole object under the number written.
    const auto stored = panel != nullptr && panel->getTransfer().getSummary().received > 0;
    endTransfer();

    if (stored)
    {
        showResult ("Written to " + juce::String (readBackNumber), juce::Colour (0xff8fd18f));
        confirmedNumber = readBackNumber;
        startTimer (confirmationMs);
    }
    else
    {
        showResult ("The instrument did not confirm the write to " + juce::String (readBackNumber) + ".",
                    juce::Colour (0xffff9b6b));
    }
}

void WriteSnd::showResult (const juce::String& text, juce::Colour colour)
{
    resultLabel.setColour (juce::Label::textColourId, colour);
    resultLabel.setText (text, juce::dontSendNotification);
    resultLabel.setVisible (true);
    resultLabel.toFront (false);
}

void WriteSnd::closeRename()
{
    renameOpen = false;

    // Called from inside the box's own button: the box goes once that call has returned.
    deferredDeletion.deleteLater (std::move (renameBox));
}

void WriteSnd::writeObject()
{
    const auto number = lcd->getId();
    const auto name = lcd->getName().substring (0, 16);

    if (command == commandEdit)
    {
        confirmedNumber = 0;
        resultLabel.setVisible (false);
        resultLabel.setText ({}, juce::dontSendNotification);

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

    const auto number = lcd->getId();
    readBackNumber = number;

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
        panel = std::make_unique<ProgBar> (engine, 300, 50);
        addAndMakeVisible (*panel);
    }

    // Under the display, where the user is looking when WRITE goes out.
    panel->setTopLeftPosition (lcd->getX() - 40, 400);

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
    renameBox->setTopLeftPosition (lcd->getX(), lcd->getY() + 10);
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
    juce::Component::SafePointer<WriteSnd> safe (this);
    mainCategoryMenu (*menuLook, [safe] (int n)
    {
        if (safe != nullptr)
            safe->mainCategoryChosen (n);
    });
}

void WriteSnd::chooseSubcategory()
{
    juce::Component::SafePointer<WriteSnd> safe (this);
    categoryMenu (lcd->getCategory(), *menuLook, [safe] (int n)
    {
        if (safe != nullptr)
            safe->subcategoryChosen (n);
    });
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
    g.fillAll (juce::Colour (0xcc221e1f));
    engine.getFeelAndLook().drawFramedPanel (g, 50, 50, getWidth() - 100, getHeight() - 78);
    engine.getFeelAndLook().drawPanelFrame (g, list->getX(), list->getY(), list->getWidth(), list->getHeight());
    drawPanelLayer (g, lcd->getX(), lcd->getY(), 320, 150, lcd->getWidth(), lcd->getHeight());

    for (auto* b : buttons)
        if (b->isVisible())
            b->drawSelectionOutline (g, 0, 0, 2.0f, 3.0f);

    g.setColour (juce::Colour (EditorColours::textLight));
    g.setFont (getArialFont (15.0f, juce::Font::bold));
    g.drawText (kind == kindMulti ? "WRITE MULTI" : (command == commandLibrary ? "SEND PROGRAM" : "WRITE PROGRAM"),
                list->getX(), 72, listWidth, 20, juce::Justification::centredLeft, false);

    g.setColour (juce::Colour (EditorColours::textDim));
    g.setFont (getArialFont (13.0f, juce::Font::bold));
    g.drawText ("Destination:", list->getX() + 4, list->getY() - 25, 100, 20, juce::Justification::topLeft, true);
}
