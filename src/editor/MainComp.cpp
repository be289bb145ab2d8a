#include "editor/MainComp.h"
#include "editor/MidiSetupHandler.h"
#include "model/EditorEvent.h"
#include "plugin/SettingsList.h"
#include "plugin/VendraAudioProcessor.h"
#include "widgets/EmbeddedPictures.h"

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
        typeProgram = 11,
        typeSetup = 114
    };
}

//==============================================================================
MainComp::MainComp (VendraAudioProcessor& p)
    : AudioProcessorEditor (p), plugin (p)
{
    logo = EmbeddedPictures::load ("editorLogo");

    built = false;
    createChildren();

    getEngine().addStateListener (this);

    // Words queued while no editor was open are delivered now, not at the next post.
    triggerAsyncUpdate();
}

MainComp::~MainComp()
{
    if (midiSetupPanel != nullptr)
        midiSetupPanel.reset();

    if (aboutPanel != nullptr)
    {
        aboutPanel->stopTimer();
        aboutPanel->exitModalState (0);
        aboutPanel.reset();
    }

    deferredDeletion.deleteWaiting();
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

    setSize (1028, 730);

    // The off-line word comes first; the answer puts the model on-line.
    engine.sendIdentityRequest();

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

    if (midiSetupShown && midiSetupPanel != nullptr)
        midiSetupPanel->setSize (w, h - 84);

    footer->setBounds (16, h - 24, w - 32, 20);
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

    {
        auto& engine = getEngine();
        const juce::ScopedLock sl (engine.getLock());
        engine.takeStatusWords (words);
        engine.takeEditorEvents (events);
    }

    for (auto word : words)
        handleStatusWord (word);

    for (auto word : events)
    {
        const auto w = (juce::uint64) word;

        if (((w >> 48) & 0xffff) != EditorEvent::parameterChanged)
            continue;

        const auto raw = (int) (w & 0xffff);
        handleParameterEvent ((int) ((w >> 32) & 0xffff), raw >= 32770 ? raw - 65536 : raw);
    }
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

        // Channel and controller parameters go to the mixer, controls and program pages when
        // those are built and shown.
        if (group == EngineParameter::channelGroup || group == EngineParameter::controllerGroup)
            return;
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

        // Note-on levels, the modulation wheel and pitch bend are shown by the mixer's meters,
        // the keyboard's wheels and the controls page, which are not part of this build.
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
    if (getEngine().getParameterMap().contains (playModeParameter))
    {
        const auto mode = readParameter (playModeParameter);

        if (mode == EngineParameter::programMode || mode == EngineParameter::multiMode)
        {
            appBar->getProgramButton()->setToggleState (mode == EngineParameter::programMode);
            appBar->getMultiButton()->setToggleState (mode == EngineParameter::multiMode);
        }
    }
}

//==============================================================================
void MainComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == appBar.get())
    {
        appBarCommand (appBar->reportedId);
        return;
    }

    if (aboutPanel != nullptr && source == aboutPanel.get())
    {
        if (aboutShown)
            showPanel (panelAbout, false, 0, 0, 0);

        return;
    }
}

void MainComp::appBarCommand (int id)
{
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

    if (mode == 1)
    {
        engine.openInputSuppressionWindow (MidiCntrState::inputSuppressionMs);
        engine.playMode = 1;
        plugin.beginParameterGesture (playModeParameter);
        plugin.setParameterFromEditor (playModeParameter, 1);
        setButtons (true);

        const auto channel = engine.currentMidiChannel.load();
        const auto program = channelProgram (channel - 1);
        closeAllPanels();
        showProgramPage (true, channel - 1, program);
    }
    else if (mode == 2)
    {
        engine.openInputSuppressionWindow (1000);
        engine.openInputSuppressionWindow (MidiCntrState::inputSuppressionMs);
        engine.playMode = 2;
        plugin.beginParameterGesture (playModeParameter);
        plugin.setParameterFromEditor (playModeParameter, 2);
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

    if (programPageShown)
        programPageChannel = channel;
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

    if (setup > 0)
    {
        const auto record = model.getSetupBank().getStore().extractRecord (setup);

        if (record.getSize() > 0)
            model.getCurrentMulti().loadMulti (record);
    }

    if (setupChooserShown)
        model.setCurrentMultiNumber (setup);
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
            aboutPanel->exitModalState (0);
            deferredDeletion.deleteLater (std::move (aboutPanel));
        }

        if (show)
        {
            aboutPanel = std::make_unique<AboutPanel> (getEngine(), value);
            addAndMakeVisible (*aboutPanel);
            aboutPanel->setBounds (0, 0, w, h);
            aboutPanel->setAlwaysOnTop (true);
            aboutPanel->addChangeListener (this);
            aboutPanel->enterModalState (true, nullptr, false);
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
        // The keyboard itself is not part of this build: docking only changes the layout.
        keyboardDocked = show;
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
}

void MainComp::closeAllPanels()
{
    if (controlsShown)
        showControlsPage (false);

    if (mixerShown)
        hideMixerPage();

    if (programPageShown)
    {
        showPrgSelector (false, 0, 0, contentArea());
        raiseKeyboard();
    }

    if (setupChooserShown)
        showStpSelector (false, 0);
}

void MainComp::hideMixerPage()
{
    mixerShown = false;
}

void MainComp::raiseKeyboard()
{
    // Raised only while docked; the keyboard is not part of this build.
}

void MainComp::showMixerPage (bool show)
{
    mixerShown = show;
}

void MainComp::showControlsPage (bool show)
{
    controlsShown = show;
}

void MainComp::showStpSelector (bool show, int)
{
    setupChooserShown = show;

    if (show)
        hideMixerPage();

    raiseKeyboard();
}

void MainComp::showProgramPage (bool show, int channel, int program)
{
    // In program mode the mixer stays above the program page as a 62-pixel strip.
    if (show && getEngine().playMode == EngineParameter::programMode)
        mixerShown = true;

    showPrgSelector (show, channel, program, contentArea());
    raiseKeyboard();
}

void MainComp::showPrgSelector (bool show, int channel, int, juce::Rectangle<int>)
{
    programPageShown = show;

    if (show)
    {
        programPageChannel = channel;
    }
    else if (getEngine().playMode == EngineParameter::programMode)
    {
        showMixerPage (true);
    }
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

void MainComp::showInfoPanel (bool show, int)
{
    infoShown = show;
}

void MainComp::showTransferDialog (bool, int)
{
    // The receive and transmit dialog is not part of this build; its shown flag stays false so
    // that the top bar, which it would make inert, keeps working.
    transferShown = false;
}

void MainComp::openLibraryWindow (bool)
{
    // The arrangement library window is not part of this build.
}
