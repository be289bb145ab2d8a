/*
 * Connects a VST 2 host to the MIDI engine. processBlock generates MIDI clock under midiLock,
 * passes host MIDI through to the output port and refills the host buffer from the engine's queue.
 * Host programs are the PlugBank slots, and applying one loads its record into the parameter map
 * and sends it through applyArrangementToEngine. Host parameter writes go through
 * applyHostParameter. Engine-side changes arrive in changeListenerCallback and go to the host
 * through notifyHostOfParameter, whose setParameter call re-enters applyHostParameter, so the
 * order in which the map is written decides what is sent. appliedSlot records which slot's record
 * is in effect, and the destructor saves settings and bank to files that the constructor reads
 * back.
 */
#include "plugin/VendraAudioProcessor.h"
#include "arrangements/StateChunks.h"
#include "editor/VendraAudioProcessorEditor.h"
#include "plugin/DataFolder.h"
#include "plugin/HostMidiRouting.h"

VendraAudioProcessor::VendraAudioProcessor (MidiPortLayer* portLayer, MidiClock* midiClock)
    : AudioProcessor (BusesProperties().withInput  ("Input",  juce::AudioChannelSet::stereo(), true)
                                       .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      engine (portLayer, midiClock),
      transportPosition (MidiClockState::makePositionRecord ({}))
{
    // Reserves the clock buffer's storage up front, so the clock events added on the audio thread
    // fit without growing it.
    clockBuffer.ensureSize (clockBufferBytes);

    // changeListenerCallback drains the engine's pending parameter changes whenever this
    // broadcaster fires; the destructor removes the listener before the engine goes.
    engine.getHandlerComp().addChangeListener (this);
    setLatencySamples (0);

    numParameters = engine.getParameterMap().size();
    // One flag per index that isParameterIndex accepts, plus one, so beginParameterGesture can
    // index the vector without growing it.
    gestureFlags.assign ((size_t) numParameters + 1, false);

    // The bank always holds 64 records; a saved bank file is copied over the defaults.
    auto& bank = plugBank;
    bank.fillDefaults();

    // Goes through the same chunk check as a host restore, so a file in another format is ignored
    // and the defaults stay.
    const auto bankFile = defaultArrangementBankFile();

    if (bankFile.existsAsFile())
    {
        const auto data = loadFileToMemoryBlock (bankFile);
        setStateInformation (data.getData(), (int) data.getSize());
    }
}

VendraAudioProcessor::~VendraAudioProcessor()
{
    // Unsubscribed first so no change callback reaches a half-destroyed processor.
    engine.getHandlerComp().removeChangeListener (this);

    {
        // Every gesture begun by beginParameterGesture is still open here, because only this loop
        // ends them.
        const juce::ScopedLock sl (gestureLock);

        // The host's gestures go through the legacy slots that the VST 2 wrapper listens to.
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        for (auto index : gestureList)
            endParameterChangeGesture (index);
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    }

    juce::MemoryBlock settings, bank;
    // The settings chunk holds the current parameter map as one record, and the bank chunk holds
    // all 64 slots.
    getCurrentProgramStateInformation (settings);
    getStateInformation (bank);

    // Written only when the bytes differ from the file, and the bank file is what the constructor
    // loads next time.
    saveMemoryBlockToFileWhenDifferent (settings, defaultArrangementFile());
    saveMemoryBlockToFileWhenDifferent (bank, defaultArrangementBankFile());
}

void VendraAudioProcessor::tellHostProgramsChanged()
{
    // Tells the host both to re-read program names and to re-read parameter values in one update.
    updateHostDisplay (ChangeDetails().withProgramChanged (true).withParameterInfoChanged (true));
}

bool VendraAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Exactly one stereo bus each way, so the VST 2 wrapper reports 2 in / 2 out.
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void VendraAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // The engine keeps only whole sample rates, so a host rate of 48000.0 is stored as 48000.
    setSampleRateIndex (sampleRate);
    engine.setBlockSize (samplesPerBlock);
    setLatencySamples (0);

    {
        const juce::ScopedLock sl (midiLock);
        // Under midiLock because processBlock uses the clock generator under the same lock.
        midiClockState.setEnabled (engine.isClockOn());
    }

    // Drops host MIDI queued before this start, so stale events never reach the next block.
    engine.clearHostMidi();
}

