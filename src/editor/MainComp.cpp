#include "editor/MainComp.h"
#include "editor/MidiSetupHandler.h"
#include "model/DataFiles.h"
#include "model/EditorEvent.h"
#include "pages/AlgSelClass.h"
#include "pages/KmpSelClass.h"
#include "pages/PatInSelClass.h"
#include "pages/PatShSelClass.h"
#include "pages/PatVlSelClass.h"
#include "pages/SngSelClass.h"
#include "plugin/PageCodes.h"
#include "plugin/SettingsList.h"
#include "plugin/VendraAudioProcessor.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/FeelAndLook.h"

namespace
{
    struct EventFields
    {
        int code, id, type, channel, value;
    };

    EventFields readEvent (juce::int64 word) noexcept
    {
        return { EditorEvent::getCode (word), EditorEvent::getId (word), EditorEvent::getType (word),
                 EditorEvent::getChannel (word), EditorEvent::getValue (word) };
    }

    enum
    {
        panelAbout = 102,
        panelMidiSetup = 104,
        panelKeyboard = 105,
        panelControls = 111,
        panelMixer = 113,
        typeProgram = EditorEvent::selectorPrograms,
        typeSetup = EditorEvent::selectorMultis,
        eventChosen = EditorEvent::itemChosen,
        eventCloseRequest = EditorEvent::closeRequest,
        eventShown = EditorEvent::itemSelected
    };

    bool isFxSlotKind (int type) noexcept
    {
        return type == 0 || type == 3 || type == 6;
    }

    std::unique_ptr<ObjectChooser> makeObjectChooser (ChooserKind kind, MidiCntrState& engine)
    {
        switch (kind)
        {
            case ChooserKind::velocityPatterns:     return std::make_unique<PatVlSelClass> (engine);
            case ChooserKind::shiftPatterns:        return std::make_unique<PatShSelClass> (engine);
            case ChooserKind::intonationTables:     return std::make_unique<PatInSelClass> (engine);
            case ChooserKind::keyMaps:              return std::make_unique<KmpSelClass> (engine);
            case ChooserKind::songs:                return std::make_unique<SngSelClass> (engine);
            case ChooserKind::algorithms:           return std::make_unique<AlgSelClass> (engine);
        }

        return {};
    }
}

//==============================================================================
MainComp::MainComp (VendraAudioProcessor& p)
    : AudioProcessorEditor (p), plugin (p)
{
    // it fills its whole area, so nothing behind it is painted
    setOpaque (true);

    built = false;
    createChildren();

    getEngine().addStateListener (this);

    // Words queued while no editor was open are delivered now, not at the next post.
    triggerAsyncUpdate();
}

MainComp::~MainComp()
{
    openLibraryWindow (false);

    while (! pages.empty())
        removePage (*pages.back().page);

    fxcSelector.reset();
    controlsPage.reset();
    mixer.reset();
    setupChooser.reset();
    keyboard.reset();

    for (auto& chooser : objectChoosers)
        chooser.reset();

    if (midiSetupPanel != nullptr)
        midiSetupPanel.reset();

    writeDialog.reset();
    transferDialog.reset();
    infoPanel.reset();

    if (aboutPanel != nullptr)
    {
        aboutPanel->stopTimer();
        aboutPanel.reset();
    }

    deferredDeletion.deleteWaiting();
    programPage.reset();
    leftSide.reset();
    rightSide.reset();
    appBar.reset();
    footer.reset();

    getEngine().removeStateListener (this);
    cancelPendingUpdate();
    stopTimer();
}

MidiCntrState& MainComp::getEngine() const noexcept
{
    return plugin.getEngine();
}

void MainComp::createChildren()
{
    auto& engine = getEngine();

    leftSide = std::make_unique<WoodSide>();
    addAndMakeVisible (*leftSide);
    rightSide = std::make_unique<WoodSide>();
    addAndMakeVisible (*rightSide);

    appBar = std::make_unique<AppBar> (engine);
    addAndMakeVisible (*appBar);
    appBar->setBounds (16, 0, 1028, 64);
    appBar->addChangeListener (this);
    appBar->getWindowTools().addListener (this);

    footer = std::make_unique<AppFoot> (engine);
    addAndMakeVisible (*footer);

    createKeyboard();

    setSize (1028, 730);

    // The off-line word comes first; the answer puts the model on-line.
    engine.sendIdentityRequest();

    createMixer();

    built = true;

    if (! plugin.editorOpened)
        showPanel (panelAbout, true, 0, 0, 2000);

    plugin.editorOpened = true;

    refreshModeButtons();
    closeAllPanels();
    showMixerPage (true);
}

//==============================================================================
void MainComp::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff191919));
    getEngine().getFeelAndLook().drawBackground (g, 0, 0, getWidth(), 64, 0xff000000);

    // decoded when first seen: while the splash covers the window nothing needs it
    if (logo.isNull())
        logo = EmbeddedPictures::load (PictureNames::editorLogo);

    if (logo.isValid())
        g.drawImage (logo, getWidth() - 261, 23, 225, 24, 0, 0, logo.getWidth(), logo.getHeight());
}

