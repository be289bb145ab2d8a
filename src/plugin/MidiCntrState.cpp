/*
 * Keeps the engine's state between the instrument, the host and the editor: the object model, a
 * settings list, the MIDI ports and a parameter map that the other methods read and write. MIDI
 * from the instrument arrives on the input callback, passes the suppression window and the thru
 * rule, and becomes status words, host MIDI or queued InstrumentInput items. The queued items are
 * run later on the message thread, where they change parameters. A parameter change reaches the
 * host through the pending index/value arrays and handlerComp, reaches the editor through the
 * event queue and listeners, and reaches the instrument as messages sent at once or after the
 * latency. `lock` guards the queues, listeners and host MIDI, and `settingsLock` guards the
 * settings list. initialise loads settings, map, banks and programs before opening ports, and the
 * destructor saves and closes the ports before its members go.
 */
#include "plugin/MidiCntrState.h"
#include "midi/ObjectTransfer.h"
#include "midi/InstrumentSysEx.h"
#include "model/InstrumentCommand.h"
#include "model/ObjectTypes.h"
#include "plugin/DataFolder.h"
#include "plugin/HostMidiRouting.h"
#include "plugin/InstrumentMessages.h"
#include "model/ProgramRecord.h"

#include <optional>
#include "model/VirtualParameterTable.h"
#include "plugin/SettingsList.h"
#include "widgets/FeelAndLook.h"
#include "widgets/StsResor.h"

// Every lastProgramOnChannel entry starts at -1, and handlerComp and feelAndLook exist before
// initialise runs. initialise then puts program 1 on each channel and opens the ports.
MidiCntrState::MidiCntrState (MidiPortLayer* layerToUse, MidiClock* clockToUse)
    : portLayer (layerToUse), midiClock (clockToUse)
{
    // putProgramOnChannel rejects programs below 1, so -1 never equals an accepted program, and
    // the first put on each channel does its full work.
    for (auto& p : lastProgramOnChannel)
        p = -1;

    handlerComp = std::make_unique<HandlerComp>();
    feelAndLook = std::make_unique<FeelAndLook>();
    initialise();
}

// The pictures object is created on the first call and kept for later ones. The assertion checks
// in debug builds that the call comes from the message thread.
StsResor& MidiCntrState::getPictures()
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (pictures == nullptr)
        pictures = std::make_unique<StsResor>();

    return *pictures;
}

// The timer is stopped first so that timerCallback cannot run during teardown. Mode 1 writes the
// settings list, and the second save writes the banks that changed. Ports close before any member
// goes, because the input still calls into this object.
MidiCntrState::~MidiCntrState()
{
    stopTimer();
    loadOrSaveSettingsList (1);
    saveObjectDataFiles();

    closePorts();

    const juce::ScopedLock sl (lock);
    listeners.clear();
}

// The previous page is recorded only on a real change. Pages 3, 5, 5 leave previousPageCode at 3,
// not 5.
void MidiCntrState::enterPage (int code) noexcept
{
    if (code == pageCode)
        return;

    previousPageCode = pageCode;
    pageCode = code;
}

// The order matters. The map is built before programs are put on channels because
// putProgramOnChannel writes into it, and banks load before the first multi and the programs.
// initialised becomes true only after the puts, so noteHostValuesChanged stays silent during
// start-up, and ports open last.
void MidiCntrState::initialise()
{
    // The reset is repeated here so that a second initialise does not see program 1 as already
    // present through the exchange in putProgramOnChannel, which would skip every channel.
    for (auto& p : lastProgramOnChannel)
        p = -1;

    loadOrSaveSettingsList (0);

    {
        const juce::ScopedLock sl (settingsLock);

        // The run-time items are appended after whatever was loaded from the file, each holding
        // "0". They are not saved as part of the defaults, because the file is written before they
        // are added.
        for (int i = 0; i < SettingsList::numRunTimeItems; ++i)
            settingsList.add ("0");

        SettingsList::checkChannelItem (settingsList);
    }

    currentMidiChannel = 1;

    parameterMap.build();

    loadBanks();
    loadFirstMulti();

    // Channels are counted from 0 here, and each channel gets program 1.
    for (int ch = 0; ch < numChannels; ++ch)
        putProgramOnChannel (1, ch);

    initialised = true;
    openPorts();
}

//==============================================================================
void MidiCntrState::loadBanks()
{
    // The program, multi and FX chain factory banks are loaded from the same plug-in data folder.
    const auto folder = getPluginDataFolder();
    model.loadFactoryBank (ObjectType::program, folder);
    model.loadFactoryBank (ObjectType::multi, folder);
    model.loadFactoryBank (ObjectType::fxChain, folder);
}

void MidiCntrState::loadFirstMulti()
{
    // Record 1 of the setup bank's store becomes the current multi, and the current multi number
    // is set to match.
    model.getCurrentMulti().loadMulti (model.getSetupBank().store.extractRecord (1));
    model.setCurrentMultiNumber (1);
}

void MidiCntrState::copyProgramToEditObject (int program, int channel)
{
    model.putProgramRecordOnChannel (program, channel);
}

// The result is an empty block when the channel has no edit object.
// fillChannelBlockFromCommonBytes then ignores it, because its size is below 30.
juce::MemoryBlock MidiCntrState::getProgramCommonBytes (int channel) const
{
    if (auto* edit = model.getProgramEdit (channel))
        return edit->getCommonBytes();

    return {};
}

// midiPorts is built first because portChoice is given a reference to *midiPorts. A second call
// replaces both objects.
void MidiCntrState::openSavedPorts()
{
    midiPorts = std::make_unique<MIDI_PORTS_Control> (portLayer, midiClock);
    portChoice = std::make_unique<MidiPortChoice> (*midiPorts, getPluginDataFolder(), this);
    portChoice->openSavedPorts();
}