void VendraAudioProcessor::releaseResources()
{
    {
        const juce::ScopedLock sl (midiLock);
        midiClockState.setEnabled (engine.isClockOn());
    }

    engine.clearHostMidi();
}

void VendraAudioProcessor::setSampleRateIndex (double rate)
{
    engine.setSampleRate ((double) HostMidiRouting::wholeSampleRate (rate));
}

void VendraAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const auto numSamples = buffer.getNumSamples();
    const auto hostRate = HostMidiRouting::wholeSampleRate (getSampleRate());

    // A host that never told its rate keeps the engine's.
    if (hostRate > 0 && hostRate != (int) engine.getSampleRate())
        setSampleRateIndex (hostRate);

    // Follows the real buffer length, which can be shorter than the size prepareToPlay announced.
    engine.setBlockSize (numSamples);
    const auto wholeRate = (int) engine.getSampleRate();

    {
        const juce::ScopedLock sl (midiLock);
        auto& ports = engine.getPortControl();

        // Clock is generated only while an output port is open, starting from the position saved
        // at the end of the previous block.
        if (ports.isOutputOpen())
        {
            midiClockState.generate (transportPosition, &clockBuffer, numSamples, engine.getSampleRate());

            if (! clockBuffer.isEmpty())
            {
                // Generated data is sent only when the engine's clock is on, and it is discarded
                // otherwise.
                midiClockState.setEnabled (engine.isClockOn());

                if (engine.isClockOn())
                    ports.sendBufferTimed (clockBuffer, engine.getCurrentMidiLatency(), (double) wholeRate);

                // Emptied after each use so the next block's clock starts from nothing.
                clockBuffer.clear();
            }
        }
    }

    // Runs after the clock, taking midiLock again on its own.
    handleHostMidi (midiMessages, numSamples, wholeRate);

    // Clears only output channels beyond the inputs; the audio itself passes through untouched.
    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);

    auto* hostPlayHead = getPlayHead();
    // Saved for the next block's clock. Without a play head an empty position is recorded.
    transportPosition = MidiClockState::makePositionRecord (hostPlayHead != nullptr ? hostPlayHead->getPosition()
                                                                                : juce::Optional<juce::AudioPlayHead::PositionInfo>());
}

void VendraAudioProcessor::handleHostMidi (juce::MidiBuffer& hostMidi, int numSamples, int wholeSampleRate)
{
    // Held for the whole walk, so the clock code never interleaves with the thru sends.
    const juce::ScopedLock sl (midiLock);
    auto& ports = engine.getPortControl();
    const auto thru = engine.isThruHostToPort();
    const auto latency = engine.getCurrentMidiLatency();

    for (const auto metadata : hostMidi)
    {
        // Only the first three bytes decide the routing and the status word, and a message
        // copied whole would allocate when it is longer than the framework's inline storage.
        const auto head = juce::MidiMessage (metadata.data, juce::jmin (3, metadata.numBytes));

        if (thru && HostMidiRouting::passesHostThru (head))
            ports.sendMessageDelayed (metadata.data, metadata.numBytes, metadata.samplePosition, latency, (double) wholeSampleRate);

        // Every message is tracked, whether or not it passed thru.
        trackHostMidiMessage (head);
    }

    // The host's incoming events are removed, so they are not echoed back, and the buffer is then
    // filled with the engine's outgoing host MIDI.
    hostMidi.clear();
    engine.drainHostMidi (hostMidi, numSamples);
}

void VendraAudioProcessor::trackHostMidiMessage (const juce::MidiMessage& message)
{
    HostMidiRouting::trackHostMidiMessage (message, [this] (juce::uint32 word) { engine.postStatusWord (word); });
}

//==============================================================================
int VendraAudioProcessor::getCurrentProgram()
{
    return engine.getCurrentSlot();
}

void VendraAudioProcessor::setCurrentProgram (int slot)
{
    // Slots outside 0..63 are ignored.
    if (juce::isPositiveAndBelow (slot, getNumPrograms()))
        applyStoredRecord (slot);
}

