/*
 * Builds and runs the multi chooser page over the engine's setup bank. The constructor makes the
 * pad keys, the bank buttons, WRITE, the display, the zones and the list. It then gives every
 * button a home rectangle, taken from the layout tables by index. Both the constructor and
 * layoutContent put the buttons at those homes. Clicks come back through stsButtonClicked: bank
 * buttons reload the list, pad keys edit the display's number or step the selection, and WRITE
 * posts a store request. Events that the list queues are drained in changeListenerCallback and
 * forwarded to the registered StpSelListeners.
 */
#include "pages/StpSelClass.h"

#include "model/EditorEvent.h"
#include "pages/ChooserControls.h"
#include "plugin/MidiCntrState.h"
#include "widgets/EditorColours.h"
#include "widgets/FeelAndLook.h"

namespace
{
    // The page's geometry, in its own namespace: the sources are compiled in batches.
    namespace StpSelLayout
    {
        // A button's label, its id, its home position and its font height.
        struct Place
        {
            const char* label;
            int id, x, y;
            float fontSize;
        };

        // The pad: three columns of digits, then "-" and "+" left of it.
        const Place setupPadPlaces[] =
        {
            { "1", 1, 779, 17, 12.0f }, { "2", 2, 839, 17, 12.0f }, { "3", 3, 899, 17, 12.0f },
            { "4", 4, 779, 53, 12.0f }, { "5", 5, 839, 53, 12.0f }, { "6", 6, 899, 53, 12.0f },
            { "7", 7, 779, 89, 12.0f }, { "8", 8, 839, 89, 12.0f }, { "9", 9, 899, 89, 12.0f },
            { "Clear", 99, 779, 125, 12.0f }, { "0", 0, 839, 125, 12.0f }, { "Enter", 100, 899, 125, 12.0f },
            { "-", 200, 653, 125, 15.0f }, { "+", 201, 709, 125, 15.0f }
        };

        // The table order ALL, FACTORY, USER is also the index order of bankButtons. Index 0 is
        // therefore ALL (id 200) and index 1 is FACTORY (id 0). selectedBank is an index, not an
        // id.
        const Place setupBankPlaces[] =
        {
            { "ALL", 200, 280, 10, 11.0f }, { "FACTORY", 0, 280, 50, 11.0f }, { "USER", 1, 280, 90, 11.0f }
        };

        constexpr int padKeyWidth = 48, bankButtonWidth = 60, buttonHeight = 34;

        // Above "-" and "+", clear of the display, the pad and the zones.
        const juce::Rectangle<int> writeButtonPlace { 653, 17, 104, 34 };

        // paint's listFrame is taken from the list's bounds after placeAt has put the list here.
        const juce::Rectangle<int> listPlace { 24, 24, 240, 544 };
        const juce::Point<int> displayPlace { 350, 16 };
        // paint also uses this size for the display's panel layer.
        constexpr int displayWidth = 280, displayHeight = 150;

        constexpr int buttonCornerSize = 20;
        constexpr float writeButtonFontHeight = 12.0f;
        constexpr int listNumberColumn = 40, listNameColumn = 160;
        // The text area is narrower than in the other lists: the scroll bar stays inside the list.
        constexpr int listContentWidth = 210;
        constexpr float outlineThickness = 0.0f, outlineCornerSize = 3.0f;
    }
}

StpSelClass::StpSelClass (MidiCntrState& e)
    : PageComponent ({ -3800, -3000 }), engine (e)
{
    using namespace StpSelLayout;

    setOpaque (true);
    // The buttons must exist before the home loops below run. Those loops pair bankButtons and
    // padKeys with the tables by index, which works because build order equals table order.
    buildPad();
    buildListControls();

    zones->placeInChooser();
    zones->setVisible (true);
    zones->showAllRows();

    for (int i = 0; i < bankButtons.size(); ++i)
        bankButtons[i]->setHomeRectangle ({ setupBankPlaces[i].x, setupBankPlaces[i].y, bankButtonWidth, buttonHeight });

    for (int i = 0; i < padKeys.size(); ++i)
        padKeys[i]->setHomeRectangle ({ setupPadPlaces[i].x, setupPadPlaces[i].y, padKeyWidth, buttonHeight });

    writeButton->setHomeRectangle (writeButtonPlace);

    // Every button is placed at its home once here, and showAt repeats this through layoutContent.
    for (auto* b : getButtons())
        b->placeAtHome (0, 0);
}

StpSelClass::~StpSelClass()
{
    // The list stops reporting to this page before the parts are released.
    list->removeChangeListener (this);
    bankButtons.clear();
    padKeys.clear();
    writeButton.reset();
    zones.reset();
    display.reset();
    list.reset();
}