void MainComp::resized()
{
    if (! built)
        return;

    layoutChildren();

    auto& engine = getEngine();
    engine.setSettingsItem (SettingsList::editorWidthItem, juce::String (getWidth()));
    engine.setSettingsItem (SettingsList::editorHeightItem, juce::String (getHeight()));

    if (! aboutShown)
        placeSideStrips();
}

void MainComp::layoutChildren()
{
    if (! built)
        return;

    const auto w = getWidth(), h = getHeight();

    appBar->setBounds (16, 0, w, 64);
    appBar->getWindowTools().setBounds (w - 92, 4, 54, 22);

    forEachShownPage ([] (PageEntry& entry)
    {
        if (entry.hooks.relayout)
            entry.hooks.relayout();
    });

    if (midiSetupShown && midiSetupPanel != nullptr)
        midiSetupPanel->setSize (w, h - 84);

    footer->setBounds (16, h - 24, w - 32, 20);

    if (keyboard != nullptr)
    {
        keyboard->setScale (1.0f);

        if (keyboardDocked)
            keyboard->setKeyboardBounds (h - 172, w - 32, 172);
    }

    raiseKeyboard();
}

void MainComp::placeSideStrips()
{
    const auto w = getWidth(), h = getHeight();

    leftSide->setBounds (0, 0, 16, h);
    leftSide->setAlwaysOnTop (false);

    // The right strip covers what reaches under it: the top bar's last 16 pixels, wide pages.
    rightSide->setBounds (w - 16, 0, 16, h);
    rightSide->setAlwaysOnTop (true);
}

juce::Rectangle<int> MainComp::contentArea() const
{
    return { 16, 64, getWidth() - 32, getHeight() - 64 };
}

juce::Rectangle<int> MainComp::pageArea() const
{
    return { 16, 64, getWidth() - 32, getHeight() - 84 };
}

//==============================================================================
void MainComp::addPage (juce::Component& page, PageHooks hooks)
{
    if (page.getParentComponent() != this)
        addChildComponent (page);

    removePage (page);

    if (hooks.broadcaster != nullptr)
        hooks.broadcaster->addChangeListener (this);

    pages.push_back ({ &page, std::move (hooks) });
}

void MainComp::removePage (juce::Component& page)
{
    for (auto& entry : pages)
        if (entry.page == &page && entry.hooks.broadcaster != nullptr)
            entry.hooks.broadcaster->removeChangeListener (this);

    pages.erase (std::remove_if (pages.begin(), pages.end(), [&page] (const PageEntry& e) { return e.page == &page; }),
                 pages.end());
}

template <typename Function>
void MainComp::forEachShownPage (Function&& f)
{
    // a handler may add or remove pages: walk a copy
    auto snapshot = pages;

    for (auto& entry : snapshot)
        if (entry.hooks.isShown && entry.hooks.isShown())
            f (entry);
}

//==============================================================================
void MainComp::stateChanged()
{
    triggerAsyncUpdate();
}

void MainComp::handleAsyncUpdate()
{
    deferredDeletion.deleteWaiting();

    juce::Array<juce::uint32> words;
    juce::Array<juce::int64> events;

    getEngine().takeStatusWords (words);
    getEngine().takeEditorEvents (events);

    for (auto word : words)
        handleStatusWord (word);

    for (auto word : events)
    {
        if (EditorEvent::getCode (word) != EditorEvent::parameterChanged)
            continue;

        const auto raw = (int) ((juce::uint64) word & 0xffff);
        handleParameterEvent (EditorEvent::getId (word), raw >= 32770 ? raw - 65536 : raw);
    }

    // The current channel can change outside the editor too (a reset): the strip follows.
    if (keyboard != nullptr)
        keyboard->showChannel();
}

void MainComp::handleParameterEvent (int id, int value)
{
    lastEventId = id;
    lastEventValue = value;
    ++numParameterEvents;

    const auto& map = getEngine().getParameterMap();

    if (map.contains (id))
    {
        const auto group = map.getGroup (id);

        // Channel and controller parameters go to the shown pages that show them.
        if (group == EngineParameter::channelGroup || group == EngineParameter::controllerGroup)
        {
            forEachShownPage ([id, value, group] (PageEntry& entry)
            {
                auto* view = group == EngineParameter::channelGroup ? entry.hooks.channelParameters
                                                                    : entry.hooks.controllerParameters;

                if (view != nullptr)
                    view->updateControlFromParameter (id, value);
            });

            return;
        }
    }

    if (id == playModeParameter)
    {
        pendingParameter = playModeParameter;
        startTimer (25);
    }
}

