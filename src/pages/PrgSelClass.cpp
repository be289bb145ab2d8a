/*
 * Shows the program of one channel: a display with the program's name and category, the channel's
 * mix and effect controls, and either an organ panel with drawbars and switches or a synthesis
 * panel, with knobs for the channel's controllers. showProgramInfo rebuilds the shown controls as
 * the first numActive entries of the controls array and paints them over a cached background
 * image. Control events go to the plugin, and clicks on effect slots open an FX chain chooser.
 * Presses on the display toggle a program browser, and browser and button events reach the
 * registered listeners as event words.
 */
#include "pages/PrgSelClass.h"
#include "pages/FxcSelClass.h"

#include "model/CategoryNames.h"
#include "model/EditorEvent.h"
#include "plugin/MidiCntrState.h"
#include "plugin/PageCodes.h"
#include "plugin/VendraAudioProcessor.h"
#include "model/EngineParameter.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/PictureMemory.h"

#include <cstring>

namespace
{
    // Both backgrounds start with this fill; findPlainRowsFrom looks for rows of exactly this
    // colour, and paint fills those rows instead of copying them.
    constexpr juce::uint32 pageFill = EditorColours::programPageBackground;
    constexpr juce::uint32 statusColour = 0xffe6c86c;
    constexpr juce::uint32 labelBlue = 0xff2cadd3;

    // The page's geometry, in its own namespace: the sources are compiled in batches.
    namespace PrgSelLayout
    {
        // The organ panel: a 100 px strip of the picture's left edge, then the whole picture, both
        // 12 px down; a wider page repeats a 10 px slice from its right edge.
        constexpr int organPictureWidth = 976;
        constexpr int organPictureHeight = 221;
        constexpr int organPictureTop = 12;
        constexpr int organEdgeWidth = 100;
        constexpr int organFillSourceX = 956, organFillSourceWidth = 10;

        // The synthesis panel: the picture's top 142 rows stretched to 198 over 960 px, a 10 px
        // slice repeated to the right, then a 24 px band stretched from its first 100 px.
        constexpr int synthPanelWidth = 960, synthPanelHeight = 198, synthSourceHeight = 142;
        constexpr int synthFillSourceWidth = 10;
        constexpr int synthBandHeight = 24, synthBandSourceWidth = 100;

        // The drawbars, their footages below them and the organ switches above them.
        constexpr int numDrawbars = 9;
        constexpr int drawbarTop = 212;
        // Drawbar i stands at x = 360 + 66 i, so the ninth (i = 8) is at 888; the switches above
        // use the same 66 px pitch, starting from 350.
        constexpr int drawbarX = 360, drawbarPitch = 66, drawbarWidth = 35, drawbarHeight = 178;
        constexpr int footageOffsetX = -2, footageHeight = 12;
        constexpr float footageFontHeight = 13.0f;
        constexpr int organSwitchX = 350, organSwitchY = 130, organSwitchWidth = 52, organSwitchHeight = 34;

        // The brackets over the chorus/vibrato and percussion switches, up from the drawbars' top.
        constexpr int bracketBarAbove = 16, bracketLabelAbove = 24, bracketLabelHeight = 12;
        // With drawbarTop at 212, the bracket bar lies at y 196 and its label at 188, and the
        // upright strokes start at 182 for chorus and 186 for percussion.
        constexpr int chorusBracketAbove = 30, chorusBracketStub = 16;
        constexpr int percussionBracketAbove = 26, percussionBracketStub = 54;

        // Controller knobs: on the organ panel six in a row at the top, the rest in rows below;
        // on the synthesis panel in rows under the panel picture.
        constexpr int controllerWidth = 74, controllerHeight = 80, toggleControllerHeight = 50;
        constexpr int organTopRowCount = 6, organTopRowX = 372, organTopRowY = 36;
        // After the six top knobs, the organ rows start at 312 and step 92 px. A knob is placed
        // only while x is at most 924, so each row holds seven knobs (312 to 864) and the next row
        // starts 86 px lower.
        constexpr int organRowsX = 312, organRowsY = 416, organRowsLastX = 924;
        constexpr int organControllerPitchX = 92, organControllerPitchY = 86;
        // Synthesis rows step 88 px from 20 and wrap once x passes 900, so each row holds eleven
        // knobs (20 to 900), set 90 px apart.
        constexpr int synthRowsX = 20, synthRowsY = 230, synthRowsLastX = 900;
        constexpr int synthControllerPitchX = 88, synthControllerPitchY = 90;

        // The program display, the status line and the two action buttons.
        constexpr int displayWidth = 280, displayHeight = 150;
        const juce::Point<int> displayFirstPosition { 50, 34 }, displayInfoPosition { 10, 10 },
                               displayBrowserPosition { 360, 22 };
        constexpr float statusFontHeight = 12.0f;
        const juce::Rectangle<int> statusBounds { 50, 176, 200, 14 };
        constexpr float actionButtonFontHeight = 11.0f;
        constexpr int actionButtonCornerSize = 20;
        const juce::Rectangle<int> organParametersButton { 10, 500, 104, 30 }, organWriteButton { 124, 500, 104, 30 };
        const juce::Rectangle<int> synthParametersButton { 826, 36, 124, 30 }, synthWriteButton { 826, 80, 124, 30 };
        constexpr juce::uint32 actionButtonTextColour = 0xffffffff;

        // The FX chain chooser leaves this much of the page below it.
        constexpr int fxcBottomGap = 20;
    }

    // Record bytes of a program that the page reads.
    constexpr int categoryByte = 30, subcategoryByte = 31, engineFlagByte = 157;
    constexpr int minimumHeaderLength = 50;

    // One entry of a channel-control table: its label, its entry among the channel's parameters,
    // the control type and its bounds on the page.
    struct ChannelControl
    {
        const char* label;
        int entry, type, x, y, w, h;
    };