void MidiCntrState::closePorts()
{
    // The input calls this engine until its controller is gone: close before any member goes.
    portChoice.reset();
    // portChoice goes first because it holds a reference to the midiPorts object being destroyed
    // next.
    midiPorts.reset();
}

bool MidiCntrState::openPort (bool isInput, int index)
{
    // The result is false while the ports have not been created.
    return midiPorts != nullptr && midiPorts->openPort (isInput, index, this);
}

// A delay of 0 makes the other overload send at once instead of timed.
void MidiCntrState::sendParameterToInstrument (int index, int rawValue)
{
    sendParameterToInstrument (index, rawValue, 0, getSampleRate());
}

//==============================================================================
bool MidiCntrState::appendHostMidiOut (const juce::MidiMessage& message)
{
    // Every host-MIDI method takes `lock`. Appends from the input or UI side therefore cannot
    // interleave with drainHostMidi moving messages into the host buffer.
    const juce::ScopedLock sl (lock);
    return hostMidiOut.append (message);
}

bool MidiCntrState::sendHostPitchBend (int channel, int value14Bit)
{
    const juce::ScopedLock sl (lock);
    return hostMidiOut.appendPitchBend (channel, value14Bit);
}

bool MidiCntrState::sendHostModWheel (int channel, int value)
{
    const juce::ScopedLock sl (lock);
    return hostMidiOut.appendModWheel (channel, value);
}

void MidiCntrState::drainHostMidi (juce::MidiBuffer& hostBuffer, int numSamples)
{
    const juce::ScopedLock sl (lock);
    hostMidiOut.drainInto (hostBuffer, numSamples);
}

void MidiCntrState::clearHostMidi()
{
    const juce::ScopedLock sl (lock);
    hostMidiOut.clear();
}

//==============================================================================
void MidiCntrState::openPorts()
{
    // The saved ports are opened before the flags are read, so the thru and clock flags change
    // only after the ports exist.
    openSavedPorts();

    {
        const juce::ScopedLock sl (settingsLock);
        // Each flag is on only when its item reads as exactly 1; any other number leaves it off.
        clockOn = SettingsList::readNumber (settingsList, SettingsList::clockItem) == 1;
        thruHostToPort = SettingsList::readNumber (settingsList, SettingsList::thruHostToPortItem) == 1;
        thruPortToHost = SettingsList::readNumber (settingsList, SettingsList::thruPortToHostItem) == 1;
        programChangeWithAutomation = SettingsList::readNumber (settingsList, SettingsList::programChangeItem) == 1;
    }

    loadLatencySettings();
}

// Mode 0 reads the settings list, and any other mode writes it. The write copies the list under
// settingsLock through getSettingsItems.
void MidiCntrState::loadOrSaveSettingsList (int mode)
{
    const auto file = settingsListFile();

    if (mode != 0)
    {
        SettingsList::writeText (file, SettingsList::join (getSettingsItems()));
        return;
    }

    // A first start writes the defaults, then reads them back like any saved list.
    if (! file.existsAsFile())
    {
        makeDefaultSettings();
        SettingsList::writeText (file, SettingsList::join (getSettingsItems()));
    }

    // The file is read outside the lock, and only the assignment holds settingsLock.
    auto items = SettingsList::itemsFromText (SettingsList::readText (file));

    const juce::ScopedLock sl (settingsLock);
    settingsList = items;
}

void MidiCntrState::makeDefaultSettings()
{
    const juce::ScopedLock sl (settingsLock);
    settingsList = SettingsList::makeDefaultItems();
}

// The block is copied out under settingsLock, then moved into the fixed atomic table that
// audio-side readers use without a lock. The count is the smaller of the two sizes: 10 values into
// an 8-entry table keeps the first 8.
void MidiCntrState::loadLatencySettings()
{
    juce::Array<int> table;

    {
        const juce::ScopedLock sl (settingsLock);
        table = SettingsList::applyLatencyBlock (settingsList);
    }

    const auto count = juce::jmin (table.size(), (int) latencyTable.size());

    for (int i = 0; i < count; ++i)
        latencyTable[(size_t) i] = table.getUnchecked (i);

    // The count is set after the entries are written, and the mode and size code return to 0 on
    // every reload.
    numLatencyEntries = count;
    latencyMode = 0;
    latencySizeCode = 0;
}

juce::StringArray MidiCntrState::getSettingsItems() const
{
    const juce::ScopedLock sl (settingsLock);
    return settingsList;
}

juce::String MidiCntrState::getSettingsItem (int index) const
{
    const juce::ScopedLock sl (settingsLock);
    // juce::StringArray returns an empty string for an out-of-range index, so a bad index gives ""
    // rather than failing.
    return settingsList[index];
}

void MidiCntrState::setSettingsItem (int index, const juce::String& text)
{
    const juce::ScopedLock sl (settingsLock);

    // An out-of-range index is ignored, and the list is never grown here.
    if (juce::isPositiveAndBelow (index, settingsList.size()))
        settingsList.set (index, text);
}

int MidiCntrState::getNumSettingsItems() const
{
    const juce::ScopedLock sl (settingsLock);
    return settingsList.size();
}

void MidiCntrState::saveObjectDataFiles (const juce::MemoryBlock& programImage,
                                         const juce::MemoryBlock& setupImage,
                                         const juce::MemoryBlock& fxChainImage)
{
    // Each image goes to its own cache file, in the order program, setup, FX chain.
    saveMemoryBlockToFile (programImage, programCacheFile());
    saveMemoryBlockToFile (setupImage, setupCacheFile());
    saveMemoryBlockToFile (fxChainImage, fxChainCacheFile());
}