void MainComp::handleStatusWord (juce::uint32 word)
{
    switch (word >> 24)
    {
        case DeviceDetection::onlineWord >> 24:
        {
            const auto text = getEngine().getConnectedModelName() + ": ON-LINE";
            footer->setStatusText (text);

            if (midiSetupShown && midiSetupPanel != nullptr)
                midiSetupPanel->getStatusLabel().setText (text);

            break;
        }

        case DeviceDetection::offlineWord >> 24:
            footer->setStatusText ("OFF-LINE");

            if (midiSetupShown && midiSetupPanel != nullptr)
                midiSetupPanel->getStatusLabel().setText ("OFF-LINE");

            break;

        case MidiCntrState::statusArrangementApplied >> 24:
            refreshModeButtons();
            break;

        // Note-on levels, the modulation wheel and pitch bend go to the meters and wheels of
        // the shown pages (the keyboard counts as shown: its wheels follow the current channel).
        case 0x90:
        {
            const auto channel = (int) ((word >> 16) & 0xf), velocity = (int) (word & 0x7f);
            forEachShownPage ([=] (PageEntry& entry)
            {
                if (entry.hooks.noteLevels != nullptr)
                    entry.hooks.noteLevels->showNoteLevel (channel, velocity);
            });
            break;
        }

        case 0xB0:
        {
            if (((word >> 8) & 0x7f) != 1)
                break;

            const auto channel = (int) ((word >> 16) & 0xf), value = (int) (word & 0x7f);
            forEachShownPage ([=] (PageEntry& entry)
            {
                if (entry.hooks.modWheel != nullptr)
                    entry.hooks.modWheel->showModWheel (channel, value);
            });
            break;
        }

        case 0xE0:
        {
            const auto channel = (int) ((word >> 16) & 0xf), value = (int) ((word >> 7) & 0x7f);
            forEachShownPage ([=] (PageEntry& entry)
            {
                if (entry.hooks.pitchWheel != nullptr)
                    entry.hooks.pitchWheel->showPitchWheel (channel, value);
            });
            break;
        }

        default:
            break;
    }
}

void MainComp::timerCallback()
{
    stopTimer();

    if (pendingParameter != playModeParameter)
        return;

    pendingParameter = 0;

    if (readParameter (playModeParameter) != modeShown)
    {
        closeAllPanels();
        showMixerPage (true);
    }
}

int MainComp::readParameter (int index) const
{
    const auto& map = getEngine().getParameterMap();
    return map.contains (index) ? map.getValue (index) : 0;
}

int MainComp::channelProgram (int channel) const
{
    const auto& map = getEngine().getParameterMap();
    const auto index = EngineParameter::channelParameter (channel, EngineParameter::programSlot);

    if (! map.contains (index))
        return 1;

    return juce::jmax (1, map.getValue (index));
}

void MainComp::refreshModeButtons()
{
    if (mixer != nullptr)
        mixer->refreshProgramSlots();

    if (controlsShown && controlsPage != nullptr)
        controlsPage->refreshAllControls();

    if (getEngine().getParameterMap().contains (playModeParameter))
    {
        const auto mode = readParameter (playModeParameter);

        if (mode == EngineParameter::programMode || mode == EngineParameter::multiMode)
        {
            appBar->getProgramButton()->setToggleState (mode == EngineParameter::programMode);
            appBar->getMultiButton()->setToggleState (mode == EngineParameter::multiMode);
        }
    }
    // the pages re-read what the mode or the arrangement changed (the mixer its program
    // slots even while hidden, the controls page its controls while shown)
    auto snapshot = pages;

    for (auto& entry : snapshot)
        if (entry.hooks.refresh)
            entry.hooks.refresh();
}

//==============================================================================
void MainComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == appBar.get())
    {
        appBarCommand (appBar->reportedId);
        return;
    }

    if (libraryContent != nullptr && source == libraryContent)
    {
        // Delivered after the closing click is over, so the window can go now.
        if (libraryContent->eventCode == Lib_Manager_Comp::closeRequest)
            openLibraryWindow (false);

        return;
    }

    if (aboutPanel != nullptr && source == aboutPanel.get())
    {
        if (aboutShown)
            showPanel (panelAbout, false, 0, 0, 0);

        return;
    }

    if (transferDialog != nullptr && source == transferDialog.get())
    {
        if (transferDialog->getResultCode() == RecTrn::resultClose)
            showTransferDialog (false, 0);

        return;
    }

    if (writeDialog != nullptr && source == writeDialog.get())
    {
        handleWriteDialogEvents();
        return;
    }

    if (infoPanel != nullptr && source == infoPanel.get())
    {
        handleInfoPanelEvents();
        return;
    }

    if (keyboardChanged (source))
        return;

    auto snapshot = pages;

    for (auto& entry : snapshot)
    {
        if (entry.hooks.broadcaster == source && entry.hooks.changed)
        {
            entry.hooks.changed();
            return;
        }
    }
}

void MainComp::handleWriteDialogEvents()
{
    // The queue is copied and cleared first; the first closing event ends the dialog and the
    // words after it belong to a dialog that is gone.
    juce::Array<juce::int64> words;
    writeDialog->takeEvents (words);

    for (auto w : words)
    {
        const auto code = (int) (((juce::uint64) w >> 48) & 0xffff);

        if (code == WriteSnd::eventClose)
        {
            showWriteDialog (false, 0, 0, 0, 0);
            return;
        }

        if (code == WriteSnd::eventReadBack)
        {
            showWriteDialog (false, (int) (((juce::uint64) w >> 20) & 0xfff), 0, (int) (w & 0xffff), 0);
            return;
        }
    }
}

