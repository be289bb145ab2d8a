/*
 * Opens, closes and restores the editor's pages: the about panel, MIDI setup, keyboard, mixer,
 * controls page, program page, multi chooser, FX chain chooser and object choosers. Each page is
 * made when first needed and registered through addPage with PageHooks, whose lambdas and
 * interfaces tell the page set whether the page is shown, how to lay it out again and which
 * channel, controller and wheel values it takes. showPanel is the main entry: for every kind
 * except about, MIDI setup and keyboard it first closes all open pages. Mixer clicks come back
 * through mixerChanged and open the program page or an FX chain chooser. Keyboard wheel moves come
 * through keyboardChanged, go to the engine and are mirrored on the other shown pages, while the
 * shared flag mixerCompact decides whether the mixer fills the page area or is only its button
 * row.
 */
#include "editor/MainComp.h"
#include "model/EditorEvent.h"
#include "plugin/InstrumentMessages.h"
#include "plugin/PageCodes.h"
#include "plugin/VendraAudioProcessor.h"
#include "widgets/MixButt.h"

//==============================================================================
void MainComp::showPanel (int kind, bool show, int objectType, int channel, int value)
{
    // Only the about panel uses this size, covering the whole component.
    const auto w = getWidth(), h = getHeight();

    if (kind == panelAbout)
    {
        // An existing about panel is always removed first, even when show is true, so a new
        // request replaces it; its deletion is deferred because this branch also runs from the
        // panel's own change hook below.
        if (aboutPanel != nullptr)
        {
            aboutPanel->stopTimer();
            aboutPanel->timerRunning = false;
            removePage (*aboutPanel);
            deferredDeletion.deleteLater (std::move (aboutPanel));
            plugin.editorOpened = true;
        }

        if (show)
        {
            aboutPanel = std::make_unique<AboutPanel> (getEngine(), value);
            addAndMakeVisible (*aboutPanel);
            aboutPanel->setBounds (0, 0, w, h);
            aboutPanel->setAlwaysOnTop (true);

            PageHooks hooks;
            hooks.isShown = [this] { return isAboutShown(); };
            hooks.broadcaster = aboutPanel.get();
            // A change broadcast by the panel closes it through this same method.
            hooks.changed = [this] { showPanel (panelAbout, false, 0, 0, 0); };
            addPage (*aboutPanel, std::move (hooks));
        }
        else
        {
            placeSideStrips();
        }

        return;
    }

    if (kind == panelMidiSetup)
    {
        toggleMidiSetupPanel (show);
        return;
    }

    // The keyboard kind leaves other pages open: it only sets visibility, keeps the app bar's keys
    // button in step, lays out again and raises the keyboard.
    if (kind == panelKeyboard)
    {
        if (keyboard != nullptr)
            keyboard->setVisible (show);

        if (auto* keys = appBar->getButton (AppBar::keysButton))
            keys->setToggleState (show);

        layoutChildren();
        raiseKeyboard();
        return;
    }

    // Other kinds start from a closed page set; if objectType matches none of the cases below, the
    // pages stay closed and nothing opens.
    closeAllPanels();

    if (kind == panelMixer)
        showMixerPage (show);
    else if (kind == panelControls)
        showControlsPage (show);
    else if (objectType == typeProgram)
        showProgramPage (show, channel, value);
    else if (objectType == typeSetup)
        showStpSelector (show, channel);
    else if (isFxSlotKind (objectType))
        showFxcSelector (show, objectType, channel, value);
    else if (const auto chooser = findChooserKind (objectType); chooser >= 0)
        showObjectChooser ((ChooserKind) chooser, show, channel, value);
}