    // Organ layout is a column down the left side; the three effect slots sit at indices 2, 3 and
    // 4, which buildChannelControls records in fxControlIndex.
    const ChannelControl organChannelControls[PrgSelClass::numChannelControls] =
    {
        { "Level",      EngineParameter::levelSlot,     StsCont::typeSlider,   10, 200, 50, 180 },
        { "Pan",        EngineParameter::panSlot,       StsCont::typeKnob,      5, 400, 60, 80 },
        { "Insert",     EngineParameter::insertChainSlot, StsCont::typeValueBox, 90, 200, 140, 36 },
        { "Aux 1 FX",   EngineParameter::aux1ChainSlot, StsCont::typeValueBox, 90, 260, 140, 36 },
        { "Aux 2 FX",   EngineParameter::aux2ChainSlot, StsCont::typeValueBox, 90, 320, 140, 36 },
        { "Aux 1 Send", EngineParameter::aux1LevelSlot, StsCont::typeKnob,     90, 400, 60, 80 },
        { "Aux 2 Send", EngineParameter::aux2LevelSlot, StsCont::typeKnob,    170, 400, 60, 80 }
    };

    // Synthesis layout runs across the top; Aux 1 Send comes between the two aux slots, so the
    // slots sit at 2, 3 and 5.
    const ChannelControl synthChannelControls[PrgSelClass::numChannelControls] =
    {
        { "Level",      EngineParameter::levelSlot,     StsCont::typeSlider,   320, 10, 50, 180 },
        { "Pan",        EngineParameter::panSlot,       StsCont::typeKnob,     390, 115, 60, 80 },
        { "Insert",     EngineParameter::insertChainSlot, StsCont::typeValueBox, 480, 10, 140, 36 },
        { "Aux 1 FX",   EngineParameter::aux1ChainSlot, StsCont::typeValueBox, 480, 65, 140, 36 },
        { "Aux 1 Send", EngineParameter::aux1LevelSlot, StsCont::typeKnob,     520, 115, 60, 80 },
        { "Aux 2 FX",   EngineParameter::aux2ChainSlot, StsCont::typeValueBox, 650, 65, 140, 36 },
        { "Aux 2 Send", EngineParameter::aux2LevelSlot, StsCont::typeKnob,     690, 115, 60, 80 }
    };

    // Paired by index with drawbarPictures and footages, so drawbar i sends controller
    // drawbarControllers[i].
    const int drawbarControllers[PrgSelLayout::numDrawbars] = { 12, 13, 22, 23, 24, 25, 26, 27, 28 };
    const char* const drawbarPictures[PrgSelLayout::numDrawbars] = { PictureNames::drawbarBrown, PictureNames::drawbarBrown,
                                             PictureNames::drawbarWhite, PictureNames::drawbarWhite,
                                             PictureNames::drawbarBlack, PictureNames::drawbarWhite,
                                             PictureNames::drawbarBlack, PictureNames::drawbarBlack,
                                             PictureNames::drawbarWhite };
    const char* const footages[PrgSelLayout::numDrawbars] = { "16'", "5 1/3'", "8'", "4'", "2 2/3'", "2'", "1 3/5'", "1 1/3'", "1'" };

    struct OrganSwitch
    {
        const char* label;
        int controller;
    };

    // Paired by index with the switch positions; switches 1 to 3 fall under the chorus/vibrato
    // bracket and 4 to 7 under the percussion bracket drawn in drawOrganBackground.
    const OrganSwitch organSwitches[PrgSelLayout::numDrawbars] =
    {
        { "Brake", 80 }, { "On/Off", 81 }, { "Chor/Vib", 82 }, { "Depth", 83 }, { "On/Off", 85 },
        { "Loud/Soft", 86 }, { "Decay F/S", 87 }, { "Pitch H/L", 89 }, { "Key Click", 90 }
    };

    // Control indices run as follows: the channel controls first, then the nine drawbars, then the
    // nine organ switches, and the controller knobs after them.
    constexpr int firstDrawbar = PrgSelClass::numChannelControls;
    constexpr int firstOrganSwitch = firstDrawbar + PrgSelLayout::numDrawbars;

    // Matches exactly the nine drawbar and nine switch controllers above, so on the organ panel
    // buildControllerControls skips them instead of adding a second knob for each.
    bool isOrganController (int cc) noexcept
    {
        return cc == 12 || cc == 13 || (cc >= 22 && cc <= 28) || (cc >= 80 && cc <= 83)
            || (cc >= 85 && cc <= 87) || cc == 89 || cc == 90;
    }

    void placeButton (StsBut& button, juce::Rectangle<int> r)
    {
        button.placeButton (r.getX(), r.getY(), r.getWidth(), r.getHeight());
    }

    // The entries of the three effect-chain slots among a channel's parameters; only these open
    // the FX chain chooser or take its choices.
    bool isFxSlotEntry (int entry) noexcept
    {
        return entry == EngineParameter::insertChainSlot || entry == EngineParameter::aux1ChainSlot
            || entry == EngineParameter::aux2ChainSlot;
    }
}

