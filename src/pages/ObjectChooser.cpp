/*
 * Builds and runs an object chooser page from its family record. The constructor makes the action
 * buttons, number pad, knob, hidden list buttons and a hidden display. The grid and its two
 * visible list buttons wait for createList on the first opening, and the grid is made only for a
 * family with a bank. openFor sets the list's type and channel, lists mode 4, selects the object
 * and shows the page below the mixer's button row. Pad keys, the knob and list buttons drive the
 * list and display directly; the list's words, and OK as a close request, are queued in eventQueue
 * and announced with a change message.
 */
#include "pages/ObjectChooser.h"

#include "model/EditorEvent.h"
#include "pages/ChooserControls.h"
#include "plugin/MidiCntrState.h"
#include "widgets/EditorColours.h"
#include "widgets/FeelAndLook.h"
#include "widgets/MixButt.h"

namespace
{
    // Pad codes come from ChooserControls so the keys built here match its helpers; the event
    // codes are those this chooser watches for or posts.
    enum
    {
        padClear = ChooserControls::padClear,
        padEnter = ChooserControls::padEnter,
        padPrevious = ChooserControls::padPrevious,
        padNext = ChooserControls::padNext,
        listButtonAll = ChooserControls::listAll,
        // A list word with this code refreshes the display.
        eventChosen = 7,
        // Posted on OK, the only word the chooser itself creates.
        eventCloseRequest = 13,
        // Also refreshes the display, like 7.
        eventShown = 14
    };

    // The chooser's geometry, in its own namespace: the sources are compiled in batches.
    namespace ObjectChooserLayout
    {
        constexpr int buttonCornerSize = 20;
        constexpr float buttonFontHeight = 12.0f, padStepFontHeight = 15.0f;
        // Height of every pad key; the pad table gives only x, y and width.
        constexpr int buttonHeight = 34;

        const juce::Rectangle<int> editButtonHome { 36, 44, 60, 20 };
        // Home x of -1000 puts LIBRARY far left of the content's origin, though it is built and
        // listened to.
        const juce::Rectangle<int> libraryButtonHome { -1000, 30, 60, 36 };
        const juce::Rectangle<int> okButtonHome { 820, 518, 60, 20 };
        const juce::Rectangle<int> lowSlotsButtonHome { 426, 28, 54, 34 };
        const juce::Rectangle<int> allButtonHome { 370, 136, 54, 34 };

        // The number pad, right of the list: three columns of digits, "<" and ">" left of it.
        struct PadKeyPlace { const char* label; int id; int x, y, w; float text; };

        // Rows are 36 apart with 34-high keys, and digit columns 46 apart with 44-wide keys,
        // leaving 2-pixel gaps.
        const PadKeyPlace padKeyPlaces[] =
        {
            { "1", 1, 784, 28, 44, buttonFontHeight },   { "2", 2, 830, 28, 44, buttonFontHeight },   { "3", 3, 876, 28, 44, buttonFontHeight },
            { "4", 4, 784, 64, 44, buttonFontHeight },   { "5", 5, 830, 64, 44, buttonFontHeight },   { "6", 6, 876, 64, 44, buttonFontHeight },
            { "7", 7, 784, 100, 44, buttonFontHeight },  { "8", 8, 830, 100, 44, buttonFontHeight },  { "9", 9, 876, 100, 44, buttonFontHeight },
            { "Clear", padClear, 784, 136, 44, buttonFontHeight }, { "0", 0, 830, 136, 44, buttonFontHeight }, { "Enter", padEnter, 876, 136, 44, buttonFontHeight },
            { "<", padPrevious, 654, 136, 40, padStepFontHeight },  { ">", padNext, 714, 136, 40, padStepFontHeight }
        };

        // The display and the layer drawn under it.
        constexpr int displayWidth = 212, displayHeight = 103;
        // Backdrop size; placeAll sets it at the display's top-left.
        constexpr int displayLayerWidth = 320, displayLayerHeight = 84;

        // The list: its columns, its first size, and its place from the content's top left.
        constexpr int listNumberColumn = 50, listNameColumn = 180;
        // The first list size; showAt later limits the height to the content.
        constexpr int listWidth = 274, listHeight = 476;
        // The list's offset from the content's top-left; showAt subtracts the 132 again when
        // fitting its height.
        constexpr int listOffsetX = 30, listOffsetY = 132;

        constexpr int knobOffsetX = 34;

        // Thickness and corner of the outlines drawn under the buttons.
        constexpr float outlineThickness = 2.0f, outlineCornerSize = 3.0f;
    }

    const juce::Colour buttonText { 0xffffffff };
}