void MainComp::handleInfoPanelEvents()
{
    juce::Array<juce::int64> words;
    infoPanel->takeEvents (words);

    for (auto w : words)
    {
        const auto code = (int) (((juce::uint64) w >> 48) & 0xffff);
        const auto kind = (int) (((juce::uint64) w >> 20) & 0xfff);
        const auto channel = (int) (((juce::uint64) w >> 16) & 0xf);
        const auto number = (int) (w & 0xffff);

        if (code == 13)
        {
            showInfoPanel (false, 0);
            return;
        }

        if (code == 20 || code == 21)
        {
            showInfoPanel (false, 0);
            showWriteDialog (true, kind, channel, number, code);
            return;
        }
    }
}

void MainComp::appBarCommand (int id)
{
    // The receive dialog keeps the top bar inert until its CLOSE.
    if (transferShown)
        return;

    if (midiSetupShown)
    {
        closeMidiSetupPanel();
        return;
    }

    switch (id)
    {
        case AppBar::commandMidi:       toggleMidiSetupPanel (true); break;
        case AppBar::commandDrag:       winToolClicked (AppBar::commandDrag); break;
        case AppBar::commandSettings:   openLibraryWindow (true); break;
        case AppBar::commandProgram:    setPlayMode (EngineParameter::programMode); break;
        case AppBar::commandMulti:      setPlayMode (EngineParameter::multiMode); break;
        case AppBar::commandMixer:      closeAllPanels(); showMixerPage (true); break;
        case AppBar::commandControls:   closeAllPanels(); showControlsPage (true); break;
        case AppBar::commandAbout:      showPanel (panelAbout, ! aboutShown, 0, 0, 0); break;
        case AppBar::commandKeys:       showPanel (panelKeyboard, ! keyboardDocked, 0, 0, 0); break;
        default: break;
    }
}

void MainComp::setPlayMode (int mode)
{
    auto& engine = getEngine();
    modeShown = mode;

    auto setButtons = [this] (bool programOn)
    {
        auto* programButton = appBar->getProgramButton();
        auto* multiButton = appBar->getMultiButton();

        if (programButton->getToggleState() != programOn)
            programButton->setToggleState (programOn);

        if (multiButton->getToggleState() == programOn)
            multiButton->setToggleState (! programOn);
    };

    plugin.switchPlayMode (mode);

    if (mode == EngineParameter::programMode)
    {
        setButtons (true);

        const auto channel = engine.getCurrentMidiChannel();
        const auto program = channelProgram (channel - 1);
        closeAllPanels();
        showProgramPage (true, channel - 1, program);
    }
    else if (mode == EngineParameter::multiMode)
    {
        setButtons (false);
        closeAllPanels();
        showStpSelector (true, 0);
    }

    raiseKeyboard();
}

void MainComp::programChosen (int channel, int program, bool sending)
{
    auto& engine = getEngine();
    engine.putProgramOnChannel (program, channel);

    if (sending)
    {
        engine.queueParameterChange (EngineParameter::channelParameter (channel, EngineParameter::programBankSlot), program / 128);
        engine.queueParameterChange (EngineParameter::channelParameter (channel, EngineParameter::programNumberSlot), program % 128);
    }
    else
    {
        engine.postParameterEvent (EngineParameter::channelParameter (channel, EngineParameter::programSlot), program);
    }

    if (programPageShown && programPage != nullptr)
        programPage->scheduleProgramInfo (channel, program);
}

void MainComp::setupChosen (int setup, bool sending)
{
    auto& engine = getEngine();

    if (sending)
    {
        engine.queueParameterChange (EngineParameter::multiBankParameter, setup / 128);
        engine.queueParameterChange (EngineParameter::multiNumberParameter, setup % 128);
    }
    else
    {
        engine.postParameterEvent (EngineParameter::multiParameter, setup);
    }

    auto& model = engine.getModel();

    // Picking the multi shown again keeps the key limits the instrument was sent for it.
    const auto keepEdits = setup == model.getCurrentMultiNumber() && model.getCurrentMulti().holdsSentEdits();

    if (setup > 0 && ! keepEdits)
    {
        const auto record = model.getSetupBank().getStore().extractRecord (setup);

        if (record.getSize() > 0)
            model.getCurrentMulti().loadMulti (record);
    }

    if (setupChooserShown)
    {
        model.setCurrentMultiNumber (setup);

        if (setupChooser != nullptr)
            setupChooser->showSetupInfo (setup);
    }
}

void MainComp::prgSelEvent (juce::int64 word)
{
    const auto e = readEvent (word);

    switch (e.code)
    {
        case EditorEvent::closeRequest:     closeAllPanels(); showProgramPage (false, e.channel, e.value); break;
        case EditorEvent::itemChosen:       if (e.type == typeProgram) programChosen (e.channel, e.value, true); break;
        case EditorEvent::itemSelected:     if (e.type == typeProgram) programChosen (e.channel, e.value, false); break;
        case EditorEvent::infoPanelRequest: showInfoPanel (true, e.channel); break;
        case EditorEvent::writeStoreRequest: showWriteDialog (true, typeProgram, e.channel, e.value, WriteSnd::commandEdit); break;
        default:    break;
    }
}