//==============================================================================
PrgSelClass::PrgSelClass (VendraAudioProcessor& p)
    : PageComponent ({ -3600, -3000 }), plugin (p)
{
    using namespace PrgSelLayout;

    setOpaque (true);

    auto& engine = getEngine();

    // The browser exists from the start but stays hidden and off the page, at the same bounds
    // closeBrowser parks it at, until the display is pressed.
    browser = std::make_unique<ProgPanel> (engine);
    addChildComponent (*browser);
    browser->setVisible (false);
    browser->setBounds (-2000, -100, 50, 50);

    // Every browser button and the list report to this page; stsButtonClicked tells the buttons
    // apart by the group each belongs to.
    for (auto* b : browser->getCategoryButtons())   b->addListener (this);
    for (auto* b : browser->getBankButtons())       b->addListener (this);
    for (auto* b : browser->getPadKeys())           b->addListener (this);
    browser->getCloseButton().addListener (this);
    browser->getList().addChangeListener (this);

    display = std::make_unique<LCD_Comp> (LCD_Comp::programDisplay, displayWidth, displayHeight);
    addAndMakeVisible (*display);
    display->setPositionAndScale (displayFirstPosition.x, displayFirstPosition.y, 1.0f);
    // Each press on the display arrives as a change message, and changeListenerCallback counts the
    // presses through getPressCount.
    display->addChangeListener (this);

    // All controls are made up front and hidden; showProgramInfo shows as many of them as the
    // program needs.
    for (int i = 0; i < numControls; ++i)
    {
        auto* control = controls.add (new StsCont (&engine.getPictures()));
        addChildComponent (control);
        control->addListener (this);
        // Only the controls past the channel controls report hovering, which is what feeds
        // parameter names to the status line.
        control->setHoverReporting (i >= numChannelControls);
    }

    statusLabel = std::make_unique<StsLabel>();
    addAndMakeVisible (*statusLabel);
    statusLabel->setStyledText ("", "Arial", statusFontHeight, juce::Colour (statusColour));
    statusLabel->setBounds (statusBounds);

    // The channel program's parameter table and its write dialog are opened from here.
    parametersButton = std::make_unique<StsBut> ("PARAMETERS", codeOpenParameterTable, 0, false,
                                                 actionButtonFontHeight, actionButtonCornerSize);
    writeButton = std::make_unique<StsBut> ("WRITE", codeWriteProgram, 0, false, actionButtonFontHeight, actionButtonCornerSize);

    // Both buttons start hidden; showProgramInfo shows them once a program is known.
    for (auto* b : { parametersButton.get(), writeButton.get() })
    {
        b->setTextColour (juce::Colour (actionButtonTextColour));
        b->addListener (this);
        addChildComponent (b);
    }
}

PrgSelClass::~PrgSelClass()
{
    // The timer stops first so that a scheduled refresh can't run while the page is torn down.
    stopTimer();

    for (auto* c : controls)
        c->removeListener (this);

    display->removeChangeListener (this);
    browser->getList().removeChangeListener (this);
    fxcSelector.reset();
}

MidiCntrState& PrgSelClass::getEngine() const noexcept
{
    return plugin.getEngine();
}

// Parameters missing from the map read as 0.
int PrgSelClass::readValue (int index) const noexcept
{
    const auto& map = getEngine().getParameterMap();
    return map.contains (index) ? map.getValue (index) : 0;
}

juce::String PrgSelClass::valueText (int index, int value) const
{
    const auto& engine = getEngine();
    return engine.getModel().getValueText (engine.getParameterMap().getFormatId (index), value);
}

// The listed controllers, including all nine organ-switch controllers, become toggle buttons;
// every other controller becomes a knob.
int PrgSelClass::getControllerLook (int controller) noexcept
{
    switch (controller)
    {
        case 29: case 64: case 66: case 80: case 81: case 82: case 83:
        case 85: case 86: case 87: case 89: case 90:
            return StsCont::typeToggleButton;

        default:
            return StsCont::typeKnob;
    }
}