//==============================================================================
ObjectChooser::ObjectChooser (MidiCntrState& e, const ObjectChooserFamily& f)
    : PageComponent ({ f.parkingX, -3000 }), engine (e), family (f)
{
    using namespace ObjectChooserLayout;

    setOpaque (true);

    // A family with bankType 0, or a bank the model does not have, leaves store null: then no grid
    // is ever built and showSelectedObject always blanks the display.
    if (family.bankType != 0)
        if (auto* bank = engine.getModel().getBank (family.bankType))
            store = &bank->getStore();

    // EDIT and LIBRARY both carry id 6, and OK carries id 0; clicks are told apart by pointer.
    editButton = ChooserControls::makeKey ("EDIT", 6, buttonFontHeight, editButtonHome);
    libraryButton = ChooserControls::makeKey ("LIBRARY", 6, buttonFontHeight, libraryButtonHome);
    okButton = ChooserControls::makeKey ("OK", 0, buttonFontHeight, okButtonHome);

    // actionButtons holds raw pointers for placing and painting, while the unique_ptrs own the
    // buttons.
    for (auto* b : { editButton.get(), libraryButton.get(), okButton.get() })
    {
        addAndMakeVisible (*b);
        actionButtons.add (b);
        b->addListener (this);
    }

    // Knob and pad exist from construction, so placeAll and the destructor use them without
    // checks.
    buildPad();

    // List buttons that only the hidden list modes would use; none is ever shown.
    auto addHiddenListButton = [this] (const juce::String& label, int id)
    {
        // Hidden buttons still join listButtons and the listener, so clickListButton receives
        // them.
        auto* b = listButtons.add (new StsBut (label, id, 0, false, buttonFontHeight, buttonCornerSize));
        addChildComponent (*b);
        b->addListener (this);
    };

    // the first one is shown once the list exists: the used slots 0 to 4095
    addHiddenListButton ("0-4095", 0);

    // Ids 1-19 here, then 25, 32 and 33: with "0-4095" and "ALL", 24 hidden buttons, or 45 when
    // the family adds ids 100-120.
    for (int id = 1; id <= 19; ++id)
        addHiddenListButton ({}, id);

    for (int id : { 25, 32, 33 })
        addHiddenListButton ({}, id);

    if (family.patternListButtons)
        for (int id = 100; id <= 120; ++id)
            addHiddenListButton ({}, id);

    // Shares listButtonAll with the visible ALL key that buildListControls adds later.
    addHiddenListButton ("ALL", listButtonAll);

    // Hidden until createList resets it and shows it.
    display = std::make_unique<LCD_Comp> (LCD_Comp::smallDisplay, displayWidth, displayHeight);
    addChildComponent (*display);
}

ObjectChooser::~ObjectChooser()
{
    // Drops the raw pointers before the buttons they point to are reset.
    actionButtons.clear();

    // Unregisters from the list and the knob while both still exist.
    if (list != nullptr)
        list->removeChangeListener (this);

    knob->removeChangeListener (this);

    // children go from the last to the first
    list.reset();
    display.reset();
    listButtons.clear();
    padKeys.clear();
    knob.reset();
    okButton.reset();
    libraryButton.reset();
    editButton.reset();
}

void ObjectChooser::buildPad()
{
    using namespace ObjectChooserLayout;

    // The knob's change messages step the list selection in changeListenerCallback.
    knob = std::make_unique<BigKnob>();
    knob->setDefaultBounds();
    addAndMakeVisible (*knob);
    knob->addChangeListener (this);

    for (const auto& k : padKeyPlaces)
    {
        // Indices follow padKeyPlaces: 0-8 are digits 1-9, 9 is Clear, 10 is zero, 11 is Enter, 12
        // is "<" and 13 is ">".
        auto* key = padKeys.add (ChooserControls::makeKey (k.label, k.id, k.text, { k.x, k.y, k.w, buttonHeight }).release());
        addAndMakeVisible (*key);
        key->addListener (this);
    }
}

void ObjectChooser::buildListControls()
{
    using namespace ObjectChooserLayout;

    // One more hidden button, id 25, appended after the constructor's set.
    addChildComponent (listButtons.add (new StsBut ({}, 25, 0, false, buttonFontHeight, buttonCornerSize)));

    // The first list button is the constructor's hidden "0-4095" button; here it becomes the
    // visible low slots button.
    lowSlotsButton = listButtons.getFirst();
    lowSlotsButton->setTextColour (buttonText);
    lowSlotsButton->setHomeRectangle (lowSlotsButtonHome);
    lowSlotsButton->placeButton (lowSlotsButtonHome.getX(), lowSlotsButtonHome.getY(),
                                 lowSlotsButtonHome.getWidth(), lowSlotsButtonHome.getHeight());
    lowSlotsButton->setVisible (true);

    // The visible ALL key, appended last to listButtons.
    allButton = listButtons.add (ChooserControls::makeKey ("ALL", listButtonAll, buttonFontHeight, allButtonHome).release());
    addAndMakeVisible (*allButton);
    allButton->addListener (this);

    // Without a store only the two list buttons are built, and getList stays null.
    if (store != nullptr)
    {
        list = std::make_unique<StsGrid> (store);
        addChildComponent (*list);
        // Only number and name columns; the last two columns get width 0.
        list->setColumnWidths ({ listNumberColumn, listNameColumn, 0, 0 });
        list->setDefaultMetrics();
        list->setDefaultColours();
        list->setBaseBounds (0, 0, listWidth, listHeight);
        list->setVisible (true);
        list->addChangeListener (this);
    }
}