int MidiCntrState::saveObjectDataFiles()
{
    // The value returned is whatever model.saveChangedBankFiles reports for the data folder.
    return model.saveChangedBankFiles (getPluginDataFolder());
}

void MidiCntrState::setSampleRate (double newRate)
{
    // The rate is truncated to whole hertz before use. 44100.7 becomes 44100, and that value
    // chooses the latency index.
    const auto whole = (int) newRate;
    sampleRate = (double) whole;
    sampleRateIndex = SettingsList::sampleRateIndexFor (whole);
}

int MidiCntrState::getCurrentMidiLatency() const
{
    const auto index = sampleRateIndex.load();
    // The result is 0 when the rate's index lies beyond the loaded entries. With index 3 and 2
    // entries, no latency is applied.
    return index < numLatencyEntries.load() ? latencyTable[(size_t) index].load() : 0;
}

juce::Array<int> MidiCntrState::getLatencyTable() const
{
    juce::Array<int> table;

    for (int i = 0; i < numLatencyEntries.load(); ++i)
        table.add (latencyTable[(size_t) i].load());

    return table;
}

//==============================================================================
void MidiCntrState::notifyListeners()
{
    // The list is walked from the end. Both posting methods call this while holding `lock`, so
    // each stateChanged runs inside that lock.
    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked (i)->stateChanged();
}

void MidiCntrState::postStatusWord (juce::uint32 word)
{
    const juce::ScopedLock sl (lock);
    // The word is queued and the listeners are notified under one lock, so a listener that takes
    // the words finds this one.
    statusQueue.push (word);
    notifyListeners();
}

juce::int64 MidiCntrState::makeParameterEvent (int index, int value) noexcept
{
    return EditorEvent::make (EditorEvent::parameterChanged, index, 0, 0, value);
}

void MidiCntrState::postParameterEvent (int index, int value)
{
    const juce::ScopedLock sl (lock);
    eventQueue.push (makeParameterEvent (index, value));
    notifyListeners();
}

void MidiCntrState::takeStatusWords (juce::Array<juce::uint32>& dest)
{
    const juce::ScopedLock sl (lock);
    statusQueue.takeAll (dest);
}

void MidiCntrState::takeEditorEvents (juce::Array<juce::int64>& dest)
{
    const juce::ScopedLock sl (lock);
    eventQueue.takeAll (dest);
}