// Reopens the page whose code is given: object choosers restore themselves, and the program page
// reopens on its last channel with that channel's current program.
void MainComp::restorePanel (int pageCode)
{
    auto& engine = getEngine();

    if (const auto chooser = findChooserKindOfPage (pageCode); chooser >= 0)
    {
        // A chooser that was never made is skipped.
        if (auto& page = objectChoosers[(size_t) chooser])
            page->restore();

        return;
    }

    switch (pageCode)
    {
        case PageCode::mixer:       showMixerPage (true); break;
        case PageCode::controls:    showControlsPage (true); break;
        case PageCode::programPage: showProgramPage (true, programPageChannel, channelProgram (programPageChannel)); break;

        case PageCode::multis:
            // keepListFilter is true here, so the list is reloaded with its filter instead of
            // being reset to all used multis.
            showStpSelector (true, 0, true);
            engine.enterPage (PageCode::multis);
            break;

        // the FX chain chooser page is deleted when closed; there is nothing to restore
        default:
            break;
    }
}

// Each page is closed only when shown, so pages that were never made are not made here.
void MainComp::closeAllPanels()
{
    if (isInfoShown())
        showInfoPanel (false, 0);

    if (isControlsShown())
        showControlsPage (false);

    if (isMixerShown())
        hideMixerPage();

    if (isProgramPageShown())
    {
        // In program mode this also brings the full-height mixer back, because showPrgSelector
        // shows it after hiding the program page.
        showPrgSelector (false, 0, 0, contentArea());
        raiseKeyboard();
    }

    if (fxcSelector != nullptr)
        closeFxcSelector();

    if (isSetupChooserShown())
        showStpSelector (false, 0);

    for (auto& chooser : objectChoosers)
        if (chooser != nullptr && chooser->isShown())
            chooser->hide();
}

// The mixer takes channel parameters and note levels through its hooks, and its change broadcasts
// go to mixerChanged.
void MainComp::createMixer()
{
    mixer = std::make_unique<ChMixerComp> (plugin);
    auto* page = mixer.get();

    PageHooks hooks;
    hooks.isShown = [page] { return page->isShown(); };
    hooks.relayout = [this] { placeMixer(); };
    hooks.broadcaster = page;
    hooks.changed = [this] { mixerChanged(); };
    hooks.channelParameters = page;
    hooks.noteLevels = page;

    addPage (*page, std::move (hooks));
}

void MainComp::placeMixer()
{
    // In program mode the mixer is only its channel-button row above the program page.
    const auto area = pageArea();
    // With mixerCompact the height is MixButt::rowHeight, the same offset showPrgSelector adds to
    // the program page's top, so the row sits just above that page.
    mixer->setPageBounds (area.getX(), area.getY(), area.getWidth(),
                          mixerCompact ? MixButt::rowHeight : area.getHeight());
}

void MainComp::mixerChanged()
{
    // takeEvents hands over the mixer's queued events as packed words, each decoded by readEvent.
    juce::Array<juce::int64> words;
    mixer->takeEvents (words);

    auto& engine = getEngine();

    for (auto word : words)
    {
        const auto e = readEvent (word);
        // e.channel counts from 0 and the engine's channel from 1, so channel 0 becomes 1; every
        // event, whatever its code, makes its channel current.
        engine.setCurrentMidiChannel (e.channel + 1);

        if (keyboard != nullptr)
            keyboard->showChannel();

        if (e.code == EditorEvent::pageRequest && e.type == typeProgram)
        {
            // Only program mode tells the instrument which channel is edited.
            if (engine.getPlayMode() == EngineParameter::programMode)
                engine.getPortControl().sendInstrumentSysEx (InstrumentMessages::currentChannelPayload (e.channel));

            // closeAllPanels hides the mixer, and showProgramPage then shows it again in compact
            // form when in program mode.
            closeAllPanels();
            showProgramPage (true, e.channel, channelProgram (e.channel));
        }
        else if (e.code == EditorEvent::valueClicked && isFxSlotKind (e.type))
        {
            // a click on a strip's FX box: the chain chooser for that channel and slot
            showPanel (panelByObjectType, true, e.type, e.channel, e.value);
        }
    }
}

void MainComp::hideMixerPage()
{
    // Cleared so the next placement gives the mixer the full page height.
    mixerCompact = false;

    if (mixer != nullptr)
    {
        if (mixer->isShown())
            mixer->hide();

        // Program slots are refreshed even when the mixer was not shown.
        mixer->refreshProgramSlots();
    }
}