//==============================================================================
void PrgSelClass::addPrgSelListener (PrgSelListener* listener)
{
    // A null listener is ignored, and a listener already registered isn't added twice.
    const juce::ScopedLock sl (listenerLock);

    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void PrgSelClass::removePrgSelListener (PrgSelListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.removeFirstMatchingValue (listener);
}

void PrgSelClass::showAt (int newChannel, int x, int y, int width, int height)
{
    channel = newChannel;
    // The page size is stored because the background, the browser and the chooser all lay
    // themselves out over it rather than over the component's bounds.
    pageWidth = width;
    pageHeight = height;

    // In front of the other pages, but not kept there: the keyboard strip and the dialogs that
    // the main component raises later stay above it.
    showInBounds ({ x, y, width, height });

    // An open browser is laid out again over the new page size. The display's always-on-top flag
    // is switched off and on again so the display is raised above the browser even if the flag was
    // already set.
    if (browserOpen)
    {
        browser->showAt (channel, 0, 0, pageWidth, pageHeight);
        display->setAlwaysOnTop (false);
        display->setAlwaysOnTop (true);
    }
}

void PrgSelClass::hide()
{
    park();
}

// Calls within refreshDelayMs of each other restart the timer, so a burst of program changes shows
// only the last channel and program.
void PrgSelClass::scheduleProgramInfo (int newChannel, int newProgram)
{
    timerChannel = newChannel;
    timerProgram = newProgram;

    if (timerArmed)
        stopTimer();

    timerArmed = true;
    startTimer (refreshDelayMs);
}

void PrgSelClass::timerCallback()
{
    // Stopped at once so that each schedule shows its program a single time.
    stopTimer();
    timerArmed = false;
    showProgramInfo (timerChannel, timerProgram);
}

//==============================================================================
void PrgSelClass::showProgramInfo (int forChannel, int newProgram)
{
    // Refreshes for a channel other than the page's are dropped, including a refresh scheduled
    // before the page changed channel.
    if (forChannel != channel)
        return;

    // An open FX chain chooser is closed, since the controls it works on are about to be rebuilt.
    if (fxcShown)
        openFxcSelector (false, 0, 0, 0);

    auto& bank = getEngine().getModel().getProgramBank();
    const auto& store = bank.getStore();

    // A record too short to hold the header reads as category 0 without the organ flag (the
    // store would answer bytes of the markers after it).
    const auto readable = store.getRecordLength (newProgram) >= minimumHeaderLength;
    auto header = [&] (int position) { return readable ? store.getRecordByte (newProgram, position) : 0; };

    // Worked: a record of 40 bytes gives category 0 and subcategory 0, and shows a synthesis
    // panel.
    const auto category = header (categoryByte);
    const auto subcategory = header (subcategoryByte);
    const auto organ = header (engineFlagByte) == 'x';

    // The channel is shown counting from 1, so channel 0 reads Ch. 1.
    display->setObjectInfo (newProgram, category, subcategory, bank.getProgramName (newProgram),
                            getCategoryName (category), "Ch. " + juce::String (forChannel + 1),
                            organ ? "OG5" : "ZYLT");

    channel = forChannel;
    program = newProgram;

    // The organ panel goes by the engine flag alone: a category byte of 99 stays a synthesis panel.
    organPanel = organ;

    if (organ)
    {
        panelMode = organPanelMode;
        buildOrganPanel();
    }
    else
    {
        panelMode = category;
        buildSynthPanel();
    }

    // A value outside the control's range (a controller the program leaves unset reads -1) is
    // shown as the value the control can take, with that value's text.
    for (int i = 0; i < numActive; ++i)
    {
        auto& control = getControl (i);
        const auto v = juce::jlimit (control.getMinimum(), control.getMaximum(), readValue (control.getId()));
        control.setValueAndText (v, valueText (control.getId(), v));
    }

    // Only the parameters button depends on the record, needing more than 20 bytes;
    // placeActionButtons then puts both buttons where the current panel keeps them.
    parametersButton->setVisible (store.getRecordLength (newProgram) > 20);
    writeButton->setVisible (true);
    placeActionButtons();

    // With the browser open, the display stays at its browser position; closeBrowser moves it back
    // later.
    if (! browserOpen)
        placeInfoDisplay();

    repaint();
}

void PrgSelClass::placeActionButtons()
{
    using namespace PrgSelLayout;

    // Organ: under the channel column; synthesis: at the right of the channel controls.
    if (organPanel)
    {
        placeButton (*parametersButton, organParametersButton);
        placeButton (*writeButton, organWriteButton);
    }
    else
    {
        placeButton (*parametersButton, synthParametersButton);
        placeButton (*writeButton, synthWriteButton);
    }
}

void PrgSelClass::placeInfoDisplay()
{
    using namespace PrgSelLayout;

    display->setPosition (displayInfoPosition.x, displayInfoPosition.y);
}

void PrgSelClass::updateControlFromParameter (int index, int value)
{
    const auto& map = getEngine().getParameterMap();

    // Parameters of other channels are ignored. A change of the channel's program schedules a
    // refresh rather than rebuilding now, and every active control bound to the parameter gets the
    // value clamped to its range.
    if (map.getChannel (index) != channel)
        return;

    if (map.getKind (index) == EngineParameter::kindChannelProgram)
        scheduleProgramInfo (channel, value);

    for (int i = 0; i < numActive; ++i)
    {
        auto& control = getControl (i);

        if (control.getId() == index)
        {
            const auto inRange = juce::jlimit (control.getMinimum(), control.getMaximum(), value);
            control.setValueAndText (inRange, valueText (index, inRange));
        }
    }
}

//==============================================================================
void PrgSelClass::stsContChanged (StsCont*, juce::int64 word)
{
    handleControlEvent (word);
}

void PrgSelClass::handleControlEvent (juce::int64 word)
{
    // The event word packs the code, the parameter id, the channel and the value, and EditorEvent
    // unpacks them.
    const auto code = EditorEvent::getCode (word);
    const auto index = EditorEvent::getId (word);
    const auto wordChannel = EditorEvent::getChannel (word);
    const auto value = EditorEvent::getValue (word);
    const auto& map = getEngine().getParameterMap();

    if (! map.contains (index) || code < EditorEvent::valueDragged || code > EditorEvent::valueStepped)
        return;

    // Effect slots are recognised by their entry within the channel group, for any channel; a
    // click then opens the chooser only for the page's own channel.
    const auto fxSlot = map.getGroup (index) == EngineParameter::channelGroup
                         && isFxSlotEntry (map.getIndexInGroup (index));

    switch (code)
    {
        case EditorEvent::mouseEntered:
            statusLabel->setText (getEngine().getParameterName (index));
            break;

        case EditorEvent::mouseExited:
            statusLabel->setText ("");
            break;

        case EditorEvent::valueClicked:
            // A click on an effect slot opens the chain chooser for that slot.
            if (fxSlot && wordChannel == channel)
                openFxcSelector (true, map.getIndexInGroup (index), channel, readValue (index));

            break;

        case EditorEvent::valueDragged:
        case EditorEvent::switchToggled:
        case EditorEvent::valueStepped:
            // The page's own control follows the new value at once, and the plugin gets the value
            // even when the word names another channel.
            if (wordChannel == channel)
                updateControlFromParameter (index, value);

            plugin.setParameterFromEditor (index, value);
            break;

        default:
            break;
    }
}

//==============================================================================
void PrgSelClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Browser list events are passed on to every listener, walking the listeners from the last
    // one.
    if (source == &browser->getList())
    {
        // The list's events are taken as one batch, so change messages merged into one still
        // deliver every event.
        juce::Array<juce::int64> words;
        browser->getList().takeEvents (words);

        for (auto word : words)
            for (int i = listeners.size(); --i >= 0;)
                if (auto* l = listeners[i])
                    l->prgSelEvent (word);

        return;
    }

    if (source == display.get())
    {
        // Each press toggles the browser, also when its release came before this message.
        const auto presses = display->getPressCount();

        // Worked: if displayPresses is 3 and the display reports 5, the browser toggles twice and
        // ends as it was.
        while (displayPresses != presses)
        {
            ++displayPresses;
            toggleBrowser();
        }

        return;
    }

    if (fxcShown && fxcSelector != nullptr && source == fxcSelector.get())
        handFxcEvents();
}