// A null listener is ignored, and adding the same listener twice keeps one entry.
void MidiCntrState::addStateListener (stateListener* listener)
{
    const juce::ScopedLock sl (lock);

    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void MidiCntrState::removeStateListener (stateListener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.removeFirstMatchingValue (listener);
}

//==============================================================================
void MidiCntrState::queueParameterChange (int index, int value)
{
    {
        // The index and value arrays grow together under the lock, so the nth index always pairs
        // with the nth value.
        const juce::ScopedLock sl (lock);
        pendingIndices.add (index);
        pendingValues.add (value);
    }

    // The change message is sent after the lock is released. JUCE delivers it asynchronously, and
    // several sends before delivery give one callback.
    handlerComp->sendChangeMessage();
}

// The pending changes are appended to the caller's arrays rather than replacing them. clearQuick
// keeps the storage for the next batch.
void MidiCntrState::takePendingParameterChanges (juce::Array<int>& indices, juce::Array<int>& values)
{
    const juce::ScopedLock sl (lock);
    indices.addArray (pendingIndices);
    values.addArray (pendingValues);
    pendingIndices.clearQuick();
    pendingValues.clearQuick();
}

//==============================================================================
void MidiCntrState::openInputSuppressionWindow (int milliseconds)
{
    // A new window restarts the timer at full length. A 200 ms window reopened after 150 ms keeps
    // input suppressed until 350 ms.
    if (isTimerRunning())
        stopTimer();

    inputSuppressed = true;
    startTimer (milliseconds);
}

void MidiCntrState::timerCallback()
{
    // The window is one-shot: the first tick lifts suppression and stops the timer.
    inputSuppressed = false;
    stopTimer();
}

//==============================================================================
int MidiCntrState::getLastProgramOnChannel (int channel) const noexcept
{
    // The result is -1 for a channel out of range and for a channel that has had no program yet.
    return juce::isPositiveAndBelow (channel, (int) numChannels) ? lastProgramOnChannel[(size_t) channel].load() : -1;
}

void MidiCntrState::putProgramOnChannel (int program, int channel)
{
    // Programs below 1 and channels outside 0 to numChannels-1 are ignored.
    if (program < 1 || ! juce::isPositiveAndBelow (channel, (int) numChannels))
        return;

    // exchange stores the new program and returns the old one in a single atomic step. Of two
    // threads putting the same program, only the first goes on to do the work.
    if (lastProgramOnChannel[(size_t) channel].exchange (program) == program)
        return;

    // The record is copied into the edit object first. The chain slots are filled from its common
    // bytes next, and the controls are then rebuilt from the chain values just stored.
    copyProgramToEditObject (program, channel);
    fillChannelBlockFromCommonBytes (channel, program, getProgramCommonBytes (channel));

    using namespace EngineParameter;
    rebuildChannelControls (channel, parameterMap.getValue (channelParameter (channel, insertChainSlot)),
                            parameterMap.getValue (channelParameter (channel, aux1ChainSlot)),
                            parameterMap.getValue (channelParameter (channel, aux2ChainSlot)));

    // Pan, level and sends were stored without telling the host.
    noteHostValuesChanged();
}

// Nothing is reported before initialise finishes. Inside a batch only a flag is set, and the
// batch's end reports once.
void MidiCntrState::noteHostValuesChanged()
{
    if (! initialised)
        return;

    if (hostValuesBatchDepth > 0)
    {
        hostValuesChangedInBatch = true;
        return;
    }

    hostValuesChanged = true;
    handlerComp->sendChangeMessage();
}

void MidiCntrState::endHostValuesBatch()
{
    // Only the end of the outermost batch reports, and exchange clears the flag. At depth 2 the
    // inner end leaves depth 1 and does nothing; the outer end reaches 0 and reports once if
    // anything changed.
    if (--hostValuesBatchDepth == 0 && hostValuesChangedInBatch.exchange (false))
        noteHostValuesChanged();
}

void MidiCntrState::fillChannelBlockFromCommonBytes (int channel, int program, const juce::MemoryBlock& commonBytes)
{
    // Blocks under 30 bytes are ignored. byte() gives 0 past the end, so a 30-byte block sets the
    // chain and send values from offsets 84 to 109 to 0.
    if (commonBytes.getSize() < 30 || ! juce::isPositiveAndBelow (channel, (int) numChannels))
        return;

    auto byte = [&commonBytes] (int n) -> int
    {
        return n < (int) commonBytes.getSize() ? (int) static_cast<const juce::uint8*> (commonBytes.getData())[n] : 0;
    };

    using namespace EngineParameter;
    auto set = [this, channel] (int slot, int value) { parameterMap.setValue (channelParameter (channel, slot), value); };

    // A chain number is two bytes, high byte first. Bytes 1 and 2 give chain 258.
    set (insertChainSlot, byte (84) * 256 + byte (85));
    set (insertOutSlot, byte (83) & 1);
    set (aux1ChainSlot, byte (96) * 256 + byte (97));
    // One byte holds both level and out flag. 0xC5 gives level 69 (0x45) and out 1.
    set (aux1LevelSlot, byte (86) & 127);
    set (aux1OutSlot, byte (86) >> 7);
    set (aux2ChainSlot, byte (108) * 256 + byte (109));
    set (aux2LevelSlot, byte (87) & 127);
    set (aux2OutSlot, byte (87) >> 7);
    // The pan byte is centred on 64; the parameter is centred on 0 (-64..64).
    set (panSlot, juce::jlimit (-64, 64, byte (58) - 64));
    // The level byte is read as signed, so 0xF6 becomes -10.
    set (levelSlot, (int) (juce::int8) byte (55));
    // The program is also split into bank and number. Program 300 gives bank 2 and number 44.
    set (programSlot, program);
    set (programBankSlot, program / 128);
    set (programNumberSlot, program % 128);
}

//==============================================================================
void MidiCntrState::setParameterValue (int index, int rawValue, bool tellHost, bool postEvent)
{
    // Unknown indices are ignored, and channel-program parameters take their own path.
    if (! parameterMap.contains (index))
        return;

    const auto kind = parameterMap.getKind (index);

    if (kind == EngineParameter::kindChannelProgram)
    {
        setChannelProgram (index, rawValue, tellHost, postEvent);
        return;
    }

    // The controls are rebuilt before the map is updated. rebuildForChainChange uses the new value
    // for the changed chain and reads the other chains from the map.
    rebuildForChainChange (index, rawValue);

    // The host is queued first, then the map is stored, then the editor event is posted.
    if (tellHost)
        queueParameterChange (index, rawValue);

    parameterMap.setValue (index, rawValue);

    if (postEvent)
        postParameterEvent (index, rawValue);
}

void MidiCntrState::setChannelProgram (int index, int program, bool tellHost, bool postEvent)
{
    using namespace EngineParameter;
    // The channel program is put on the channel before the host or editor hear of it.
    const auto channel = parameterMap.getChannel (index);
    putProgramOnChannel (program, channel);

    if (tellHost)
    {
        // The host is told through the bank and number parameters, not through `index`. Program
        // 130 sends bank 1 and number 2.
        queueParameterChange (channelParameter (channel, programBankSlot), program / 128);
        queueParameterChange (channelParameter (channel, programNumberSlot), program % 128);
    }

    if (postEvent)
        postParameterEvent (index, program);
}

void MidiCntrState::sendParameterWithLatency (int index, int rawValue)
{
    // The delay follows the current sample rate's entry in the latency table, and is 0 when there
    // is none.
    sendParameterToInstrument (index, rawValue, getCurrentMidiLatency(), getSampleRate());
}

//==============================================================================
// MIDI from the instrument

bool MidiCntrState::passesInputSuppression (const juce::MidiMessage& m) noexcept
{
    // The window hides the instrument's reaction to our own mode and program changes; identity
    // and transfer replies answer our requests and must not be lost in it.
    const auto* raw = m.getRawData();
    // Only SysEx of at least 5 bytes can pass. Universal non-real-time messages with sub-ID 0x06
    // pass, as do instrument messages whose sixth byte is an object-protocol command. The size > 5
    // check keeps raw[5] inside the message.
    const auto size = m.getRawDataSize();

    if (size < 5 || raw[0] != 0xF0)
        return false;

    if (raw[1] == 0x7E && raw[3] == 0x06)
        return true;

    return size > 5 && raw[2] == InstrumentSysEx::family && raw[3] == InstrumentSysEx::model
            && InstrumentCommand::isObjectProtocol (raw[5]);
}

void MidiCntrState::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m)
{
    // The engine's answers to the instrument go out from here at once, not through the queue
    // that the audio thread uses.
    std::optional<MIDI_PORTS_Control::ScopedDirectSends> directSends;

    // The direct-send scope is held for the whole handler, and only when ports exist.
    if (midiPorts != nullptr)
        directSends.emplace (*midiPorts);

    const auto* raw = m.getRawData();
    const auto size = m.getRawDataSize();

    // An empty message is dropped after the scope opens, so nothing is sent for it.
    if (size < 1)
        return;

    if (inputSuppressed && ! passesInputSuppression (m))
    {
        // The rest of a long message whose start was let through belongs to it; a message held
        // back ends any unfinished one, so its own rest is not joined to it.
        const auto continuesSysEx = ! sysExAssembly.isEmpty() && (raw[0] < 0x80 || raw[0] == 0xF7);

        if (! continuesSysEx)
        {
            // A held-back start of SysEx clears any partly assembled message. Its later data bytes
            // then find an empty assembly and are dropped as well.
            if (raw[0] == 0xF0)
                sysExAssembly.reset();

            return;
        }
    }

    // The channel comes from the low nibble of the status byte. The data bytes read as 0 when the
    // message is shorter.
    const auto status = (int) raw[0];
    const auto ch = status & 0x0F;
    const auto d1 = size > 1 ? (int) raw[1] : 0;
    const auto d2 = size > 2 ? (int) raw[2] : 0;

    if (thruPortToHost)
    {
        // With thru on, clock bytes return before any handling. With thru off, they match none of
        // the branches below and are ignored as well.
        if (status == 0xF8)
            return;

        passThruToHost (m);
    }

    // Controller 123 is routed to the note handler so it is never queued as a controller.
    // handleNoteMessage posts nothing for it.
    if (m.isNoteOn() || m.isNoteOff() || (m.isController() && d1 == 123))
    {
        handleNoteMessage (m);
    }
    else if (m.isController())
    {
        // Bank-select MSB (CC 0) is dropped. CC 32 is queued, and runInstrumentInput keeps it as
        // the bank for the next program change.
        if (d1 == 0)
            return;

        queueInstrumentInput ({ InstrumentInput::controller, ch, d1, d2, {} });

        // The mod wheel is also posted as a status word, besides being queued as a controller.
        if (d1 == 1)
            postStatusWord (HostMidiRouting::makeStatusWord (0xB0, ch, 1, d2));
    }
    else if (m.isProgramChange())
    {
        queueInstrumentInput ({ InstrumentInput::programChange, ch, d1, 0, {} });
    }
    else if (m.isPitchWheel())
    {
        // The 14-bit bend value is data2 << 7 | data1 ORed into the word. data1 0 and data2 64
        // give 8192, the centre.
        postStatusWord (HostMidiRouting::makeStatusWord (0xE0, ch, 0, 0) | (juce::uint32) ((d2 << 7) | d1));
    }
    else if (status == 0xF0)
    {
        assembleSysEx (raw, size, true);
    }
    else if (! sysExAssembly.isEmpty() && (raw[0] < 0x80 || raw[0] == 0xF7))
    {
        // only the rest of the long message: a clock or other status between its pieces is no
        // part of it
        assembleSysEx (raw, size, false);
    }
}