StsBut* StpSelClass::makeButton (const juce::String& label, int id, float fontSize)
{
    using namespace StpSelLayout;

    // Ownership passes to the caller, which keeps the button in an OwnedArray or in writeButton.
    // Every button reports its clicks to this page.
    auto* b = new StsBut (label, id, 0, false, fontSize, buttonCornerSize);
    b->setTextColour (juce::Colours::white);
    b->setLampShown (false);
    addAndMakeVisible (b);
    b->addListener (this);
    return b;
}

void StpSelClass::buildPad()
{
    using namespace StpSelLayout;

    for (auto& p : setupPadPlaces)
        padKeys.add (makeButton (p.label, p.id, p.fontSize));
}

void StpSelClass::buildListControls()
{
    using namespace StpSelLayout;

    for (auto& p : setupBankPlaces)
        bankButtons.add (makeButton (p.label, p.id, p.fontSize));

    writeButton.reset (makeButton ("WRITE", writeButtonId, writeButtonFontHeight));

    display = std::make_unique<LCD_Comp> (LCD_Comp::multiDisplay, displayWidth, displayHeight);
    // The display starts with a zero number and empty texts until showSetupInfo fills it.
    display->setObjectInfo (0, 0, 0, {}, {}, {}, {});
    display->setPositionAndScale (0, 0, 1.0f);
    addAndMakeVisible (*display);

    zones = std::make_unique<ZonesArray> (engine);
    addAndMakeVisible (*zones);

    list = std::make_unique<StsGrid> (&engine.getModel().getSetupBank().getStore());
    list->setColumnWidths ({ listNumberColumn, listNameColumn, 0, 0 });
    list->setDefaultMetrics();
    list->setDefaultColours();
    list->setContentWidth (listContentWidth);
    list->setBaseBounds (0, 0, listPlace.getWidth(), listPlace.getHeight());
    list->addChangeListener (this);
    addAndMakeVisible (*list);
    // Placed at the origin for now; layoutContent later moves it to (24, 24).
    list->setBounds (0, 0, listPlace.getWidth(), listPlace.getHeight());

    // Index 0 lights ALL at the start, which matches the initial listMode of 4.
    bankButtons[selectedBank]->setToggleState (true);
}

//==============================================================================
void StpSelClass::showAt (int x, int y, int w, int h)
{
    // Layout runs first, so showInBounds shows the page already arranged.
    layoutContent();
    showInBounds ({ x, y, w, h });
    repaint();
}

void StpSelClass::layoutContent()
{
    using namespace StpSelLayout;

    display->setPositionAndScale (displayPlace.x, displayPlace.y, 1.0f);
    list->placeAt (listPlace.getX(), listPlace.getY());

    for (auto* b : getButtons())
        b->placeAtHome (0, 0);

    zones->placeInChooser();

    // paint draws the frame and the display layer from these saved copies, so they follow the
    // parts only after a layout.
    listFrame = list->getBounds();
    displayPosition = displayPlace;
}

void StpSelClass::hide()
{
    park();
}

void StpSelClass::restore()
{
    showInBounds (getRememberedBounds());
    engine.enterPage (123);
}