void PrgSelClass::toggleBrowser()
{
    if (browserOpen)
        closeBrowser();
    else
        openBrowser();
}

void PrgSelClass::openBrowser()
{
    using namespace PrgSelLayout;

    browserOpen = true;
    display->setPosition (displayBrowserPosition.x, displayBrowserPosition.y);
    browser->showAt (channel, 0, 0, pageWidth, pageHeight);
    getEngine().enterPage (PageCode::programPage);
    display->setAlwaysOnTop (false);
    display->setAlwaysOnTop (true);
}

void PrgSelClass::closeBrowser()
{
    browserOpen = false;
    // Closing parks the browser at the bounds the constructor gave it and drops the display's
    // always-on-top flag.
    browser->setShown (false);
    placeInfoDisplay();
    display->setAlwaysOnTop (false);
    browser->setVisible (false);
    browser->setBounds (-2000, -100, 50, 50);
    repaint();
}

//==============================================================================
void PrgSelClass::stsButtonClicked (StsBut* button, int)
{
    // Bank buttons pick a bank list, with the all button picking the list of all programs.
    // Category buttons are numbered from firstCategoryButton, so id firstCategoryButton + 3 lists
    // category 3.
    if (browser->getBankButtons().contains (button))
    {
        if (button->getId() == ProgPanel::allButton)
            browser->setBank (ProgPanel::listOfAll, 0);
        else
            browser->setBank (ProgPanel::listOfBank, button->getId());

        return;
    }

    if (browser->getCategoryButtons().contains (button))
    {
        browser->setBank (ProgPanel::listOfCategory, button->getId() - ProgPanel::firstCategoryButton);
        return;
    }

    if (button == &browser->getCloseButton())
    {
        closeBrowser();
        return;
    }

    if (browser->getPadKeys().contains (button))
    {
        handlePadKey (button->getId());
        return;
    }

    // The action buttons carry no data of their own; postPageEvent builds the word from the page's
    // channel and program.
    if (button == parametersButton.get())
        postPageEvent (codeOpenParameterTable);
    else if (button == writeButton.get())
        postPageEvent (codeWriteProgram);
}

void PrgSelClass::postPageEvent (int code)
{
    const auto word = EditorEvent::make (code, 0, ProgPanel::objectType, channel, program);

    for (int i = listeners.size(); --i >= 0;)
        if (auto* l = listeners[i])
            l->prgSelEvent (word);
}

void PrgSelClass::handlePadKey (int keyId)
{
    auto& list = browser->getList();
    // The typed number counts only in number mode. Otherwise it reads 0, so Enter selects by id 0
    // and the next digit starts a new number.
    const auto typed = display->isNumberMode() ? display->getNumber() : 0;

    switch (keyId)
    {
        case ProgPanel::padEnter:
            // Enter switches to the list of all programs before selecting, so the typed id is
            // found whichever bank was listed.
            browser->setBank (ProgPanel::listOfAll, 0);
            list.selectById (typed, true);
            return;

        case ProgPanel::padClear:
            // Clear sets the display's number back to the display's current id.
            display->setIdNumber (display->getId());
            display->repaint();
            return;

        case ProgPanel::padPrevious:    stepBrowserList (-1); return;
        case ProgPanel::padNext:        stepBrowserList (1); return;
        default:    break;
    }

    // Only keys 0 to 9 go on as digits; any other key id left over from the switch is ignored.
    if (! juce::isPositiveAndBelow (keyId, 10))
        return;

    // With nothing typed, a leading 0 is ignored and any other digit starts the number.
    if (typed < 1)
    {
        if (keyId != 0)
            display->setNumber (keyId);

        return;
    }

    auto text = juce::String (typed);

    // Digits are appended up to four: 12 then 5 gives 125, while 1234 stays 1234 whatever is
    // pressed.
    if (text.length() < 4)
        text << keyId;

    display->setNumber (text.getIntValue());
}

void PrgSelClass::stepBrowserList (int delta)
{
    // Past either end of the list, or in an empty list, nothing is chosen.
    auto& list = browser->getList();
    // Worked: with row 4 selected in a list of 5 rows, delta +1 gives 5, which isn't below 5, so
    // nothing changes.
    const auto row = list.getSelectedRow() + delta;

    if (! juce::isPositiveAndBelow (row, list.getRows()))
        return;

    list.selectRow (row);
    // The stepped row is not only selected but also posted as itemChosen.
    list.postEvent (EditorEvent::itemChosen);
}

//==============================================================================
void PrgSelClass::openFxcSelector (bool show, int slotKind, int forChannel, int chain)
{
    // The chooser is made on its first show only; closing when none exists just clears fxcShown.
    if (fxcSelector == nullptr)
    {
        if (! show)
        {
            fxcShown = false;
            return;
        }

        // Added as a hidden child and listened to, so its events arrive through
        // changeListenerCallback at handFxcEvents.
        fxcSelector = std::make_unique<FxcSelClass> (getEngine());
        addChildComponent (*fxcSelector);
        fxcSelector->addChangeListener (this);
    }

    fxcShown = show;

    if (show)
    {
        fxcSlotKind = slotKind;
        // The list is rebuilt for the slot kind and set to show every chain. It is then laid over
        // the page down to fxcHeight, with the slot's current chain.
        fxcSelector->createList (slotKind);

        if (auto* list = fxcSelector->getList())
            list->setTypeAndChannel (slotKind, forChannel);

        fxcSelector->setBank (ProgPanel::listOfAll, 0);
        fxcSelector->showAt (forChannel, slotKind, 0, 0, pageWidth, fxcHeight(), chain);
        fxcSelector->setVisible (true);
        fxcSelector->toFront (false);
        getEngine().enterPage (PageCode::fxChains);
        return;
    }

    // Closed from the chooser's own change callback too: it goes away after that has returned.
    fxcSelector->removeChangeListener (this);
    deferredDeletion.deleteLater (std::move (fxcSelector));
}