void MidiCntrState::passThruToHost (const juce::MidiMessage& m)
{
    // Only CC 0, 1 and 32, notes and program changes are forwarded to the host; every other
    // message stops here.
    if (m.isController())
    {
        const auto cc = m.getControllerNumber();

        if (cc == 0 || cc == 1 || cc == 32)
            appendHostMidi (m);
    }
    else if (m.isNoteOnOrOff() || m.isProgramChange())
    {
        appendHostMidi (m);
    }
}

void MidiCntrState::assembleSysEx (const juce::uint8* data, int size, bool startsMessage)
{
    // A new start discards any unfinished message.
    if (startsMessage)
        sysExAssembly.reset();

    sysExAssembly.append (data, (size_t) size);

    const auto n = sysExAssembly.getSize();
    const auto* bytes = static_cast<const juce::uint8*> (sysExAssembly.getData());

    // The message is complete only when it begins with 0xF0 and ends with 0xF7. Pieces "F0 ..."
    // then "... F7" are handled after the second piece.
    if (n > 0 && bytes[0] == 0xF0 && bytes[n - 1] == 0xF7)
    {
        // A copy is taken before the reset, so the handler works on its own block while assembly
        // starts clean.
        auto complete = sysExAssembly;
        sysExAssembly.reset();
        handleSysExMessage (complete);
    }
}

// The callback's own bytes are not used. Whatever has been assembled is flushed as a message, even
// without a closing 0xF7.
void MidiCntrState::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double)
{
    if (sysExAssembly.isEmpty())
        return;

    auto message = sysExAssembly;
    sysExAssembly.reset();
    handleSysExMessage (message);
}

void MidiCntrState::handleNoteMessage (const juce::MidiMessage& m)
{
    // JUCE numbers channels 1 to 16, and the status words use 0 to 15.
    const auto ch = m.getChannel() - 1;

    if (m.isNoteOn())
        postStatusWord (HostMidiRouting::makeStatusWord (0x90, ch, m.getNoteNumber(), m.getVelocity()));
    else if (m.isNoteOff())
        postStatusWord (HostMidiRouting::makeStatusWord (0x80, ch, m.getNoteNumber(), 0));
}

void MidiCntrState::handleSysExMessage (juce::MemoryBlock& message)
{
    const auto n = message.getSize();
    const auto* b = static_cast<const juce::uint8*> (message.getData());

    // Identity-style replies go to detection.
    if (n > 3 && b[3] == 0x06 && b[1] == 0x7E)
    {
        juce::MemoryBlock reply (message);
        detection.handleIdentityReply (reply);
    }
    else if (n > 3 && b[2] == InstrumentSysEx::family && b[3] == InstrumentSysEx::model)
    {
        // Instrument messages lose their leading 0xF0 but keep the closing byte. While a transfer
        // is open they go to the transfer inbox; otherwise they are queued for the message thread.
        juce::MemoryBlock body (b + 1, n - 1);

        if (transferOpen)
            model.getTransferInbox().storeIncomingMessage (body);
        else
            queueInstrumentInput ({ InstrumentInput::programEdit, 0, 0, 0, std::move (body) });
    }

    // The caller's block is emptied, because the message is taken by reference. Other SysEx is
    // dropped.
    message.reset();
}

