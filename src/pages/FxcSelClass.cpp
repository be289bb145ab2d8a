/*
 * Builds and runs the FX chain chooser. The constructor makes the display, the number pad, the
 * SELECT NONE and CLOSE buttons and the category buttons; createList adds the list on the FX-chain
 * store; showAt lays everything out relative to a centred content rectangle. Clicks arrive in
 * stsButtonClicked, which routes category buttons to setBank, pad keys to handlePadKey and the two
 * action buttons to events. Choices made in the list come back as change messages, and
 * changeListenerCallback hands the list's events to this chooser's queue and announces them to the
 * owner.
 */
#include "pages/FxcSelClass.h"

#include "model/CategoryNames.h"
#include "model/EditorEvent.h"
#include "pages/ChooserControls.h"
#include "pages/ObjectChooser.h"
#include "plugin/MidiCntrState.h"
#include "widgets/FeelAndLook.h"

namespace
{
    enum
    {
        padClear = ChooserControls::padClear,
        padEnter = ChooserControls::padEnter,
        // The pad's "-" shares the value 200 with allChains, and Enter shares 100 with the first
        // category id, so clicks are routed by which array holds the button, never by id alone.
        padDown = ChooserControls::padPrevious,
        padUp = ChooserControls::padNext,
        allChains = ChooserControls::listAll,
        eventChosen = 7,
        eventCloseRequest = 13
    };

    // The chooser's geometry, in its own namespace: the sources are compiled in batches.
    namespace FxcSelLayout
    {
        constexpr float buttonFontHeight = 12.0f, padStepFontHeight = 15.0f;

        // The number pad: three columns of digits, "-" and "+" left of it.
        struct PadKeyPlace { const char* label; int id; int x, y; float text; };

        // Each place is relative to the content's left edge; layoutContent adds that x each time
        // the chooser is shown.
        const PadKeyPlace padKeyPlaces[] =
        {
            { "1", 1, 745, 28, buttonFontHeight },   { "2", 2, 802, 28, buttonFontHeight },   { "3", 3, 859, 28, buttonFontHeight },
            { "4", 4, 745, 64, buttonFontHeight },   { "5", 5, 802, 64, buttonFontHeight },   { "6", 6, 859, 64, buttonFontHeight },
            { "7", 7, 745, 100, buttonFontHeight },  { "8", 8, 802, 100, buttonFontHeight },  { "9", 9, 859, 100, buttonFontHeight },
            { "Clear", padClear, 745, 136, buttonFontHeight }, { "0", 0, 802, 136, buttonFontHeight }, { "Enter", padEnter, 859, 136, buttonFontHeight },
            { "-", padDown, 675, 64, padStepFontHeight },  { "+", padUp, 675, 100, padStepFontHeight }
        };
        constexpr int padKeyWidth = 45, padKeyHeight = 34;

        // "SELECT NONE" below the category rows, where it covers none of them.
        const juce::Rectangle<int> selectNoneButtonHome { 370, 480, 100, 20 };
        const juce::Rectangle<int> closeButtonHome { 790, 500, 60, 20 };

        // The close button's place once shown: from the content's left and the chooser's bottom.
        constexpr int closeButtonX = 930, closeButtonAboveBottom = 70, closeButtonWidth = 60, closeButtonHeight = 36;

        // The category buttons: six to a row under "ALL".
        constexpr int categoriesPerRow = 6;
        constexpr int categoryX = 370, categoryY = 300, categoryPitchX = 84, categoryPitchY = 60;
        constexpr int categoryWidth = 72, categoryHeight = 36;
        const juce::Rectangle<int> allButtonHome { 370, 242, 68, 34 };

        // The display, the list and the layer under the display.
        constexpr int displayWidth = 212, displayHeight = 103;
        constexpr int displayX = 404, displayY = 44;
        constexpr int displayLayerWidth = 280, displayLayerHeight = 150;
        constexpr int listNumberColumn = 50, listNameColumn = 180;
        constexpr int listWidth = 274, listHeight = 510;
        constexpr int listX = 36, listY = 36;
    }

    StsBut* makeButton (const juce::String& label, int id, float textHeight, juce::Rectangle<int> home)
    {
        // Ownership leaves the unique_ptr here and passes to the OwnedArray or unique_ptr that
        // stores the result.
        return ChooserControls::makeKey (label, id, textHeight, home).release();
    }
}

//==============================================================================
FxcSelClass::FxcSelClass (MidiCntrState& e)
    : PageComponent ({ -3200, -3000 }), engine (e)
{
    setOpaque (true);

    display = std::make_unique<LCD_Comp> (LCD_Comp::fxChainDisplay, FxcSelLayout::displayWidth, FxcSelLayout::displayHeight);
    // The display starts empty until showSlotTitle fills it with a chain.
    display->setObjectInfo (0, 0, 0, {}, {}, {}, {});
    display->setPositionAndScale (0, 0, 1.0f);
    addAndMakeVisible (*display);

    buildPad();
    buildActionButtons();
    buildCategoryButtons();
}