int PrgSelClass::fxcHeight() const noexcept
{
    using namespace PrgSelLayout;

    // Worked: a page 540 tall gives a chooser 520 tall, and a page shorter than 20 gives 0.
    return juce::jmax (0, pageHeight - fxcBottomGap);
}

bool PrgSelClass::handleFxcEvent (juce::int64 word)
{
    const auto code = EditorEvent::getCode (word);

    // A close request closes the chooser and rebuilds the page; returning true stops handFxcEvents
    // from handling the rest of the batch.
    if (code == EditorEvent::closeRequest)
    {
        openFxcSelector (false, 0, 0, 0);
        showProgramInfo (channel, program);
        return true;
    }

    if (code != EditorEvent::itemChosen && code != EditorEvent::itemSelected)
        return false;

    // A chosen or selected chain carries the slot kind in the id, the channel and the chain
    // number; the chooser's title shows the choice either way.
    const auto slotKind = EditorEvent::getId (word);
    const auto c = EditorEvent::getChannel (word);
    const auto chain = EditorEvent::getValue (word);

    if (isFxSlotEntry (slotKind))
    {
        // The parameter is that slot on channel c, so a choice for another channel still reaches
        // the plugin while the page's controls stay as they are.
        const auto index = EngineParameter::channelParameter (c, slotKind);

        if (c == channel)
            updateControlFromParameter (index, chain);

        plugin.setParameterFromEditor (index, chain);
    }

    if (fxcShown && fxcSelector != nullptr)
        fxcSelector->showSlotTitle (c, slotKind, chain);

    return false;
}

void PrgSelClass::handFxcEvents()
{
    juce::Array<juce::int64> words;
    fxcSelector->takeEvents (words);

    for (auto word : words)
        if (handleFxcEvent (word))
            return;
}

//==============================================================================
void PrgSelClass::setUpControl (int index, int parameter, const juce::String& label, int type,
                                int minimum, int maximum)
{
    // Bounds come from posX, posY, posW and posH at the same index, so callers fill those arrays
    // first. Callers pass index equal to numActive (firstDrawbar equals it right after the channel
    // controls), because the loops over shown controls run from 0 to numActive.
    auto& control = getControl (index);
    control.setup (parameter, label, posX[(size_t) index], posY[(size_t) index],
                   posW[(size_t) index], posH[(size_t) index], minimum, maximum, type);
    control.setEventAddress (parameter, getEngine().getParameterMap().getGroup (parameter), channel);

    if (type == StsCont::typeToggleButton)
        control.setCaption ("ON");

    control.setVisible (true);
    ++numActive;
}

void PrgSelClass::buildChannelControls (bool organ)
{
    // Every control is hidden and the count reset, so controls left from the previous program
    // don't stay on the page.
    for (auto* c : controls)
        c->setVisible (false);

    numActive = 0;

    const auto& map = getEngine().getParameterMap();
    const auto* table = organ ? organChannelControls : synthChannelControls;

    for (int i = 0; i < numChannelControls; ++i)
    {
        const auto& c = table[i];
        // Each entry becomes that entry's parameter on the page's channel, with the range the map
        // gives it.
        const auto parameter = EngineParameter::channelParameter (channel, c.entry);
        posX[(size_t) i] = c.x;
        posY[(size_t) i] = c.y;
        posW[(size_t) i] = c.w;
        posH[(size_t) i] = c.h;
        setUpControl (i, parameter, c.label, c.type, map.getMinimum (parameter), map.getMaximum (parameter));

        // On the organ panel the controls render their background later, in buildOrganPanel, once
        // the background has been drawn with the drawbar labels and brackets.
        if (! organ)
            getControl (i).renderBackground (background);
    }

    // Records where the three effect-slot controls sit in the table just used.
    fxControlIndex = organ ? std::array<int, 3> { { 2, 3, 4 } } : std::array<int, 3> { { 2, 3, 5 } };
}

void PrgSelClass::buildOrganControls()
{
    using namespace PrgSelLayout;

    // Worked: drawbar 2 gets index firstDrawbar + 2 and x = 360 + 132 = 492.
    for (int i = 0; i < numDrawbars; ++i)
    {
        const auto index = firstDrawbar + i;
        posX[(size_t) index] = drawbarX + drawbarPitch * i;
        posY[(size_t) index] = drawbarTop;
        posW[(size_t) index] = drawbarWidth;
        posH[(size_t) index] = drawbarHeight;
        setUpControl (index, EngineParameter::controllerParameter (channel, drawbarControllers[i]), "",
                      StsCont::typeDrawbar, 0, 127);
        getControl (index).setPicture (0, EmbeddedPictures::load (drawbarPictures[i]));
    }

    for (int i = 0; i < numDrawbars; ++i)
    {
        const auto index = firstOrganSwitch + i;
        // Switch i reaches 10 px left and 7 px right of drawbar i below it.
        posX[(size_t) index] = organSwitchX + drawbarPitch * i;
        posY[(size_t) index] = organSwitchY;
        posW[(size_t) index] = organSwitchWidth;
        posH[(size_t) index] = organSwitchHeight;
        setUpControl (index, EngineParameter::controllerParameter (channel, organSwitches[i].controller),
                      organSwitches[i].label, StsCont::typeToggleButton, 0, 127);
    }
}