void VendraAudioProcessor::applyStoredRecord (int slot)
{
    auto& bank = plugBank;
    juce::MemoryBlock record;

    {
        // Making the slot current and copying its record together keeps a rename or a capture from
        // seeing one slot's name with another's record.
        const juce::ScopedLock sl (bank.getLock());
        engine.setCurrentSlot (slot);
        bank.copyRecord (slot, record);
    }

    bank.applyRecord (record, engine.getParameterMap());
    applyArrangementToEngine();
    // Set last because applyArrangementToEngine resets appliedSlot to -1.
    appliedSlot = slot;
}

const juce::String VendraAudioProcessor::getProgramName (int slot)
{
    return plugBank.getRecordName (slot);
}

void VendraAudioProcessor::changeProgramName (int slot, const juce::String& name)
{
    if (! juce::isPositiveAndBelow (slot, getNumPrograms()))
        return;

    auto& bank = plugBank;
    // Renaming also makes the slot current, so the next capture uses this name.
    const juce::ScopedLock sl (bank.getLock());
    bank.setRecordName (slot, name);
    engine.setCurrentSlot (slot);
}

void VendraAudioProcessor::getStateInformation (juce::MemoryBlock& dest)
{
    // Serialises all 64 records after the bank chunk header.
    StateChunks::appendBankChunk (dest, plugBank.getAllRecords());
}

void VendraAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! StateChunks::isBankChunk (data, sizeInBytes))
        return;

    auto& bank = plugBank;
    const auto slot = engine.getCurrentSlot();

    // The arrangement in effect stays the current slot's stored record: when the bank replaces
    // the record of the slot applied last (a host that selects the program before it restores
    // the bank), the new record is applied. A bank restored before any apply sends nothing.
    const auto slotApplied = appliedSlot.load() == slot;
    // Example: the host selected slot 3 and then restores a bank whose record 3 differs, so before
    // and after differ and slot 3 is applied again. With appliedSlot at -1 the bank is only
    // stored.
    juce::MemoryBlock before, after;

    if (slotApplied)
        bank.copyRecord (slot, before);

    bank.loadRecords (static_cast<const char*> (data) + StateChunks::bankHeaderSize,
                      (size_t) (sizeInBytes - StateChunks::bankHeaderSize));

    if (! slotApplied)
        return;

    bank.copyRecord (slot, after);

    if (after != before)
        applyStoredRecord (slot);
}

void VendraAudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& dest)
{
    auto& bank = plugBank;
    juce::MemoryBlock record;

    {
        // The slot and its name are read under the bank lock, and the record is captured from the
        // live parameter map.
        const juce::ScopedLock sl (bank.getLock());
        const auto slot = engine.getCurrentSlot();
        bank.captureRecord (record, engine.getParameterMap(), bank.getRecordName (slot), slot);
    }

    StateChunks::appendSettingsChunk (dest, record);
}

void VendraAudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    if (! StateChunks::isSettingsChunk (data, sizeInBytes))
        return;

    // Takes exactly one record's bytes after the settings header.
    juce::MemoryBlock record (static_cast<const char*> (data) + StateChunks::settingsHeaderSize, PlugBank::recordSize);
    plugBank.applyRecord (record, engine.getParameterMap());
    // Applied like a slot, but it leaves appliedSlot at -1 because the record came from no slot.
    applyArrangementToEngine();
}

//==============================================================================
int VendraAudioProcessor::getNumParameters()
{
    // Refreshed on each call, so isParameterIndex follows the map's current size.
    numParameters = engine.getParameterMap().size();
    return numParameters;
}

const juce::String VendraAudioProcessor::getParameterName (int index)
{
    return isParameterIndex (index) ? engine.getParameterNameWithChannel (index) : juce::String();
}

float VendraAudioProcessor::getParameter (int index)
{
    // Indices out of range read as 0.
    return isParameterIndex (index) ? engine.getParameterMap().getNormalisedValue (index) : 0.0f;
}

const juce::String VendraAudioProcessor::getParameterText (int index)
{
    if (! isParameterIndex (index))
        return {};

    auto& map = engine.getParameterMap();

    // A program number shows with its bank, the parameter just before it.
    return engine.getModel().getParameterText (map.getFormatId (index), map.getValue (index),
                                               index > 0 ? map.getValue (index - 1) : 0);
}