//==============================================================================
void MidiCntrState::queueInstrumentInput (InstrumentInput&& input)
{
    {
        const juce::ScopedLock sl (lock);

        // The queue is bounded: when it is full, the oldest item is dropped to make room.
        if (pendingInput.size() >= maxPendingInput)
            pendingInput.pop_front();

        pendingInput.push_back (std::move (input));
    }

    // The update is triggered after the lock is released.
    inputUpdater.triggerAsyncUpdate();
}

bool MidiCntrState::hasPendingInstrumentInput() const
{
    const juce::ScopedLock sl (lock);
    return ! pendingInput.empty();
}

void MidiCntrState::handlePendingInstrumentInput()
{
    JUCE_ASSERT_MESSAGE_THREAD
    std::deque<InstrumentInput> work;

    {
        const juce::ScopedLock sl (lock);
        // The queue is swapped out under the lock and run outside it. The handlers take `lock`
        // again, and input arriving meanwhile lands in a fresh queue.
        work.swap (pendingInput);
    }

    for (const auto& input : work)
        runInstrumentInput (input);
}

void MidiCntrState::runInstrumentInput (const InstrumentInput& input)
{
    switch (input.kind)
    {
        case InstrumentInput::controller:
            // CC 32 only records the bank for the next program change on that channel, and it does
            // not change a parameter.
            if (input.data1 == 32)
                receivedBank[(size_t) input.channel] = input.data2;
            else
                handleControllerMessage (input.channel, input.data1, input.data2);
            break;

        case InstrumentInput::programChange:
            handleProgramChange (input.channel, input.data1);
            break;

        case InstrumentInput::programEdit:
        {
            const auto& body = input.body;
            const auto blockSet = model.handleProgramEditMessage (body);

            // Only a whole channel block that this very message stored is compared.
            if (blockSet == 4 && body.getSize() >= 10
                 && (juce::uint8) body[4] == InstrumentCommand::master && (juce::uint8) body[8] == 3)
            {
                const auto channelBlock = model.getMaster().getBlock (4);

                // The channel block holds eight bytes per channel, so a shorter block is not
                // compared.
                if (channelBlock.getSize() >= numChannels * 8)
                    compareChannelPrograms (channelBlock);
            }
            break;
        }
    }
}

void MidiCntrState::handleControllerMessage (int channel, int controller, int value)
{
    // Bank-select CCs and channels or controller numbers out of range never become parameters.
    if (controller == 0 || controller == 32 || ! juce::isPositiveAndBelow (channel, (int) numChannels)
         || ! juce::isPositiveAndBelow (controller, 128))
        return;

    const auto index = EngineParameter::controllerParameter (channel, controller);

    // An unchanged value is skipped, so a repeated CC is not echoed back to the host or editor.
    if (value == parameterMap.getValue (index))
        return;

    queueParameterChange (index, value);
    parameterMap.setValue (index, value);
    postParameterEvent (index, value);
}

void MidiCntrState::handleProgramChange (int channel, int program)
{
    if (! juce::isPositiveAndBelow (channel, (int) numChannels))
        return;

    const auto c = (size_t) channel;
    receivedProgram[c] = program;
    // The program number is combined with the last bank received. Bank 2 and program 5 give 261.
    const auto combined = receivedBank[c] * 128 + program;

    // A repeat of the same combined program on a channel is ignored.
    if (combined == receivedCombined[c])
        return;

    receivedCombined[c] = combined;
    const auto index = EngineParameter::channelParameter (channel, EngineParameter::programSlot);

    // In automation mode the program goes through setParameterValue, which tells the host but
    // posts no editor event. Otherwise host and editor are told only when the map value differs.
    if (programChangeWithAutomation)
    {
        setParameterValue (index, combined, true, false);
    }
    else
    {
        const auto differs = combined != parameterMap.getValue (index);
        setChannelProgram (index, combined, differs, differs);
    }
}

void MidiCntrState::compareChannelPrograms (const juce::MemoryBlock& channelBlock)
{
    const auto* bytes = static_cast<const juce::uint8*> (channelBlock.getData());

    for (int ch = 0; ch < numChannels; ++ch)
    {
        // Each channel's program sits at bytes 2 and 3 of its 8-byte entry, high byte first. For
        // channel 1 these are offsets 10 and 11, where 0x01 0x2C gives 300.
        const auto at = (size_t) ch * 8 + 2;

        if (at + 2 > channelBlock.getSize())
            return;

        const auto program = (bytes[at] << 8) | bytes[at + 1];

        // Outside the banks' numbers: not a program the plug-in could put on a channel.
        if (! InstrumentMessages::isSendableObjectNumber (program))
            continue;

        const auto index = EngineParameter::channelParameter (ch, EngineParameter::programSlot);
        // A stored value of 0 counts as program 1, so 0 is not seen as a difference from 1.
        const auto current = juce::jmax (1, parameterMap.getValue (index));

        if (program != current)
            setParameterValue (index, program, true, false);
    }
}

//==============================================================================
// Writes to the instrument.