void PrgSelClass::placeOrganControllerControls()
{
    using namespace PrgSelLayout;

    int x = organRowsX, y = organRowsY;

    // Positions are laid out for every remaining control before the controllers are known, and
    // buildControllerControls fills them in order from numActive. The first six knobs land in the
    // top row at 372, 464 and so on up to 832.
    for (int index = numActive, j = 0; index < numControls; ++index, ++j)
    {
        if (j < organTopRowCount)
        {
            posX[(size_t) index] = organTopRowX + organControllerPitchX * j;
            posY[(size_t) index] = organTopRowY;
        }
        else
        {
            posX[(size_t) index] = x;
            posY[(size_t) index] = y;
            x += organControllerPitchX;

            if (x > organRowsLastX)
            {
                x = organRowsX;
                y += organControllerPitchY;
            }
        }

        posW[(size_t) index] = controllerWidth;
        posH[(size_t) index] = controllerHeight;
    }
}

void PrgSelClass::placeSynthControllerControls()
{
    using namespace PrgSelLayout;

    int x = synthRowsX, y = synthRowsY;

    // As on the organ panel, slots for all remaining controls are placed before
    // buildControllerControls uses them.
    for (int index = numActive; index < numControls; ++index)
    {
        posX[(size_t) index] = x;
        posY[(size_t) index] = y;
        posW[(size_t) index] = controllerWidth;
        posH[(size_t) index] = controllerHeight;
        x += synthControllerPitchX;

        if (x > synthRowsLastX)
        {
            x = synthRowsX;
            y += synthControllerPitchY;
        }
    }
}

void PrgSelClass::buildControllerControls (bool organ)
{
    using namespace PrgSelLayout;

    const auto& lists = getEngine().getChannelControllerLists();
    const auto& map = getEngine().getParameterMap();

    // Each of the channel's controller lists is walked in order; negative controllers are skipped,
    // and filling stops once every control is in use.
    for (int list = 0; list < ChannelControllerLists::numLists; ++list)
    {
        for (int i = 0; i < lists.getCount (channel, list); ++i)
        {
            if (numActive >= numControls)
                return;

            const auto cc = lists.getController (channel, list, i);

            if (cc < 0 || (organ && isOrganController (cc)))
                continue;

            const auto index = numActive;
            const auto type = getControllerLook (cc);

            // A toggle controller keeps its slot's position but is 50 px tall instead of 80.
            if (type == StsCont::typeToggleButton)
                posH[(size_t) index] = toggleControllerHeight;

            const auto parameter = EngineParameter::controllerParameter (channel, cc);
            setUpControl (index, parameter, map.getControllerName (parameter), type, 0, 127);
            getControl (index).renderBackground (background);
        }
    }
}

void PrgSelClass::buildOrganPanel()
{
    // The order matters here. Drawbar and switch positions must be set before renderBackground
    // draws the footages and brackets from them, and the controls made so far render their
    // background after that. The controller knobs added last render their own.
    panelPicture = EmbeddedPictures::load (PictureNames::progOrganPanel);
    buildChannelControls (true);
    buildOrganControls();
    placeOrganControllerControls();
    renderBackground();

    for (int i = 0; i < numActive; ++i)
        getControl (i).renderBackground (background);

    buildControllerControls (true);
}

void PrgSelClass::buildSynthPanel()
{
    // The synthesis background needs no control positions, so it is rendered first and each
    // control renders its part as it is set up.
    panelPicture = EmbeddedPictures::load (PictureNames::progSynthPanel);
    renderBackground();
    buildChannelControls (false);
    placeSynthControllerControls();
    buildControllerControls (false);
}

//==============================================================================
bool PrgSelClass::renderBackground()
{
    // Returns true when the background was redrawn, so callers re-render the controls' slices, and
    // false while the cached background still fits. The size falls back to the component's when no
    // page size is set, and is at least 1 x 1.
    const auto w = pageWidth > 0 ? pageWidth : getWidth();
    const auto h = pageHeight > 0 ? pageHeight : getHeight();

    const juce::Rectangle<int> area (juce::jmax (1, w), juce::jmax (1, h));

    // Kept while the panel, its picture and the size are those it was drawn with (the synthesis
    // panel looks the same for every category).
    if (organPanel == renderedOrgan && panelPicture == renderedPicture && area == renderedArea)
        return false;

    renderedOrgan = organPanel;
    renderedPicture = panelPicture;
    renderedArea = area;

    // Before the first program's panel (no controls yet) the page is its fill alone.
    if (! panelPicture.isValid() && numActive == 0)
    {
        background = {};
        plainRowsFrom = 0;
        return true;
    }

    // Both backgrounds start with the page's opaque fill, so the picture needs no alpha: three
    // bytes a pixel, and painted as a copy rather than a blend.
    background = PictureMemory::make (juce::Image::RGB, area.getWidth(), area.getHeight(), true);

    {
        // The Graphics lives in its own scope, so it is gone before findPlainRowsFrom reads the
        // image.
        juce::Graphics g (background);

        if (organPanel)
            drawOrganBackground (g, w);
        else
            drawSynthBackground (g, w);
    }

    // Worked: a 600-row background whose last 200 rows are plain fill gives 400.
    plainRowsFrom = findPlainRowsFrom (background, juce::Colour (pageFill));
    return true;
}