// Dropping and setting always-on-top again, then toFront without taking focus, puts a docked
// keyboard above pages shown after it.
void MainComp::raiseKeyboard()
{
    if (! isKeyboardDocked())
        return;

    keyboard->setAlwaysOnTop (false);
    keyboard->setAlwaysOnTop (true);
    keyboard->toFront (false);
}

void MainComp::createKeyboard()
{
    keyboard = std::make_unique<KeyBrd> (getEngine());
    addChildComponent (*keyboard);

    keyboard->getModWheel().addChangeListener (this);
    keyboard->getPitchWheel().addChangeListener (this);
    keyboard->getOctaveStrip().addChangeListener (this);

    // Its wheels follow the instrument's on the current channel whether it is shown or not.
    PageHooks hooks;
    hooks.isShown = [] { return true; };
    hooks.modWheel = keyboard.get();
    hooks.pitchWheel = keyboard.get();
    addPage (*keyboard, std::move (hooks));
}

// Returns true only when the source is one of the keyboard's three controls, so the caller can try
// its other handlers.
bool MainComp::keyboardChanged (juce::ChangeBroadcaster* source)
{
    if (keyboard == nullptr)
        return false;

    if (source == &keyboard->getModWheel())
        sendModWheel (keyboard->getModWheel().getValue());
    else if (source == &keyboard->getPitchWheel())
        sendPitchBend (keyboard->getPitchWheel().getValue());
    else if (source == &keyboard->getOctaveStrip())
        getEngine().setKeyboardOctave (keyboard->getOctaveStrip().getOctave());
    else
        return false;

    return true;
}

// The engine's channel counts from 1 and pages take channel - 1; the keyboard is skipped because
// it is where the value came from.
void MainComp::sendModWheel (int value)
{
    auto& engine = getEngine();
    const auto channel = engine.getCurrentMidiChannel();

    // The value goes both to the host and to the MIDI port.
    engine.sendHostModWheel (channel, value);
    engine.getPortControl().sendModWheel (channel, value);

    forEachShownPage ([this, channel, value] (PageEntry& entry)
    {
        if (entry.hooks.modWheel != nullptr && entry.page != keyboard.get())
            entry.hooks.modWheel->showModWheel (channel - 1, value);
    });
}

void MainComp::sendPitchBend (int value)
{
    auto& engine = getEngine();
    const auto channel = engine.getCurrentMidiChannel();

    // The shift widens the wheel value to a 14-bit bend, for example 64 becomes 8192.
    engine.sendPitchBendToInstrument (channel, value << 7, true);

    forEachShownPage ([this, channel, value] (PageEntry& entry)
    {
        if (entry.hooks.pitchWheel != nullptr && entry.page != keyboard.get())
            entry.hooks.pitchWheel->showPitchWheel (channel - 1, value);
    });
}

void MainComp::showMixerPage (bool show)
{
    if (! show)
    {
        hideMixerPage();
        return;
    }

    mixerCompact = false;

    // Without a mixer only the compact flag is reset.
    if (mixer != nullptr)
    {
        placeMixer();
        mixer->show();
        mixer->refreshProgramSlots();
    }
}