FxcSelClass::~FxcSelClass()
{
    // The chooser stops listening to the list before the list is released.
    if (list != nullptr)
        list->removeChangeListener (this);

    list.reset();
    closeButton.reset();
    selectNoneButton.reset();
    categoryButtons.clear();
    padKeys.clear();
    display.reset();
}

void FxcSelClass::buildPad()
{
    using namespace FxcSelLayout;

    for (const auto& k : padKeyPlaces)
    {
        auto* key = padKeys.add (makeButton (k.label, k.id, k.text, { k.x, k.y, padKeyWidth, padKeyHeight }));
        addAndMakeVisible (*key);
        key->addListener (this);
    }
}

void FxcSelClass::buildActionButtons()
{
    using namespace FxcSelLayout;

    selectNoneButton.reset (makeButton ("SELECT NONE", 0, buttonFontHeight, selectNoneButtonHome));
    addAndMakeVisible (*selectNoneButton);
    selectNoneButton->addListener (this);

    closeButton.reset (makeButton ("CLOSE", 0, buttonFontHeight, closeButtonHome));
    addAndMakeVisible (*closeButton);
    closeButton->addListener (this);
}

void FxcSelClass::buildCategoryButtons()
{
    using namespace FxcSelLayout;

    for (int i = 0; i < numCategories; ++i)
    {
        // Ids start at 100, so listOfButton maps a category click to (2, i) and setBank's bank is
        // the button's own index; at six to a row, i = 7 lands at (454, 360).
        auto* b = categoryButtons.add (makeButton (getEffectTypeName (i), 100 + i, buttonFontHeight,
                                                   { categoryX + categoryPitchX * (i % categoriesPerRow),
                                                     categoryY + categoryPitchY * (i / categoriesPerRow),
                                                     categoryWidth, categoryHeight }));
        addAndMakeVisible (*b);

        // "------" names no category: it is shown but does nothing
        if (i > 0)
            b->addListener (this);
    }

    // ALL goes last, at index 18, with the id that listOfButton turns into (4, 0), every used
    // slot.
    auto* all = categoryButtons.add (makeButton ("ALL", allChains, buttonFontHeight, allButtonHome));
    addAndMakeVisible (*all);
    all->addListener (this);
}

//==============================================================================
void FxcSelClass::createList (int kind)
{
    using namespace FxcSelLayout;

    slotKind = kind;

    if (list == nullptr)
    {
        list = std::make_unique<StsGrid> (&engine.getModel().getFxChainBank().getStore());
        list->setColumnWidths ({ listNumberColumn, listNameColumn, 0, 0 });
        list->setDefaultMetrics();
        list->setDefaultColours();
        list->setBaseBounds (0, 0, listWidth, listHeight);
        addAndMakeVisible (*list);
        list->addChangeListener (this);
    }

    // Events queued during an earlier showing are dropped on each call.
    list->getEventQueue().clearQuick();
}

void FxcSelClass::showAt (int newChannel, int kind, int x, int y, int w, int h, int chain)
{
    // A new layout of the slot already shown keeps the list where the user left it.
    const auto opening = ! isShown() || newChannel != channel || kind != slotKind || chain != currentChain;

    // The comparison above reads the previous channel, kind and chain, so the new values are
    // stored only after it.
    channel = newChannel;
    slotKind = kind;
    currentChain = chain;

    // The content is centred across the given width: w = 1200 gives x = (1200 - 1010) / 2 = 95.
    content = { (w - contentWidth) / 2, 0, contentWidth, contentHeight };
    layoutContent();
    // This runs after channel and slotKind are stored, so its match test passes and the display
    // shows the chain.
    showSlotTitle (channel, slotKind, chain);

    // the list opens on the slot's chain, marked
    if (opening && list != nullptr)
        list->showId (chain);

    showInBounds ({ x, y, w, h });
    // This runs after the bounds are set, because the close button's place depends on the
    // chooser's height.
    resized();
    repaint();
}

void FxcSelClass::layoutContent()
{
    using namespace FxcSelLayout;

    const auto x0 = content.getX();

    display->placeAt (x0 + displayX, displayY);
    // The frames are kept for paint, which draws the list and display panels behind them.
    displayFrame = display->getBounds();

    if (list != nullptr)
    {
        list->placeAt (x0 + listX, listY);
        listFrame = list->getBounds();
    }

    for (auto* b : padKeys)
        b->placeAtHome (x0, 0);

    for (auto* b : categoryButtons)
        b->placeAtHome (x0, 0);

    // The close button is left to resized, since its y is measured from the bottom.
    selectNoneButton->placeAtHome (x0, 0);
}

void FxcSelClass::resized()
{
    using namespace FxcSelLayout;

    // For a height of 640, the button sits at y = 570, 930 pixels right of the content's left
    // edge.
    closeButton->placeButton (content.getX() + closeButtonX, getHeight() - closeButtonAboveBottom, closeButtonWidth, closeButtonHeight);
}