//==============================================================================
void ObjectChooser::createList()
{
    // Copied from the family only here, so getObjectType gives 0 before the first opening.
    objectType = family.objectType;

    // A non-null allButton means buildListControls has run, so the controls are built once however
    // often createList is called.
    if (allButton == nullptr)
        buildListControls();

    // Drops the words the grid queued before this opening.
    if (list != nullptr)
        list->getEventQueue().clearQuick();

    // Number 0, empty texts, at the origin with scale 1; placeAll moves it.
    display->setObjectInfo (0, 0, 0, {}, {}, {}, {});
    display->setPositionAndScale (0, 0, 1.0f);
    display->setVisible (true);
}

void ObjectChooser::openFor (int channel, int objectNumber, juce::Rectangle<int> pageArea)
{
    createList();

    if (list != nullptr)
        list->setTypeAndChannel (store != nullptr ? objectType : 0, channel);

    // Mode 4 with argument 0, the same listing Enter returns to; setBank records it even without a
    // list.
    setBank (4, 0);

    // Passes false where Enter passes true: opening selects quietly, as the class promises.
    if (list != nullptr)
        list->selectById (objectNumber, false);

    // The page code is recorded before showing; restore repeats this.
    engine.enterPage (family.pageCode);
    // Below the button row: an area at y 0 with height 700 becomes y = rowHeight, height 700 -
    // rowHeight.
    showAt (pageArea.getX(), pageArea.getY() + MixButt::rowHeight, pageArea.getWidth(), pageArea.getHeight() - MixButt::rowHeight);
}

void ObjectChooser::setBank (int mode, int argument)
{
    // Recorded even without a list, so getListMode reports the last request.
    listMode = mode;
    listArgument = argument;

    if (list != nullptr)
        list->loadObjectList (mode, argument);
}

//==============================================================================
void ObjectChooser::showAt (int x, int y, int w, int h)
{
    // Content is centred across the width: w 1100 gives x 75, while w 900 gives -25, cut at both
    // sides; its height is min (598, h).
    bringForward();

    // The panel and the list end inside the chooser: at the editor's first size the full
    // 598-pixel panel would be cut off at the bottom.
    content = { (w - contentWidth) / 2, 0, contentWidth, juce::jmin (contentHeight, h) };

    // List height is content height - 132 - 14, clamped to 102..476: a 500-high content gives 354,
    // 598 gives 452, and anything below 248 gives 102.
    if (list != nullptr)
        list->setBaseBounds (0, 0, 274, juce::jlimit (listRowsMinimum, 476, content.getHeight() - 132 - 14));

    // placeAll reads only content, so it can run before setBounds.
    placeAll();

    setBounds (x, y, w, h);
    repaint();
}

void ObjectChooser::placeAll()
{
    using namespace ObjectChooserLayout;

    // Children are placed from the content's top-left; showAt always sets cy to 0.
    const auto cx = content.getX(), cy = content.getY();

    display->placeAt (cx + family.displayX, family.displayY);
    // The backdrop follows the display's new place, and paintChooser draws it there.
    displayLayer = { display->getX(), display->getY(), displayLayerWidth, displayLayerHeight };

    if (list != nullptr)
    {
        list->placeAt (cx + listOffsetX, cy + listOffsetY);
        // The painted frame copies the list's bounds.
        listFrame = list->getBounds();
    }

    knob->placeAt (cx + knobOffsetX, cy);

    // Both buttons are set together in buildListControls, so one check covers both.
    if (lowSlotsButton != nullptr)
    {
        lowSlotsButton->placeAtHome (cx, cy);
        allButton->placeAtHome (cx, cy);
    }

    for (auto* key : padKeys)
        key->placeAtHome (cx, cy);

    for (auto* b : actionButtons)
        b->placeAtHome (cx, cy);
}

void ObjectChooser::hide()
{
    // Moves the page to the parking place given to PageComponent; no page code changes.
    park();
}

