/*
 * Drains the engine's queued status words and editor events on the message thread and routes them
 * to the shown pages. It also carries the play-mode logic, the top-bar commands and the program
 * and multi choices. handleAsyncUpdate first deletes dialogs queued by earlier closes, then
 * handles status words before parameter events. A play-mode change is checked on a short timer
 * against modeShown, and setPlayMode sets modeShown first, so only changes made outside the editor
 * reset the panels. Change notifications from pages go to the changed hook of the page whose
 * broadcaster sent them.
 */
#include "editor/MainComp.h"
#include "model/EditorEvent.h"
#include "plugin/VendraAudioProcessor.h"

MainComp::EventFields MainComp::readEvent (juce::int64 word) noexcept
{
    return { EditorEvent::getCode (word), EditorEvent::getId (word), EditorEvent::getType (word),
             EditorEvent::getChannel (word), EditorEvent::getValue (word) };
}

bool MainComp::isFxSlotKind (int type) noexcept
{
    // Exactly the types 0, 3 and 6 count as FX slot kinds.
    return type == 0 || type == 3 || type == 6;
}

//==============================================================================
void MainComp::stateChanged()
{
    // Several calls before the update runs give a single handleAsyncUpdate, which drains every
    // word queued by then.
    triggerAsyncUpdate();
}

void MainComp::handleAsyncUpdate()
{
    // Deletion happens here, in a later callback, so a dialog closed from inside its own handler
    // is gone only after that handler has returned.
    deferredDeletion.deleteWaiting();

    juce::Array<juce::uint32> words;
    juce::Array<juce::int64> events;

    getEngine().takeStatusWords (words);
    getEngine().takeEditorEvents (events);

    for (auto word : words)
        handleStatusWord (word);

    // Only parameter-change events are handled; other event codes queued by the engine are
    // skipped.
    for (auto word : events)
    {
        if (EditorEvent::getCode (word) != EditorEvent::parameterChanged)
            continue;

        handleParameterEvent (EditorEvent::getId (word), EditorEvent::getParameterValue (word));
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

    // Ids that are not in the map fall through to the play-mode check.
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
        // Restarting the timer on each play-mode event means a burst of them leads to a single
        // check 25 ms after the last one.
        startTimer (25);
    }
}