void MainComp::showControlsPage (bool show)
{
    // Made on first show; hiding before it exists does nothing.
    if (controlsPage == nullptr)
    {
        if (! show)
            return;

        controlsPage = std::make_unique<kontrols> (plugin);
        auto* page = controlsPage.get();

        PageHooks hooks;
        hooks.isShown = [page] { return page->isShown(); };
        hooks.relayout = [this, page]
        {
            const auto area = pageArea();
            page->setPageBounds (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        };
        hooks.broadcaster = page;
        hooks.controllerParameters = page;
        hooks.modWheel = page;
        hooks.pitchWheel = page;

        addPage (*page, std::move (hooks));
    }

    if (show)
    {
        const auto area = pageArea();
        // Each showing goes back to channel 0 and sets the bounds before entering the page, then
        // shows and refreshes all controls.
        controlsPage->selectChannel (0);
        controlsPage->setPageBounds (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        getEngine().enterPage (PageCode::controls);
        controlsPage->show();
        controlsPage->refreshAllControls();
    }
    else
    {
        controlsPage->hide();
    }
}

void MainComp::showStpSelector (bool show, int channel, bool keepListFilter)
{
    if (! show)
    {
        // Hiding keeps the chooser for the next showing.
        if (setupChooser != nullptr)
            setupChooser->hide();

        raiseKeyboard();
        return;
    }

    auto& engine = getEngine();

    if (setupChooser == nullptr)
    {
        setupChooser = std::make_unique<StpSelClass> (engine);
        addChildComponent (*setupChooser);
        setupChooser->addListener (this);

        PageHooks hooks;
        hooks.isShown = [this] { return setupChooser->isShown(); };
        hooks.relayout = [this]
        {
            const auto area = pageArea();
            setupChooser->showAt (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        };
        addPage (*setupChooser, std::move (hooks));
    }

    // restorePanel reaches here without closeAllPanels, so the mixer is hidden here.
    hideMixerPage();

    // Opened on every used multi, with the current one selected and shown.
    const auto current = engine.getModel().getCurrentMultiNumber();
    setupChooser->getList().setTypeAndChannel (StpSelClass::gridId, channel);

    // keepListFilter reloads the list as filtered; otherwise the list goes back to all used
    // multis.
    if (keepListFilter)
        setupChooser->reloadList();
    else
        setupChooser->showAllUsed();

    setupChooser->selectQuietly (current);
    setupChooser->showSetupInfo (current);

    const auto area = pageArea();
    setupChooser->showAt (area.getX(), area.getY(), area.getWidth(), area.getHeight());
    raiseKeyboard();
}

void MainComp::showProgramPage (bool show, int channel, int program)
{
    // In program mode the mixer stays above the program page as its channel-button row.
    if (show && getEngine().getPlayMode() == EngineParameter::programMode)
    {
        // Set even without a mixer, so a later placeMixer gives only the button row.
        mixerCompact = true;

        if (mixer != nullptr)
        {
            placeMixer();
            mixer->show();
            mixer->refreshProgramSlots();
        }
    }

    showPrgSelector (show, channel, program, pageArea());
    raiseKeyboard();
}

// area comes from the caller, while the relayout hook works from pageArea and programPageChannel.
void MainComp::showPrgSelector (bool show, int channel, int program, juce::Rectangle<int> area)
{
    if (programPage == nullptr)
    {
        programPage = std::make_unique<PrgSelClass> (plugin);
        auto* page = programPage.get();

        PageHooks hooks;
        hooks.isShown = [page] { return page->isShown(); };
        hooks.relayout = [this, page]
        {
            const auto a = pageArea();
            page->showAt (programPageChannel, a.getX(), a.getY() + MixButt::rowHeight, a.getWidth(), a.getHeight() - MixButt::rowHeight);
        };
        hooks.channelParameters = page;
        hooks.controllerParameters = page;

        addPage (*page, std::move (hooks));
        page->addPrgSelListener (this);
    }

    if (show)
    {
        // Kept so restorePanel and the relayout hook reopen on this channel.
        programPageChannel = channel;
        getEngine().enterPage (PageCode::programPage);

        // The channel's program is selected without a choice: its code 14 comes back here and
        // schedules the page's program information.
        auto& list = programPage->getBrowser().getList();
        list.setTypeAndChannel (ProgPanel::objectType, channel);
        // The browser is set to the list of all, bank 0, so the program can be found by its id.
        programPage->getBrowser().setBank (ProgPanel::listOfAll, 0);
        list.selectById (program, false);
        programPage->showAt (channel, area.getX(), area.getY() + MixButt::rowHeight, area.getWidth(),
                             area.getHeight() - MixButt::rowHeight);
        return;
    }

    programPage->hide();

    // Outside program mode the mixer is left as it is.
    if (getEngine().getPlayMode() == EngineParameter::programMode)
        showMixerPage (true);
}