void ObjectChooser::restore()
{
    // Reopens in the remembered area and re-enters the page code as openFor does, without
    // relisting or reselecting.
    const auto area = getRememberedBounds();
    engine.enterPage (family.pageCode);
    showAt (area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

//==============================================================================
StsBut* ObjectChooser::findPadKey (int padCode) const noexcept
{
    return ChooserControls::findKey (padKeys, padCode);
}

void ObjectChooser::handlePadKey (int padCode)
{
    switch (padCode)
    {
        case padEnter:
            // Enter relists mode 4 and selects the typed number with notification.
            setBank (4, 0);

            if (list != nullptr)
                list->selectById (display->getNumber(), true);

            break;

        case padClear:
            // Clear drops the typed digits by showing the selection again, or a blank display.
            showSelectedObject();
            break;

        case padPrevious:   stepSelection (-1); break;
        case padNext:       stepSelection (1); break;

        default:
            // Any other code is a digit 0-9, typed into the display.
            ChooserControls::typeDigit (*display, padCode);
            break;
    }
}

void ObjectChooser::stepSelection (int delta)
{
    // Without a list, the knob and the "<" and ">" keys do nothing.
    if (list != nullptr)
        ChooserControls::stepSelection (*list, delta);
}

void ObjectChooser::showSelectedObject()
{
    if (list != nullptr && list->getSelectedRow() >= 0 && store != nullptr)
    {
        const auto id = list->getSelectedId();
        // Shows the number, name and category from the store record, with the other fields zero or
        // empty.
        display->setObjectInfo (id, 0, 0, store->getRecordName (id), store->getCategoryText (id), {}, {});
        return;
    }

    display->setObjectInfo (0, 0, 0, {}, {}, {}, {});
}

//==============================================================================
void ObjectChooser::stsButtonClicked (StsBut* button, int)
{
    // Buttons are told apart by identity: ids repeat between the groups.
    if (ChooserControls::clickListButton (listButtons, selectedListButton, button, listButtonAll,
                                          [this] (int mode, int argument) { setBank (mode, argument); }))
        return;

    // Not a list button: a pad key by membership, then OK by pointer; EDIT and LIBRARY clicks
    // reach no branch.
    if (padKeys.contains (button))
    {
        handlePadKey (button->getId());
        return;
    }

    if (button == okButton.get())
    {
        // OK only queues a close request; the owner closes the chooser when it reads the queue.
        eventQueue.post (EditorEvent::make (eventCloseRequest, 0, 0, 0, 0));
        announce();
    }
}

void ObjectChooser::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (list != nullptr && source == list.get())
    {
        // Only the newly taken words are checked: with 2 words queued and 3 taken, indices 2-4.
        const auto before = eventQueue.size();
        list->takeEvents (eventQueue.getWords());

        // In number mode the typed number stays, and the selection does not overwrite it.
        if (! display->isNumberMode())
            for (int i = before; i < eventQueue.size(); ++i)
                if (EditorEvent::getCode (eventQueue[i]) == eventShown
                     || EditorEvent::getCode (eventQueue[i]) == eventChosen)
                    showSelectedObject();

        // Every list change is announced, even one that added no words.
        announce();
        return;
    }

    // Knob steps move the selection just as the "<" and ">" keys do.
    if (source == knob.get())
        stepSelection (knob->getStep());
}

void ObjectChooser::announce()
{
    sendChangeMessage();
}

//==============================================================================
void ObjectChooser::paint (juce::Graphics& g)
{
    // Nothing is drawn while the chooser is not shown.
    if (! isShown())
        return;

    // Outlines go under every list, action and pad button, hidden ones included.
    juce::Array<StsBut*> shadowed;
    shadowed.addArray (listButtons);
    shadowed.addArray (actionButtons);
    shadowed.addArray (padKeys);

    // A frame is passed only when the list exists, so a bankless chooser gets none.
    paintChooser (g, engine.getFeelAndLook(), content, list != nullptr ? &listFrame : nullptr, displayLayer, shadowed);
}

void ObjectChooser::paintChooser (juce::Graphics& g, FeelAndLook& look, juce::Rectangle<int> content,
                                  const juce::Rectangle<int>* listFrame, juce::Rectangle<int> displayLayer,
                                  const juce::Array<StsBut*>& shadowedButtons)
{
    using namespace ObjectChooserLayout;

    // The panel comes first, then the list frame, the display backdrop and the outlines over it.
    look.drawFramedPanelOn (g, content, juce::Colour (EditorColours::pageBackground));

    if (listFrame != nullptr)
        look.drawPanelFrame (g, listFrame->getX(), listFrame->getY(), listFrame->getWidth(), listFrame->getHeight());

    // displayLayer gives the backdrop's place and size; the 212 x 103 display size is passed along
    // for centring.
    drawPanelLayer (g, displayLayer.getX(), displayLayer.getY(), displayLayer.getWidth(), displayLayer.getHeight(),
                    displayWidth, displayHeight);

    // the buttons' shadows, where the buttons are
    for (auto* b : shadowedButtons)
        b->drawSelectionOutline (g, 0, 0, outlineThickness, outlineCornerSize);
}