void MainComp::stpSelEvent (juce::int64 word)
{
    const auto e = readEvent (word);

    switch (e.code)
    {
        case EditorEvent::itemChosen:       setupChosen (e.value, true); break;
        case EditorEvent::itemSelected:     setupChosen (e.value, false); break;
        case EditorEvent::closeRequest:     showPanel (typeSetup, false, e.type, e.channel, e.value); break;
        case EditorEvent::writeStoreRequest: showWriteDialog (true, typeSetup, 0, e.value, WriteSnd::commandEdit); break;
        default:    break;
    }
}

//==============================================================================
void MainComp::midiSetupChanged (int code, int value)
{
    if (midiSetupShown)
        applyMidiSetupChange (code, value);
}

void MainComp::applyMidiSetupChange (int code, int value)
{
    MidiSetupHandler handler (getEngine());

    // The handler has already saved the port choice for the closing codes.
    switch (handler.applyChange (code, value, midiSetupPanel.get()))
    {
        case MidiSetupHandler::Next::closePanel:
            removeMidiSetupPanel();
            break;

        case MidiSetupHandler::Next::openReceiveDialog:
        case MidiSetupHandler::Next::openTransmitDialog:
            removeMidiSetupPanel();
            showTransferDialog (true, code);
            break;

        case MidiSetupHandler::Next::keepPanel:
            if (midiSetupPanel != nullptr)
                midiSetupPanel->repaint();

            break;
    }
}