void MidiCntrState::sendParameterToInstrument (int index, int rawValue, int delayMs, double sampleRateToUse)
{
    // Nothing is sent for an unknown index or before the ports exist.
    if (! parameterMap.contains (index) || midiPorts == nullptr)
        return;

    using namespace EngineParameter;
    const auto kind = parameterMap.getKind (index);
    const auto channel = parameterMap.getChannel (index);
    // k is the slot within the channel for channel parameters and -1 for any other parameter.
    const auto k = index < numChannelParameters ? index % slotsPerChannel : -1;

    // Built in fixed storage: host automation sends from the audio thread.
    MidiMessageList messages;

    // Pan is sent as CC 10 on the parameter's channel, which is clamped to 0 to 15.
    if (k == panSlot)
        messages.add ((juce::uint8) (0xB0 | juce::jlimit (0, 15, channel)), 10,
                      (juce::uint8) (InstrumentMessages::panControllerData (rawValue) & 0x7F), 0);

    // FX Alloc, AUX 1 Out and AUX 2 Out have no message of their own.
    if (k == fxAllocSlot || k == aux1OutSlot || k == aux2OutSlot)
        return;

    switch (kind)
    {
        case kindAddressedList:
        {
            InstrumentMessages::ControllerList list;

            if (InstrumentMessages::writeParameterControllerList (list, channel, k, rawValue))
                InstrumentMessages::appendControllerList (messages, list, (int) sizeof (list));

            break;
        }

        case kindChannelProgram:
            // Only sendable numbers are queued, as bank and number: 300 becomes bank 2, number 44.
            if (InstrumentMessages::isSendableObjectNumber (rawValue))
                midiPorts->queueChannelValue (channel, rawValue / 128, rawValue % 128);

            return;

        case kindMulti:
            if (InstrumentMessages::isSendableObjectNumber (rawValue))
            {
                juce::uint8 payload[InstrumentMessages::multiPayloadSize];
                InstrumentMessages::writeMultiPayload (payload, rawValue);
                midiPorts->sendInstrumentSysEx (payload, (int) sizeof (payload));
            }

            return;

        case kindPlayMode:
            // Only program and multi mode values are sent, through address 12 with a fifth address
            // of 11 on channel 0.
            if (rawValue == programMode || rawValue == multiMode)
                sendParameterMessage (0, 12, 0, 0, 0, 0, 11, rawValue);

            return;

        case kindController:
            // The controller number comes from the map, and the value keeps its low 7 bits: 200 is
            // sent as 72.
            messages.add ((juce::uint8) (0xB0 | (channel & 0x0F)), (juce::uint8) (parameterMap.getNumber (index) & 0x7F),
                          (juce::uint8) (rawValue & 0x7F), 0);
            break;

        default:
            break;
    }

    if (messages.isEmpty())
        return;

    // A delay under 1 ms is sent now; otherwise the messages are timed from the given sample rate.
    if (delayMs < 1)
        midiPorts->sendBufferNow (messages);
    else
        midiPorts->sendBufferTimed (messages, delayMs, sampleRateToUse);
}

void MidiCntrState::rebuildChannelControls (int channel, int insertChain, int aux1Chain, int aux2Chain)
{
    // A channel without an edit object keeps its controls unchanged.
    auto* edit = model.getProgramEdit (channel);

    if (edit == nullptr)
        return;

    // The chains are read before the edit object is locked, so no bank lock is taken inside it.
    auto& chains = model.getFxChainBank();
    const auto insertList = chains.extractDescriptionList (insertChain);
    const auto aux1List = chains.extractDescriptionList (aux1Chain);
    const auto aux2List = chains.extractDescriptionList (aux2Chain);

    // Two rebuilds of one channel (message thread and MIDI input) must not parse at once.
    edit->withProgramRecord ([&] (const juce::MemoryBlock& record)
    {
        // Parsing and binding happen inside the edit's record access, so the bound controls match
        // the record that was parsed.
        edit->getControlLists().parseChannelSources (VirtualParameterTable::extractDescriptionList (record),
                                                     VirtualParameterTable::extractVptBlock (record),
                                                     insertList, aux1List, aux2List);
        controllerLists.bind (channel, edit->getControlLists(), parameterMap);
    });
}

void MidiCntrState::rebuildForChainChange (int index, int newChain)
{
    using namespace EngineParameter;
    const auto kind = parameterMap.getKind (index);

    // Only chain parameters cause a rebuild.
    if (! isChainKind (kind))
        return;

    const auto channel = parameterMap.getChannel (index);
    // The changed chain uses its new value, and the others come from the map. Setting AUX 1 to
    // chain 7 rebuilds with the stored insert chain, 7, and the stored AUX 2 chain.
    auto chainIn = [&] (int chainKind, int slot)
    {
        return kind == chainKind ? newChain : parameterMap.getValue (channelParameter (channel, slot));
    };

    rebuildChannelControls (channel, chainIn (kindInsertChain, insertChainSlot),
                            chainIn (kindAux1Chain, aux1ChainSlot), chainIn (kindAux2Chain, aux2ChainSlot));
}

// The existing control lists are rebound without reparsing them.
void MidiCntrState::bindChannelControllers (int channel)
{
    if (auto* edit = model.getProgramEdit (channel))
        edit->withProgramRecord ([&] (const juce::MemoryBlock&) { controllerLists.bind (channel, edit->getControlLists(), parameterMap); });
}

juce::MemoryBlock MidiCntrState::buildParameterControllerList (int channel, int index, int value)
{
    // Indices past the channel parameters give an empty block. Otherwise the slot is index %
    // slotsPerChannel.
    if (! juce::isPositiveAndBelow (index, (int) EngineParameter::numChannelParameters))
        return {};

    return InstrumentMessages::buildParameterControllerList (channel, index % EngineParameter::slotsPerChannel, value);
}

juce::MemoryBlock MidiCntrState::buildAddressedControllerList (int channel, int a1, int a2, int a3, int a4, int a5, int value)
{
    return InstrumentMessages::buildAddressedControllerList (channel, a1, a2, a3, a4, a5, value);
}