void FxcSelClass::hide()
{
    park();
}

juce::String FxcSelClass::makeSlotTitle (int ch, int kind)
{
    const char* slot = kind == 0 ? "Insert" : kind == 3 ? "AUX 1" : kind == 6 ? "AUX 2" : nullptr;

    if (slot == nullptr)
        return {};

    // ch counts from 0 but the title counts from 1: channel 2 with kind 3 gives "Ch. 3   AUX 1".
    return "Ch. " + juce::String (ch + 1) + "   " + slot;
}

void FxcSelClass::showSlotTitle (int ch, int kind, int chain)
{
    // The chain is kept even when the display is not updated, so Clear can show it again later.
    currentChain = chain;

    if (ch != channel || kind != slotKind)
        return;

    auto& store = engine.getModel().getFxChainBank().getStore();
    display->setObjectInfo (chain, store.getHeaderByteA (chain), store.getHeaderByteB (chain),
                            store.getRecordName (chain), store.getCategoryText (chain),
                            makeSlotTitle (ch, kind), {});
}

//==============================================================================
void FxcSelClass::setBank (int mode, int bank)
{
    if (list == nullptr)
        return;

    // For the three FX slot kinds, mode 2 lists the chains whose category matches the clicked
    // button's label; this path leaves listMode and listBank unchanged.
    if ((slotKind == 0 || slotKind == 3 || slotKind == 6) && mode == 2)
    {
        auto* button = categoryButtons[bank];
        auto chains = button != nullptr ? engine.getModel().getFxChainBank().getChainsOfCategory (button->getLabel())
                                        : juce::Array<int>();
        list->setIdList (chains);
        return;
    }

    listMode = mode;
    listBank = bank;
    list->loadObjectList (mode, bank);
}

StsBut* FxcSelClass::findPadKey (int padCode) const noexcept
{
    return ChooserControls::findKey (padKeys, padCode);
}

void FxcSelClass::handlePadKey (int padCode)
{
    switch (padCode)
    {
        case padEnter:
            if (list != nullptr)
            {
                // Enter switches the list to every used slot (mode 4) and then looks up the typed
                // number among them.
                list->loadObjectList (4, 0);
                list->selectById (display->getNumber(), true);
            }

            break;

        case padClear:
            // Clear replaces the typed number with the current chain's details again.
            showSlotTitle (channel, slotKind, currentChain);
            break;

        case padDown:   stepSelection (-1); break;
        case padUp:     stepSelection (1); break;

        // Of the pad's codes, the ones left here are the digits 0-9.
        default:
            ChooserControls::typeDigit (*display, padCode);
            break;
    }
}

void FxcSelClass::stepSelection (int delta)
{
    if (list != nullptr)
        ChooserControls::stepSelection (*list, delta);
}

void FxcSelClass::stsButtonClicked (StsBut* button, int)
{
    // Category buttons are matched first, by pointer; a match lights that button alone and loads
    // its list through setBank.
    if (ChooserControls::clickListButton (categoryButtons, selectedCategory, button, allChains,
                                          [this] (int mode, int bank) { setBank (mode, bank); }))
        return;

    if (padKeys.contains (button))
    {
        handlePadKey (button->getId());
        return;
    }

    if (button == closeButton.get())
    {
        // The chooser does not close itself; it queues the request and announces it.
        eventQueue.post (EditorEvent::make (eventCloseRequest, 0, 0, 0, 0));
        sendChangeMessage();
        return;
    }

    if (button == selectNoneButton.get() && list != nullptr)
    {
        // "no chain" (0) is chosen through the list without touching its own selection
        list->getEventQueue().add (EditorEvent::make (eventChosen, list->getType(), list->getType(), list->getChannel(), 0));
        // The list's change message comes back through changeListenerCallback, which hands this
        // event to the chooser's queue like any other list choice.
        list->sendChangeMessage();
    }
}

void FxcSelClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (list == nullptr || source != list.get())
        return;

    // The events the list queued go into this chooser's queue, and the owner is then told with one
    // change message.
    list->takeEvents (eventQueue.getWords());
    sendChangeMessage();
}

//==============================================================================
void FxcSelClass::paint (juce::Graphics& g)
{
    if (! isShown())
        return;

    // The buttons collected here are passed to paintChooser as the ones to shadow.
    juce::Array<StsBut*> shadowed;
    shadowed.addArray (categoryButtons);
    shadowed.add (selectNoneButton.get(), closeButton.get());
    shadowed.addArray (padKeys);

    // The display's layer is 280 by 150 from the display's top-left, larger than the 212 by 103
    // display; the list panel is passed only once the list exists.
    ObjectChooser::paintChooser (g, engine.getFeelAndLook(), content, list != nullptr ? &listFrame : nullptr,
                                 { displayFrame.getX(), displayFrame.getY(),
                                   FxcSelLayout::displayLayerWidth, FxcSelLayout::displayLayerHeight }, shadowed);
}