void StpSelClass::addListener (StpSelListener* listener)
{
    // Only adding is locked. A listener added twice is kept once.
    const juce::ScopedLock sl (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void StpSelClass::notifyListeners (juce::int64 word)
{
    // Walks from the last listener to the first and skips null entries.
    for (int i = listeners.size(); --i >= 0;)
        if (auto* l = listeners[i])
            l->stpSelEvent (word);
}

//==============================================================================
void StpSelClass::stsButtonClicked (StsBut* button, int)
{
    // Bank buttons are tried first. When clickListButton takes the click, it loads the list
    // through loadList, which also records the mode and argument.
    if (ChooserControls::clickListButton (bankButtons, selectedBank, button, allButtonId,
                                          [this] (int mode, int argument) { loadList (mode, argument); }))
        return;

    if (padKeys.contains (button))
    {
        handlePadKey (button->getId());
        return;
    }

    if (button == writeButton.get())
    {
        // The value is the model's current multi number, which showSetupInfo sets.
        const auto number = engine.getModel().getCurrentMultiNumber();
        // The word carries gridId in both of its first two fields, then the list's channel.
        notifyListeners (EditorEvent::make (EditorEvent::writeStoreRequest, gridId, gridId, list->getChannel(), number));
    }
}

void StpSelClass::showAllUsed()
{
    // The old lamp is cleared before index 0 (ALL) is lit, so only one bank button stays on.
    bankButtons[selectedBank]->setToggleState (false);
    selectedBank = 0;
    bankButtons[selectedBank]->setToggleState (true);
    loadList (4, 0);
}

void StpSelClass::reloadList()
{
    // Uses the mode and argument last passed to loadList, so a reload keeps the current bank view.
    loadList (listMode, listArgument);
}

void StpSelClass::selectQuietly (int multiNumber)
{
    // The false argument and the drain below keep this selection from reaching the listeners.
    // Everything the list has queued is taken and thrown away, so the next change callback has
    // nothing left to forward.
    list->selectById (multiNumber, false);

    juce::Array<juce::int64> dropped;
    list->takeEvents (dropped);
}

void StpSelClass::loadList (int mode, int argument)
{
    listMode = mode;
    listArgument = argument;
    list->loadObjectList (mode, argument);
}

void StpSelClass::handlePadKey (int id)
{
    switch (id)
    {
        // Enter switches to the all-used list and selects the typed number, or 0 when the display
        // is not in number mode.
        case keyEnter:
            loadList (4, 0);
            list->selectById (display->isNumberMode() ? display->getNumber() : 0, true);
            return;

        case keyClear:
            // Replaces the typed number with the display's current id.
            display->setIdNumber (display->getId());
            return;

        case keyPrevious:
            // An empty list has nothing to choose: no earlier pick is posted again.
            if (list->getIdList().isEmpty())
                return;

            // Steps one row from the current selection and posts itemChosen as if that row had
            // been picked; what happens at either end is up to selectRow.
            list->selectRow (list->getSelectedRow() - 1);
            list->postEvent (EditorEvent::itemChosen);
            return;

        case keyNext:
            if (list->getIdList().isEmpty())
                return;

            list->selectRow (list->getSelectedRow() + 1);
            list->postEvent (EditorEvent::itemChosen);
            return;

        default:
            break;
    }

    // Only the digit ids 0-9 go further.
    if (id < 0 || id > 9)
        return;

    const auto typed = display->isNumberMode() ? display->getNumber() : 0;

    // When no number has been typed, or the number is 0, a digit starts a new number. A 0 is
    // ignored here, so a number never begins with 0.
    if (typed < 1)
    {
        if (id != 0)
            display->setNumber (id);

        return;
    }

    // Digits are appended as text, up to four of them. 12 followed by 7 makes 127. With 1234
    // shown, another digit leaves 1234.
    auto text = juce::String (typed);

    if (text.length() < 4)
        text << id;

    display->setNumber (text.getIntValue());
}

//==============================================================================
void StpSelClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Only the list is listened to.
    if (source != list.get())
        return;

    juce::Array<juce::int64> words;
    // Every word queued since the last callback is taken at once and sent on in queued order.
    list->takeEvents (words);

    for (auto word : words)
        notifyListeners (word);
}

void StpSelClass::showSetupInfo (int multiNumber)
{
    auto& model = engine.getModel();
    // The number is set first; WRITE reads it back from the model later.
    model.setCurrentMultiNumber (multiNumber);

    const auto& store = model.getSetupBank().getStore();
    display->setObjectInfo (multiNumber,
                            store.getHeaderByteA (multiNumber),
                            store.getHeaderByteB (multiNumber),
                            store.getRecordName (multiNumber),
                            store.getCategoryText (multiNumber), {}, {});

    // The zones come from the model's current multi, which is read after its number has been set.
    zones->loadZones (model.getCurrentMulti());
}

//==============================================================================
void StpSelClass::paint (juce::Graphics& g)
{
    using namespace StpSelLayout;

    if (! isShown())
        return;

    g.fillAll (juce::Colour (EditorColours::programPageBackground));
    engine.getFeelAndLook().drawPanelFrame (g, listFrame.getX(), listFrame.getY(), listFrame.getWidth(), listFrame.getHeight());
    drawPanelLayer (g, displayPosition.x, displayPosition.y, displayWidth, displayHeight, displayWidth, displayHeight);

    auto outline = [&g] (StsBut* b)
    {
        // Hidden buttons get no outline.
        if (b->isVisible())
            b->drawSelectionOutline (g, 0, 0, outlineThickness, outlineCornerSize);
    };

    for (auto* b : getButtons())
        outline (b);
}

juce::Array<StsBut*> StpSelClass::getButtons() const
{
    // The order is bank buttons, then pad keys, then WRITE; the constructor, layoutContent and
    // paint all walk the buttons in this order.
    juce::Array<StsBut*> all;
    all.addArray (bankButtons);
    all.addArray (padKeys);
    all.add (writeButton.get());
    return all;
}