void MainComp::handleStatusWord (juce::uint32 word)
{
    // The top byte selects the case; for MIDI words it holds the status byte, bits 16 to 19 hold
    // the channel and the low bits the data. For 0x90030064 the case is note-on, with channel 3
    // and velocity 0x64 = 100.
    switch (word >> 24)
    {
        case DeviceDetection::onlineWord >> 24:
        {
            const auto text = getEngine().getConnectedModelName() + ": ON-LINE";
            footer->setStatusText (text);

            if (midiSetupPanel != nullptr)
                midiSetupPanel->getStatusLabel().setText (text);

            break;
        }

        case DeviceDetection::offlineWord >> 24:
            footer->setStatusText ("OFF-LINE");

            if (midiSetupPanel != nullptr)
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
            // Only controller 1, the modulation wheel, is passed on.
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
            // Bits 7 to 13 give the coarse seven bits of the bend value: a centred 0x2000 gives
            // 64.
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
    // Stopping first makes the timer fire once per request.
    stopTimer();

    if (pendingParameter != playModeParameter)
        return;

    pendingParameter = 0;

    // setPlayMode writes modeShown before switching, so the editor's own switches match here; a
    // mismatch means the mode changed elsewhere.
    if (readParameter (playModeParameter) != modeShown)
    {
        closeAllPanels();
        showMixerPage (true);
    }
}

void MainComp::refreshModeButtons()
{
    if (mixer != nullptr)
        mixer->refreshProgramSlots();

    if (isControlsShown())
        controlsPage->refreshAllControls();

    if (getEngine().getParameterMap().contains (playModeParameter))
    {
        const auto mode = readParameter (playModeParameter);

        // Mode values other than program and multi leave both buttons as they were.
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
    // Keyboard notifications are handled first and never reach the page hooks.
    if (keyboardChanged (source))
        return;

    auto snapshot = pages;

    for (auto& entry : snapshot)
    {
        if (entry.hooks.broadcaster == source && entry.hooks.changed)
        {
            // Only the first page with a matching broadcaster is notified; the loop runs over a
            // copy because the hook may remove pages.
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
        const auto code = EditorEvent::getCode (w);

        if (code == WriteSnd::eventClose)
        {
            showWriteDialog (false, 0, 0, 0, 0);
            return;
        }

        if (code == WriteSnd::eventReadBack)
        {
            // A read-back passes the event's type as kind and its value as number, so a written
            // multi is selected when the dialog closes.
            showWriteDialog (false, EditorEvent::getType (w), 0, EditorEvent::getUnsignedValue (w), 0);
            return;
        }

        if (code == WriteSnd::eventMidiSetup)
        {
            showWriteDialog (false, 0, 0, 0, 0);
            toggleMidiSetupPanel (true);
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
        const auto code = EditorEvent::getCode (w);
        const auto kind = EditorEvent::getType (w);
        const auto channel = EditorEvent::getChannel (w);
        const auto number = EditorEvent::getUnsignedValue (w);

        // The first close or write request ends the loop, and later words are dropped with the
        // panel.
        if (code == EditorEvent::closeRequest)
        {
            showInfoPanel (false, 0);
            return;
        }

        if (code == EditorEvent::writeStoreRequest || code == EditorEvent::writeDumpRequest)
        {
            showInfoPanel (false, 0);
            // The request code becomes the write dialog's command, so store and dump open in the
            // matching mode.
            showWriteDialog (true, kind, channel, number, code);
            return;
        }
    }
}

void MainComp::appBarCommand (int id)
{
    // The receive dialog keeps the top bar inert until its CLOSE.
    if (isTransferShown())
        return;

    // While the MIDI setup panel is shown, any command just closes it, so the MIDI button works as
    // a toggle.
    if (isMidiSetupShown())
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
        case AppBar::commandAbout:      showPanel (panelAbout, ! isAboutShown(), 0, 0, 0); break;
        case AppBar::commandKeys:       showPanel (panelKeyboard, ! isKeyboardDocked(), 0, 0, 0); break;
        default: break;
    }
}

void MainComp::setPlayMode (int mode)
{
    auto& engine = getEngine();
    // modeShown is set before the plug-in switches, so the timer check sees no outside change.
    modeShown = mode;

    // Touches only a button whose state differs, leaving the program and multi buttons opposite to
    // each other.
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
        // The engine counts MIDI channels from 1, the pages from 0: channel 1 is index 0.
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
        // A sent program is split into bank and number: program 300 gives bank 300 / 128 = 2 and
        // number 300 % 128 = 44.
        engine.queueParameterChange (EngineParameter::channelParameter (channel, EngineParameter::programBankSlot), program / 128);
        engine.queueParameterChange (EngineParameter::channelParameter (channel, EngineParameter::programNumberSlot), program % 128);
    }
    else
    {
        // Without sending, the whole program number goes out as one parameter event.
        engine.postParameterEvent (EngineParameter::channelParameter (channel, EngineParameter::programSlot), program);
    }

    if (isProgramPageShown())
        programPage->scheduleProgramInfo (channel, program);
}

void MainComp::setupChosen (int setup, bool sending)
{
    auto& engine = getEngine();

    if (sending)
    {
        // Split the same way as programs: setup 130 gives bank 1 and number 2.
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

    // Setup zero or less, or an empty record, leaves the current multi as it is.
    if (setup > 0 && ! keepEdits)
    {
        const auto record = model.getSetupBank().getStore().extractRecord (setup);

        if (record.getSize() > 0)
            model.getCurrentMulti().loadMulti (record);
    }

    // The current multi number and the chooser's info change only while the setup chooser is
    // shown.
    if (isSetupChooserShown())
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
        // Choices and selections act only for program-type objects.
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
        // The event's type picks the panel to close through panelByObjectType.
        case EditorEvent::closeRequest:     showPanel (panelByObjectType, false, e.type, e.channel, e.value); break;
        case EditorEvent::writeStoreRequest: showWriteDialog (true, typeSetup, 0, e.value, WriteSnd::commandEdit); break;
        default:    break;
    }
}