void VendraAudioProcessor::setParameter (int index, float normalisedValue)
{
    if (isParameterIndex (index))
        applyHostParameter (index, engine.getParameterMap().toRawValue (index, normalisedValue));
}

const juce::String VendraAudioProcessor::getInputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

const juce::String VendraAudioProcessor::getOutputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

//==============================================================================
void VendraAudioProcessor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Broadcasts from any other source are ignored.
    if (source != &engine.getHandlerComp())
        return;

    juce::Array<int> indices, values;
    engine.takePendingParameterChanges (indices, values);

    for (int i = 0; i < indices.size(); ++i)
    {
        // A multi chosen as bank and number goes out once, with both halves in place.
        if (indices.getUnchecked (i) == multiBankIndex && i + 1 < indices.size()
             && indices.getUnchecked (i + 1) == multiNumberIndex)
        {
            applyMultiChange (values.getUnchecked (i), values.getUnchecked (i + 1));
            ++i;
            continue;
        }

        notifyHostOfParameter (indices.getUnchecked (i), values.getUnchecked (i));
    }

    // Once for everything stored without a notice since the last update.
    if (engine.takeHostValuesChanged())
        updateHostDisplay (ChangeDetails().withParameterInfoChanged (true));
}

void VendraAudioProcessor::applyHostParameter (int index, int rawValue)
{
    auto& map = engine.getParameterMap();

    if (! map.contains (index))
        return;

    using namespace EngineParameter;
    const auto kind = map.getKind (index);

    // A program number is sent even when unchanged, but only while program change with automation
    // is on. Example: bank 2 and number 5 send program 2*128+5 = 261 on the channel's program
    // slot.
    if (kind == kindProgramNumber)
    {
        if (! engine.isProgramChangeWithAutomation())
            return;

        const auto channel = map.getChannel (index);
        const auto programIndex = channelParameter (channel, programSlot);

        map.setValue (index, rawValue);
        const auto program = map.getValue (channelParameter (channel, programBankSlot)) * 128 + rawValue;
        engine.sendParameterWithLatency (programIndex, program);
        engine.postParameterEvent (programIndex, program);
        return;
    }

    // For every other kind an unchanged value stops here, which the callers of
    // notifyHostOfParameter rely on to decide what is sent.
    if (rawValue == map.getValue (index))
        return;

    switch (kind)
    {
        case kindChannelProgram: case kindMulti: case kindProgramBank:
            map.setValue (index, rawValue);
            return;

        // Chain parameters written by the host are neither stored nor sent.
        case kindInsertChain: case kindAux1Chain: case kindAux2Chain:
            return;

        case kindMultiBank: case kindMultiNumber:
        {
            map.setValue (index, rawValue);
            // The stored halves combine into one multi, for example bank 1 and number 10 give 138.
            const auto multi = map.getValue (multiBankParameter) * 128 + map.getValue (multiNumberParameter);
            engine.sendParameterWithLatency (multiParameter, multi);
            engine.postParameterEvent (multiParameter, multi);
            return;
        }

        default:
            map.setValue (index, rawValue);
            engine.sendParameterWithLatency (index, rawValue);
            engine.postParameterEvent (index, rawValue);
            return;
    }
}

void VendraAudioProcessor::setParameterFromEditor (int index, int rawValue)
{
    auto& map = engine.getParameterMap();

    if (! map.contains (index))
        return;

    using namespace EngineParameter;
    const auto kind = map.getKind (index);

    if (kind == kindChannelProgram)
    {
        // Channel programs go straight to the engine and never to the host.
        engine.setChannelProgram (index, rawValue, true, false);
        return;
    }

    // Every other kind first rebuilds any chain the value affects.
    engine.rebuildForChainChange (index, rawValue);

    if (kind == kindMulti)
    {
        // Stored before the host is told, so the host write finds no change; a multi is only
        // stored there anyway.
        map.setValue (index, rawValue);
        notifyHostOfParameter (index, rawValue);
        return;
    }

    // Stored after the host is told, so the host write sees a change and sends it.
    notifyHostOfParameter (index, rawValue);
    map.setValue (index, rawValue);
}