int MidiCntrState::mapMessageValue (int mapMode, int channel, int a1, int a2, int a3, int a4, int a5, int value)
{
    // The tempo is read before the edit record is locked. Without an edit object, an empty record
    // is mapped.
    const auto tempo = model.getMaster().getTempo();

    if (auto* edit = model.getProgramEdit (channel))
        return edit->withProgramRecord ([&] (juce::MemoryBlock& record)
        {
            return InstrumentMessages::mapRecordValue (mapMode, a1, a2, a3, a4, a5, value, record, tempo);
        });

    juce::MemoryBlock noRecord;
    return InstrumentMessages::mapRecordValue (mapMode, a1, a2, a3, a4, a5, value, noRecord, tempo);
}

void MidiCntrState::sendParameterMessage (int mapMode, int a1, int channel, int a2, int a3, int a4, int a5, int value)
{
    // The channel and addresses keep their low 8 bits, so 0x1FF becomes 0xFF. The value is not
    // masked here.
    channel &= 0xFF;
    a1 &= 0xFF; a2 &= 0xFF; a3 &= 0xFF; a4 &= 0xFF; a5 &= 0xFF;

    // A value is mapped through the channel's record only when mapMode is not 0.
    if (mapMode != 0)
        value = mapMessageValue (mapMode, channel, a1, a2, a3, a4, a5, value);

    InstrumentMessages::ControllerList list;
    InstrumentMessages::writeAddressedControllerList (list, channel, a1, a2, a3, a4, a5, value);
    sendControllerList (list, (int) sizeof (list));
}

void MidiCntrState::sendAddressedControllerList (int channel, int a5, int value)
{
    InstrumentMessages::ControllerList list;
    // The first four addresses are fixed at 1, 0, 0, 0, and only the fifth varies.
    InstrumentMessages::writeAddressedControllerList (list, channel, 1, 0, 0, 0, a5, value);
    sendControllerList (list, (int) sizeof (list));
}

// Controller lists are always sent at once, with no latency.
void MidiCntrState::sendControllerList (const juce::uint8* list, int numBytes)
{
    if (midiPorts == nullptr)
        return;

    MidiMessageList messages;
    InstrumentMessages::appendControllerList (messages, list, numBytes);
    midiPorts->sendBufferNow (messages);
}

void MidiCntrState::sendPitchBendToInstrument (int channel, int value, bool alsoHost)
{
    // The host gets the bend whether or not an instrument port is open.
    if (alsoHost)
        sendHostPitchBend (channel, value);

    if (midiPorts != nullptr && midiPorts->isOutputOpen())
        midiPorts->sendBufferNow (InstrumentMessages::pitchBend (channel, value));
}

void MidiCntrState::sendNoteOnToInstrument (int channel, int note, int velocity)
{
    if (midiPorts != nullptr && midiPorts->isOutputOpen())
        midiPorts->sendBufferNow (InstrumentMessages::noteOn (channel, note, velocity));
}

void MidiCntrState::sendNoteOffToInstrument (int channel, int note)
{
    if (midiPorts != nullptr)
        midiPorts->sendBufferNow (InstrumentMessages::noteOff (channel, note));
}

//==============================================================================
void MidiCntrState::sendObjectNameMessage (int command, int number, int value, const juce::String& name)
{
    // Nothing is sent without ports or for a number outside the sendable range. The SysEx unit
    // comes from the ports.
    if (midiPorts != nullptr && InstrumentMessages::isSendableObjectNumber (number))
        midiPorts->sendSysEx (InstrumentMessages::nameMessage (midiPorts->getSysExUnit(), command, number, value, name));
}

void MidiCntrState::sendEditBufferDump (int target)
{
    // The table window edits its channel's own program, so that program's list is what it writes.
    juce::MemoryBlock list;

    if (auto* edit = model.getProgramEdit (target))
        list = edit->withProgramRecord ([] (const juce::MemoryBlock& record) { return VirtualParameterTable::extractDescriptionList (record); });

    // A channel without an edit object sends part 4 with an empty list.
    sendInstrumentMessage (InstrumentMessages::partMessageBody (target, 4, list));
}

void MidiCntrState::sendObjectDump (int slot, int target)
{
    // One copy of the record for all three parts, so a record replaced meanwhile is never mixed.
    const auto record = model.getProgramBank().getProgramRecord (slot);
    juce::MemoryBlock common;

    // An empty record leaves the common part empty. Otherwise the common bytes are followed by at
    // most nameSize bytes from the start of the record.
    if (! record.isEmpty())
    {
        common = ProgramRecord::getCommonBytes (record);
        common.append (record.getData(), (size_t) juce::jmin ((int) record.getSize(), (int) ProgramRecord::nameSize));
    }

    // The parts go out in the order description list (4), VPT block (5), then common and name (0).
    sendInstrumentMessage (InstrumentMessages::partMessageBody (target, 4, ProgramRecord::getDescriptionList (record)));
    sendInstrumentMessage (InstrumentMessages::partMessageBody (target, 5, ProgramRecord::getVptBlock (record)));
    sendInstrumentMessage (InstrumentMessages::partMessageBody (target, 0, common));
}

void MidiCntrState::requestObject (int kind, int number)
{
    // Only program and multi requests are accepted, and any other kind gives type 0 and returns.
    const auto type = kind == requestProgram ? (int) ObjectType::program
                                             : (kind == requestMulti ? (int) ObjectType::multi : 0);

    if (type == 0 || ! InstrumentMessages::isSendableObjectNumber (number))
        return;

    // Armed as a single-object read, so the reply is read and stored in its slot.
    auto& inbox = model.getTransferInbox();
    // The inbox is cleared and armed for this one number before the request is sent, so the reply
    // cannot arrive to an unarmed inbox.
    inbox.clearPendingMessages();
    ObjectTransfer::openInbox (inbox, type, number, number, ObjectTransferMode::receiveOne);

    sendInstrumentMessage (InstrumentMessages::objectInfoRequestBody (type, number));
}