int PrgSelClass::findPlainRowsFrom (const juce::Image& image, juce::Colour fill)
{
    // One row of the fill as the image holds it, compared with the image's rows from the bottom.
    juce::Image row (image.getFormat(), image.getWidth(), 1, false);
    // The row is cleared to the fill in the image's own format, so it holds the same bytes as a
    // filled row of the background.
    row.clear (row.getBounds(), fill);

    const juce::Image::BitmapData rowPixels (row, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    const auto rowBytes = (size_t) (pixels.width * pixels.pixelStride);
    auto y = pixels.height;

    // Rows are compared byte for byte over width times pixel stride. A background that is all fill
    // gives 0, and one whose last row differs gives its full height.
    while (y > 0 && std::memcmp (pixels.getLinePointer (y - 1), rowPixels.getLinePointer (0), rowBytes) == 0)
        --y;

    return y;
}

void PrgSelClass::drawOrganBackground (juce::Graphics& g, int width)
{
    using namespace PrgSelLayout;

    g.fillAll (juce::Colour (pageFill));
    g.setColour (juce::Colours::black);

    if (panelPicture.isValid())
    {
        g.drawImage (panelPicture, 0, organPictureTop, organEdgeWidth, organPictureHeight,
                     0, 0, organEdgeWidth, organPictureHeight);
        g.drawImage (panelPicture, organEdgeWidth, organPictureTop, organPictureWidth, organPictureHeight,
                     0, 0, organPictureWidth, organPictureHeight);
    }

    // The footages and the bracket labels share this font, and the bracket lines are drawn in the
    // same blue.
    g.setFont (getArialFont (footageFontHeight, juce::Font::plain));
    g.setColour (juce::Colour (labelBlue));

    for (int i = 0; i < numDrawbars; ++i)
    {
        const auto index = firstDrawbar + i;
        // The footage labels sit just under each drawbar, at y 212 + 178 = 390, shifted 2 px left.
        g.drawText (footages[i], posX[(size_t) index] + footageOffsetX, posY[(size_t) index] + drawbarHeight,
                    posW[(size_t) index], footageHeight,
                    juce::Justification::centred, false);
    }

    const auto t = drawbarTop;
    auto centreOf = [this] (int index) { return posX[(size_t) index] + posW[(size_t) index] / 2; };
    auto line = [&g] (int x1, int y1, int x2, int y2)
    {
        // Half-pixel offsets centre the 1 px lines on whole pixels.
        g.drawLine ((float) x1 + 0.5f, (float) y1 + 0.5f, (float) x2 + 0.5f, (float) y2 + 0.5f, 1.0f);
    };

    {
        // Worked: with the switches 52 px wide, a is 350 + 66 + 26 = 442 and b is 350 + 198 + 26 =
        // 574.
        const auto a = centreOf (firstOrganSwitch + 1), b = centreOf (firstOrganSwitch + 3);
        const auto bar = t - bracketBarAbove;
        line (a, t - chorusBracketAbove, a, bar);
        line (b, t - chorusBracketAbove, b, bar);
        line (a, bar, a + chorusBracketStub, bar);
        line (b - chorusBracketStub, bar, b, bar);
        g.drawText ("Chorus / Vibrato", a, t - bracketLabelAbove, b - a, bracketLabelHeight, juce::Justification::centred, false);
    }

    {
        const auto a = centreOf (firstOrganSwitch + 4), b = centreOf (firstOrganSwitch + 7);
        const auto bar = t - bracketBarAbove;
        line (a, t - percussionBracketAbove, a, bar);
        line (b, t - percussionBracketAbove, b, bar);
        line (a, bar, a + percussionBracketStub, bar);
        line (b - percussionBracketStub, bar, b, bar);
        g.drawText ("Percussion", a, t - bracketLabelAbove, b - a, bracketLabelHeight, juce::Justification::centred, false);
    }

    // Worked: a page 1100 wide stretches the 10 px slice from x 956 over 124 px (1100 - 976),
    // starting at x 1076.
    if (width > organPictureWidth && panelPicture.isValid())
    {
        g.setColour (juce::Colours::black);
        g.drawImage (panelPicture, organEdgeWidth + organPictureWidth, organPictureTop, width - organPictureWidth, organPictureHeight,
                     organFillSourceX, 0, organFillSourceWidth, organPictureHeight);
    }
}

void PrgSelClass::drawSynthBackground (juce::Graphics& g, int width)
{
    using namespace PrgSelLayout;

    g.fillAll (juce::Colour (pageFill));
    g.setColour (juce::Colours::black);

    if (! panelPicture.isValid())
        return;

    // The top 142 rows are stretched to 198, so the band below starts at the panel's bottom, y
    // 198, and is cut from source row 142.
    g.drawImage (panelPicture, 0, 0, synthPanelWidth, synthPanelHeight, 0, 0, synthPanelWidth, synthSourceHeight);

    if (width > synthPanelWidth)
        g.drawImage (panelPicture, synthPanelWidth, 0, width - synthPanelWidth, synthPanelHeight,
                     synthPanelWidth, 0, synthFillSourceWidth, synthSourceHeight);

    g.drawImage (panelPicture, 0, synthPanelHeight, width, synthBandHeight,
                 0, synthSourceHeight, synthBandSourceWidth, synthBandHeight);
}

//==============================================================================
void PrgSelClass::resized()
{
    // Resizes while parked are ignored; showInBounds marks the page shown before setting its
    // bounds, so showing the page comes back through here.
    if (! isShown())
        return;

    // The controls keep the part of the background they were built on until it changes.
    if (renderBackground())
        for (int i = 0; i < numActive; ++i)
            getControl (i).renderBackground (background);

    // The chooser keeps the height it was opened with.
    if (fxcShown && fxcSelector != nullptr)
        fxcSelector->showAt (channel, fxcSlotKind, 0, 0, pageWidth, fxcHeight(), fxcSelector->getCurrentChain());
}

void PrgSelClass::paint (juce::Graphics& g)
{
    // With the browser open it covers the page, so only the fill is painted.
    if (isShown() && ! browserOpen && background.isValid())
    {
        // The rows that hold only the page's fill are filled rather than copied.
        const auto area = background.getBounds();

        // Worked: plainRowsFrom 400 on a 600-row background copies rows 0 to 399 and fills rows
        // 400 to 599; at 0, nothing is copied.
        if (plainRowsFrom > 0)
            g.drawImageAt (background.getClippedImage (area.withHeight (plainRowsFrom)), 0, 0);

        g.setColour (juce::Colour (pageFill));
        g.fillRect (area.withTop (plainRowsFrom));
    }
    else
    {
        g.fillAll (juce::Colour (pageFill));
    }
}