//==============================================================================
void MainComp::showPanel (int kind, bool show, int objectType, int channel, int value)
{
    const auto w = getWidth(), h = getHeight();

    if (kind == panelAbout)
    {
        aboutShown = show;

        if (aboutPanel != nullptr)
        {
            aboutPanel->stopTimer();
            aboutPanel->timerRunning = false;
            aboutPanel->removeChangeListener (this);
            deferredDeletion.deleteLater (std::move (aboutPanel));
        }

        if (show)
        {
            aboutPanel = std::make_unique<AboutPanel> (getEngine(), value);
            addAndMakeVisible (*aboutPanel);
            aboutPanel->setBounds (0, 0, w, h);
            aboutPanel->setAlwaysOnTop (true);
            aboutPanel->addChangeListener (this);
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

    if (kind == panelKeyboard)
    {
        keyboardDocked = show;

        if (keyboard != nullptr)
            keyboard->setVisible (show);

        if (auto* keys = appBar->getButton (AppBar::keysButton))
            keys->setToggleState (show);

        layoutChildren();
        raiseKeyboard();
        return;
    }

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

void MainComp::restorePanel (int pageCode)
{
    auto& engine = getEngine();

    if (const auto chooser = findChooserKindOfPage (pageCode); chooser >= 0)
    {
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
            showStpSelector (true, 0, true);
            engine.enterPage (PageCode::multis);
            break;

        // the FX chain chooser page is deleted when closed; there is nothing to restore
        default:
            break;
    }
}

void MainComp::closeAllPanels()
{
    if (infoShown)
        showInfoPanel (false, 0);

    if (controlsShown)
        showControlsPage (false);

    if (mixerShown)
        hideMixerPage();

    if (programPageShown)
    {
        showPrgSelector (false, 0, 0, contentArea());
        raiseKeyboard();
    }

    if (fxcSelector != nullptr)
        closeFxcSelector();

    if (setupChooserShown)
        showStpSelector (false, 0);

    for (auto& chooser : objectChoosers)
        if (chooser != nullptr && chooser->isShown())
            chooser->hide();
}

//==============================================================================
void MainComp::showPatVlSelector (bool show, int channel, int number)  { showObjectChooser (ChooserKind::velocityPatterns, show, channel, number); }
void MainComp::showPatShSelector (bool show, int channel, int number)  { showObjectChooser (ChooserKind::shiftPatterns, show, channel, number); }
void MainComp::showPatInSelector (bool show, int channel, int number)  { showObjectChooser (ChooserKind::intonationTables, show, channel, number); }
void MainComp::showKmpSelector (bool show, int channel, int number)    { showObjectChooser (ChooserKind::keyMaps, show, channel, number); }
void MainComp::showSngSelector (bool show, int channel, int number)    { showObjectChooser (ChooserKind::songs, show, channel, number); }
void MainComp::showAlgSelector (bool show, int channel, int number)    { showObjectChooser (ChooserKind::algorithms, show, channel, number); }

void MainComp::showObjectChooser (ChooserKind kind, bool show, int channel, int objectNumber)
{
    auto& chooser = objectChoosers[(size_t) kind];

    if (show)
    {
        if (chooser == nullptr)
        {
            chooser = makeObjectChooser (kind, getEngine());
            auto* page = chooser.get();

            PageHooks hooks;
            hooks.isShown = [page] { return page->isShown(); };
            hooks.relayout = [this, page]
            {
                const auto area = pageArea();
                page->showAt (area.getX(), area.getY() + 62, area.getWidth(), area.getHeight() - 62);
            };
            hooks.broadcaster = page;
            hooks.changed = [this, kind] { chooserChanged (kind); };

            addPage (*page, std::move (hooks));
        }

        chooser->openFor (channel, objectNumber, pageArea());
    }
    else if (chooser != nullptr && chooser->isShown())
    {
        chooser->hide();

        // never the page being closed
        if (getEngine().getPreviousPageCode() != chooser->getFamily().pageCode)
            restorePanel (getEngine().getPreviousPageCode());
    }

    raiseKeyboard();
}

void MainComp::chooserChanged (ChooserKind kind)
{
    auto& chooser = objectChoosers[(size_t) kind];

    if (chooser == nullptr)
        return;

    juce::Array<juce::int64> words;
    chooser->takeEvents (words);

    // The plug-in keeps no objects of these kinds: a choice (7) or selection (14) changes
    // nothing beyond the chooser; OK asks to close it.
    for (auto word : words)
        if (readEvent (word).code == EditorEvent::closeRequest && chooser != nullptr && chooser->isShown())
            showObjectChooser (kind, false, 0, 0);
}

//==============================================================================
void MainComp::showFxcSelector (bool show, int slotKind, int channel, int chain)
{
    if (! show)
    {
        if (fxcSelector == nullptr)
            return;

        closeFxcSelector();

        if (getEngine().getPreviousPageCode() != PageCode::fxChains)
            restorePanel (getEngine().getPreviousPageCode());

        raiseKeyboard();
        return;
    }

    if (fxcSelector == nullptr)
    {
        fxcSelector = std::make_unique<FxcSelClass> (getEngine());
        auto* page = fxcSelector.get();

        PageHooks hooks;
        hooks.isShown = [page] { return page->isShown(); };
        hooks.relayout = [this, page]
        {
            const auto area = pageArea();
            page->showAt (page->getChannel(), page->getSlotKind(), area.getX(), area.getY(),
                          area.getWidth(), area.getHeight(), page->getCurrentChain());
        };
        hooks.broadcaster = page;
        hooks.changed = [this] { fxcSelectorChanged(); };

        addPage (*page, std::move (hooks));
    }

    fxcSelector->createList (slotKind);
    fxcSelector->getList()->setTypeAndChannel (slotKind, channel);
    fxcSelector->setBank (4, 0);

    getEngine().enterPage (PageCode::fxChains);

    const auto area = pageArea();
    fxcSelector->showAt (channel, slotKind, area.getX(), area.getY(), area.getWidth(), area.getHeight(), chain);
    raiseKeyboard();
}

void MainComp::closeFxcSelector()
{
    if (fxcSelector == nullptr)
        return;

    // Closed from its own CLOSE: off the screen now, deleted after that call has returned.
    fxcSelector->hide();
    removePage (*fxcSelector);
    deferredDeletion.deleteLater (std::move (fxcSelector));
}

void MainComp::fxcSelectorChanged()
{
    if (fxcSelector == nullptr)
        return;

    juce::Array<juce::int64> words;
    fxcSelector->takeEvents (words);

    for (auto word : words)
        handleFxcEvent (word);
}

void MainComp::handleFxcEvent (juce::int64 word)
{
    const auto e = readEvent (word);

    if (e.code == EditorEvent::closeRequest)
    {
        showFxcSelector (false, 0, 0, 0);
        return;
    }

    if ((e.code != EditorEvent::itemChosen && e.code != EditorEvent::itemSelected) || ! isFxSlotKind (e.type))
        return;

    const auto parameter = e.channel * 16 + e.type;

    // A choice lands in the mixer strip's FX box and is stored, told to the host and rebuilds
    // the channel's controls; a selection is only shown.
    if (e.code == eventChosen)
    {
        if (mixer != nullptr)
            mixer->handleEventWord (word, true);
        else
            plugin.setParameterFromEditor (parameter, e.value);
    }

    showChannelParameterEverywhere (parameter, e.value);

    if (fxcSelector != nullptr && fxcSelector->isShown())
        fxcSelector->showSlotTitle (e.channel, e.type, e.value);
}

void MainComp::showChannelParameterEverywhere (int parameter, int value)
{
    // the pages behind the chooser follow too, shown or not
    auto snapshot = pages;

    for (auto& entry : snapshot)
        if (entry.hooks.channelParameters != nullptr)
            entry.hooks.channelParameters->updateControlFromParameter (parameter, value);
}

void MainComp::createMixer()
{
    mixer = std::make_unique<ChMixerComp> (plugin);
    auto* page = mixer.get();

    PageHooks hooks;
    hooks.isShown = [this] { return mixerShown; };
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
    mixer->setPageBounds (area.getX(), area.getY(), area.getWidth(),
                          mixerCompact ? MixButt::rowHeight : area.getHeight());
}

void MainComp::mixerChanged()
{
    juce::Array<juce::int64> words;
    mixer->takeEvents (words);

    auto& engine = getEngine();

    for (auto word : words)
    {
        const auto e = readEvent (word);
        engine.setCurrentMidiChannel (e.channel + 1);

        if (keyboard != nullptr)
            keyboard->showChannel();

        if (e.code == EditorEvent::pageRequest && e.type == typeProgram)
        {
            // Only program mode tells the instrument which channel is edited.
            if (engine.getPlayMode() == EngineParameter::programMode)
            {
                const juce::uint8 payload[] = { 0x40, (juce::uint8) e.channel };
                engine.getPortControl().sendInstrumentSysEx (juce::MemoryBlock (payload, sizeof (payload)));
            }

            closeAllPanels();
            showProgramPage (true, e.channel, channelProgram (e.channel));
        }
        else if (e.code == EditorEvent::valueClicked && isFxSlotKind (e.type))
        {
            // a click on a strip's FX box: the chain chooser for that channel and slot
            showPanel (0, true, e.type, e.channel, e.value);
        }
    }
}

void MainComp::hideMixerPage()
{
    mixerShown = false;
    mixerCompact = false;

    if (mixer != nullptr)
    {
        if (mixer->isShown())
            mixer->hide();

        mixer->refreshProgramSlots();
    }
}

void MainComp::raiseKeyboard()
{
    if (keyboard == nullptr || ! keyboardDocked)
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

void MainComp::sendModWheel (int value)
{
    auto& engine = getEngine();
    const auto channel = engine.getCurrentMidiChannel();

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

    mixerShown = true;
    mixerCompact = false;

    if (mixer != nullptr)
    {
        placeMixer();
        mixer->show();
        mixer->refreshProgramSlots();
    }
}

void MainComp::showControlsPage (bool show)
{
    controlsShown = show;

    if (controlsPage == nullptr)
    {
        if (! show)
            return;

        controlsPage = std::make_unique<kontrols> (plugin);
        auto* page = controlsPage.get();

        PageHooks hooks;
        hooks.isShown = [this] { return controlsShown; };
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
        controlsPage->selectChannel (0);
        controlsPage->setPageBounds (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        getEngine().enterPage (PageCode::controls);
        controlsPage->setVisible (true);
        controlsPage->refreshAllControls();
    }
    else
    {
        controlsPage->setBounds (-2000, -2000, 50, 50);
        controlsPage->setVisible (false);
    }
}

void MainComp::showStpSelector (bool show, int channel, bool keepListFilter)
{
    if (! show)
    {
        setupChooserShown = false;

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
        hooks.isShown = [this] { return setupChooserShown; };
        hooks.relayout = [this]
        {
            const auto area = pageArea();
            setupChooser->showAt (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        };
        addPage (*setupChooser, std::move (hooks));
    }

    hideMixerPage();

    // Opened on every used multi, with the current one selected and shown.
    const auto current = engine.getModel().getCurrentMultiNumber();
    setupChooser->getList().setTypeAndChannel (StpSelClass::gridId, channel);

    if (keepListFilter)
        setupChooser->reloadList();
    else
        setupChooser->showAllUsed();

    setupChooser->selectQuietly (current);
    setupChooser->showSetupInfo (current);

    setupChooserShown = true;
    const auto area = pageArea();
    setupChooser->showAt (area.getX(), area.getY(), area.getWidth(), area.getHeight());
    raiseKeyboard();
}

void MainComp::showProgramPage (bool show, int channel, int program)
{
    // In program mode the mixer stays above the program page as a 62-pixel strip.
    if (show && getEngine().getPlayMode() == EngineParameter::programMode)
    {
        mixerShown = true;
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

void MainComp::showPrgSelector (bool show, int channel, int program, juce::Rectangle<int> area)
{
    if (programPage == nullptr)
    {
        programPage = std::make_unique<PrgSelClass> (plugin);
        auto* page = programPage.get();

        PageHooks hooks;
        hooks.isShown = [this] { return programPageShown; };
        hooks.relayout = [this, page]
        {
            const auto a = pageArea();
            page->showAt (programPageChannel, a.getX(), a.getY() + 62, a.getWidth(), a.getHeight() - 62);
        };
        hooks.channelParameters = page;
        hooks.controllerParameters = page;

        addPage (*page, std::move (hooks));
        page->addPrgSelListener (this);
    }

    programPageShown = show;

    if (show)
    {
        programPageChannel = channel;
        getEngine().enterPage (PageCode::programPage);

        // The channel's program is selected without a choice: its code 14 comes back here and
        // schedules the page's program information.
        auto& list = programPage->getBrowser().getList();
        list.setTypeAndChannel (ProgPanel::objectType, channel);
        programPage->getBrowser().setBank (ProgPanel::listOfAll, 0);
        list.selectById (program, false);
        programPage->showAt (channel, area.getX(), area.getY() + 62, area.getWidth(), area.getHeight() - 62);
        return;
    }

    programPage->hide();

    if (getEngine().getPlayMode() == EngineParameter::programMode)
        showMixerPage (true);
}

void MainComp::toggleMidiSetupPanel (bool show)
{
    if (! show)
    {
        closeMidiSetupPanel();
        return;
    }

    midiSetupShown = true;

    if (midiSetupPanel == nullptr)
    {
        midiSetupPanel = std::make_unique<MIDI_Setup>();
        midiSetupPanel->addListener (this);
        MidiSetupHandler (getEngine()).fillPanel (*midiSetupPanel);

        addChildComponent (*midiSetupPanel);
        midiSetupPanel->setAlwaysOnTop (false);
        midiSetupPanel->setAlwaysOnTop (true);
        midiSetupPanel->setBounds (0, 0, getWidth(), getHeight());
        midiSetupPanel->setAlwaysOnTop (false);
        midiSetupPanel->setAlwaysOnTop (true);
        midiSetupPanel->setVisible (true);
    }

    getEngine().sendIdentityRequest();
}

void MainComp::closeMidiSetupPanel()
{
    midiSetupShown = false;
    MidiSetupHandler (getEngine()).savePortChoice();
    removeMidiSetupPanel();
}

void MainComp::removeMidiSetupPanel()
{
    midiSetupShown = false;

    // A closed panel reports nothing more, even from a callback still running.
    if (midiSetupPanel != nullptr)
        midiSetupPanel->removeListener (this);

    deferredDeletion.deleteLater (std::move (midiSetupPanel));
}

void MainComp::showInfoPanel (bool show, int channel)
{
    infoShown = show;

    if (! show)
    {
        if (infoPanel != nullptr)
            infoPanel->hide();

        return;
    }

    if (infoPanel == nullptr)
    {
        infoPanel = std::make_unique<VinfoPclass> (getEngine());
        addChildComponent (*infoPanel);
        infoPanel->addChangeListener (this);
    }

    infoPanel->showForChannel (channel, 16, 64, getWidth() - 32, getHeight() - 64);
}

void MainComp::showTransferDialog (bool show, int mode)
{
    if (! show)
    {
        transferShown = false;

        if (transferDialog != nullptr)
        {
            transferDialog->removeChangeListener (this);
            deferredDeletion.deleteLater (std::move (transferDialog));
        }

        return;
    }

    if (transferDialog != nullptr)
        return;

    transferDialog = std::make_unique<RecTrn> (getEngine());
    addChildComponent (*transferDialog);
    transferDialog->addChangeListener (this);
    transferDialog->setAlwaysOnTop (false);
    transferDialog->setAlwaysOnTop (true);
    transferDialog->setMode (mode);
    transferDialog->setBounds (0, 64, getWidth(), getHeight());
    transferDialog->setVisible (true);
    transferShown = true;
}

void MainComp::showWriteDialog (bool show, int kind, int channel, int number, int command)
{
    if (show)
    {
        if (writeDialog == nullptr)
        {
            writeDialog = std::make_unique<WriteSnd> (getEngine(), kind, number, channel);
            addChildComponent (*writeDialog);
            writeDialog->addChangeListener (this);
        }

        writeDialog->showFor (16, getWidth() - 32, command);
        return;
    }

    if (writeDialog != nullptr)
    {
        writeDialog->removeChangeListener (this);
        deferredDeletion.deleteLater (std::move (writeDialog));
    }

    if (kind == typeSetup)
    {
        // The instrument answers a written multi with messages that must not change the editor:
        // the mode switch opens the input-suppression window.
        plugin.switchPlayMode (EngineParameter::multiMode);
        modeShown = EngineParameter::multiMode;
        refreshModeButtons();

        if (number > 0)
            getEngine().getModel().setCurrentMultiNumber (number);

        // The multi just written and read back is the one the chooser shows.
        if (setupChooser != nullptr && number > 0)
            setupChooser->getList().selectById (number, false);
    }
}

void MainComp::openLibraryWindow (bool open)
{
    if (! open)
    {
        libraryContent = nullptr;
        libraryWindow.reset();
        return;
    }

    if (libraryWindow != nullptr)
    {
        libraryWindow->toFront (true);
        libraryWindow->setVisible (false);
        libraryWindow->setVisible (true);
        return;
    }

    libraryWindow = std::make_unique<Lib_Manager_Win>();

    auto content = std::make_unique<Lib_Manager_Comp> (plugin);
    libraryContent = content.get();
    libraryWindow->setContentOwned (content.release(), true);
    libraryContent->window = libraryWindow.get();

    libraryContent->setSize (900, 620);
    libraryWindow->centreWithSize (900, 620);
    libraryContent->addChangeListener (this);
    libraryWindow->toFront (true);
    libraryWindow->setVisible (true);
}

void MainComp::chooseArrangementFile()
{
   #if JUCE_MODAL_LOOPS_PERMITTED
    juce::PopupMenu menu;
    menu.addSectionHeader (plugin.getProgramName (plugin.getCurrentProgram()).trim());
    menu.addItem (arrangementFileLoad, "Load Arrangement...");
    menu.addItem (arrangementFileSave, "Save Arrangement...");

    chooseArrangementFile (menu.show());
   #endif
}

bool MainComp::chooseArrangementFile (int choice)
{
    if (choice == arrangementFileLoad)
    {
        if (! fileMan.browse (FileMan::browseOpen, 8, {}))
            return false;

        const auto data = loadFileToMemoryBlock (juce::File (fileMan.chosenPath));

        if (data.isEmpty())
            return false;

        plugin.setCurrentProgramStateInformation (data.getData(), (int) data.getSize());
        return true;
    }

    if (choice == arrangementFileSave)
    {
        if (! fileMan.browse (FileMan::browseSave, 108, "Untitled"))
            return false;

        juce::MemoryBlock chunk;
        plugin.getCurrentProgramStateInformation (chunk);
        return saveMemoryBlockToFile (chunk, juce::File (fileMan.chosenPath));
    }

    return false;
}