void VendraAudioProcessor::notifyHostOfParameter (int index, int rawValue)
{
    auto& map = engine.getParameterMap();

    if (! isParameterIndex (index))
        return;

    const auto range = map.getMaximum (index) - map.getMinimum (index);
    // Example: minimum 0, maximum 127 and raw 64 give 64/127 ≈ 0.504. A zero range gives 0.
    const auto normalised = range != 0 ? (float) (rawValue - map.getMinimum (index)) / (float) range : 0.0f;

    beginParameterGesture (index);
    // Re-enters applyHostParameter through the map's conversion, so whether anything is sent
    // depends on the value already stored.
    setParameter (index, normalised);

    // The host never hears of a value outside 0..1.
    sendParamChangeMessageToListeners (index, juce::jlimit (0.0f, 1.0f, normalised));
}

void VendraAudioProcessor::beginParameterGesture (int index)
{
    if (! isParameterIndex (index))
        return;

    {
        const juce::ScopedLock sl (gestureLock);

        // A gesture already open is not begun again; each index is begun at most once per
        // processor.
        if (gestureFlags[(size_t) index])
            return;

        gestureFlags[(size_t) index] = true;
        gestureList.add (index);
    }

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    beginParameterChangeGesture (index);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

void VendraAudioProcessor::applyArrangementToEngine()
{
    using namespace EngineParameter;
    auto& map = engine.getParameterMap();

    // The batch brackets every engine write below so they are reported together.
    engine.beginHostValuesBatch();

    // A play mode of 0 counts as unset and becomes program mode.
    if (map.getValue (playModeParameter) == 0)
        map.setValue (playModeParameter, programMode);

    const auto mode = map.getValue (playModeParameter);
    switchPlayMode (mode);

    // The stored multi is resent only in multi mode.
    if (mode == multiMode)
        engine.setParameterValue (multiParameter, map.getValue (multiParameter), true, true);

    // Every channel's stored program is resent, whether or not it changed.
    for (int ch = 0; ch < MidiCntrState::numChannels; ++ch)
    {
        const auto programIndex = channelParameter (ch, programSlot);
        engine.setParameterValue (programIndex, map.getValue (programIndex), true, true);
    }

    engine.postStatusWord ((juce::uint32) MidiCntrState::statusArrangementApplied);

    // An arrangement of its own; setCurrentProgram names its slot afterwards.
    appliedSlot = -1;

    // The globals the record set were stored without a notice.
    engine.noteHostValuesChanged();
    engine.endHostValuesBatch();
}

void VendraAudioProcessor::switchPlayMode (int mode)
{
    using namespace EngineParameter;

    if (mode != programMode && mode != multiMode)
        return;

    // The instrument reports what it switched to; those reports are not the user's changes.
    engine.openInputSuppressionWindow (MidiCntrState::inputSuppressionMs);
    // The mode goes to the engine before the parameter is written, inside the suppression window.
    engine.setPlayMode (mode);
    // Begins the gesture that setParameterFromEditor's host notice falls under.
    beginParameterGesture (playModeParameter);
    setParameterFromEditor (playModeParameter, mode);
}

void VendraAudioProcessor::applyMultiChange (int bank, int number)
{
    auto& map = engine.getParameterMap();
    const auto changed = map.getValue (multiBankIndex) != bank || map.getValue (multiNumberIndex) != number;

    // Stored first: the host write of each half then finds nothing new and sends nothing.
    map.setValue (multiBankIndex, bank);
    map.setValue (multiNumberIndex, number);
    notifyHostOfParameter (multiBankIndex, bank);
    notifyHostOfParameter (multiNumberIndex, number);

    if (changed)
    {
        // Example: bank 1 and number 5 give multi 133.
        const auto multi = bank * 128 + number;

        // Kept beside the pair, so that an arrangement captured now records this multi. The
        // host is not told: its range would clamp a multi above 127.
        map.setValue (EngineParameter::multiParameter, multi);
        engine.sendParameterWithLatency (EngineParameter::multiParameter, multi);
        engine.postParameterEvent (EngineParameter::multiParameter, multi);
    }
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The host's entry point: a processor built with the default port layer and clock.
    return new VendraAudioProcessor();
}

juce::AudioProcessorEditor* VendraAudioProcessor::createEditor()
{
    // The editor works on this processor object.
    return new VendraAudioProcessorEditor (*this);
}
