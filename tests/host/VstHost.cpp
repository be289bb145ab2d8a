/*
 * Runs a VST 2 plug-in inside the test process: the constructor loads the library and calls its
 * VSTPluginMain with the static hostCallback, and every later request goes through dispatch to the
 * effect's dispatcher. The effect's resvd1 field carries the owning VstHost so the callback can
 * find it, with a thread-local pointer covering calls made while VSTPluginMain is still running.
 * The callback records automation, edit gestures, display updates and outgoing MIDI under
 * callbackLock, since the plug-in may call it from another thread. Calls go construct, check
 * isLoaded, open, then process, sendMidi or dispatch, then close; the destructor closes and sends
 * effClose.
 */
#include "VstHost.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#if defined (_WIN32)
 #define WIN32_LEAN_AND_MEAN
 #include <windows.h>
 #include <shlobj.h>
#else
 #include <dlfcn.h>
#endif

namespace
{
    // Set only while VSTPluginMain runs, when resvd1 is not yet filled; thread_local keeps hosts
    // built on different threads apart.
    thread_local VstHost* hostBeingCreated = nullptr;

    // The display-update opcode, whose number fst leaves open.
    constexpr int audioMasterUpdateDisplayOpcode = 42;

   #if defined (_WIN32)
    // Takes the path by value to turn forward slashes into backslashes; returns null when loading
    // fails.
    void* loadLibrary (std::string path)
    {
        for (auto& c : path)
            if (c == '/')
                c = '\\';

        return reinterpret_cast<void*> (::LoadLibraryA (path.c_str()));
    }

    void* findSymbol (void* library, const char* name)
    {
        return reinterpret_cast<void*> (::GetProcAddress (static_cast<HMODULE> (library), name));
    }
   #else
    // RTLD_NOW resolves every symbol at load, so an unresolved one fails here with null rather
    // than on first use; RTLD_LOCAL keeps the plug-in's symbols out of the global scope.
    void* loadLibrary (const std::string& path)             { return ::dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL); }
    void* findSymbol (void* library, const char* name)      { return ::dlsym (library, name); }
   #endif
}

std::string VstHost::getDataFolder()
{
   #if defined (_WIN32)
    char appData[MAX_PATH] = {};

    // A failed folder lookup yields an empty string rather than a path.
    if (::SHGetFolderPathA (nullptr, CSIDL_APPDATA, nullptr, 0, appData) != S_OK)
        return {};

    return std::string (appData) + "\\Vendra NV8 SE";
   #else
    auto* home = std::getenv ("HOME");
    return std::string (home != nullptr ? home : "") + "/.config/Vendra NV8 SE";
   #endif
}

VstHost::VstHost (const std::string& libraryPath)
{
    library = loadLibrary (libraryPath);

    // On a failed load or a missing entry point the effect stays null, which isLoaded reports;
    // nothing is thrown.
    if (library == nullptr)
        return;

    using MainFunction = AEffect* (*) (t_fstPtrInt (*) (AEffect*, int, int, t_fstPtrInt, void*, float));
    auto main = reinterpret_cast<MainFunction> (findSymbol (library, "VSTPluginMain"));

    if (main == nullptr)
        return;

    // Callbacks made during main find the host through hostBeingCreated; it is cleared right
    // after, so later callbacks depend on resvd1.
    hostBeingCreated = this;
    effect = main (&VstHost::hostCallback);
    hostBeingCreated = nullptr;

    if (effect != nullptr)
        effect->resvd1 = reinterpret_cast<t_fstPtrInt> (this);
}

VstHost::~VstHost()
{
    // Suspends first if still open; effClose goes only to an effect that was created.
    close();

    if (effect != nullptr)
        dispatch (effClose);

    effect = nullptr;

    // The library stays loaded: JUCE keeps process-wide state that is not meant to be unloaded.
}

// Needs a loaded effect, since it dispatches and reads channel counts unchecked. The effect is
// given its rate and block size before effMainsChanged with 1 resumes it.
void VstHost::open (float sampleRate, int blockSize)
{
    dispatch (effOpen);
    dispatch (effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch (effSetBlockSize, 0, blockSize);
    dispatch (effMainsChanged, 0, 1);
    opened = true;

    // One zeroed buffer per channel, blockSize samples long; the time info then reports 120 beats
    // per minute in 4/4.
    inputs.assign ((size_t) effect->numInputs, std::vector<float> ((size_t) blockSize, 0.0f));
    outputs.assign ((size_t) effect->numOutputs, std::vector<float> ((size_t) blockSize, 0.0f));

    timeInfo.sampleRate = sampleRate;
    timeInfo.tempo = 120.0;
    timeInfo.timeSigNumerator = 4;
    timeInfo.timeSigDenominator = 4;
}

void VstHost::close()
{
    // Suspends only an opened effect, so a second close, such as the destructor's after an
    // explicit one, sends nothing.
    if (opened && effect != nullptr)
        dispatch (effMainsChanged, 0, 0);

    opened = false;
}

t_fstPtrInt VstHost::dispatch (int opcode, int index, t_fstPtrInt value, void* ptr, float opt)
{
   #if defined (_WIN32)
    // A Windows host sends idle calls from its message loop, where the plug-in's messages run.
    if (opcode == effEditIdle)
    {
        MSG message;

        // Drains every queued message for this thread before the idle call, without blocking when
        // the queue is empty.
        while (::PeekMessageA (&message, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage (&message);
            ::DispatchMessageA (&message);
        }
    }
   #endif

    return effect->dispatcher (effect, opcode, index, value, ptr, opt);
}

std::string VstHost::getString (int opcode, int index, size_t bufferSize)
{
    // The 64 extra zero bytes leave room past bufferSize and keep the buffer NUL-terminated, so
    // the string ends at the first zero.
    std::vector<char> buffer (bufferSize + 64, 0);
    dispatch (opcode, index, 0, buffer.data());
    return std::string (buffer.data());
}

std::vector<unsigned char> VstHost::getChunk (bool currentProgramOnly)
{
    void* data = nullptr;
    // The plug-in returns the size and points data at its own memory; the bytes are copied out,
    // and a null pointer or a size of zero or less gives an empty vector.
    auto size = dispatch (effGetChunk, currentProgramOnly ? 1 : 0, 0, &data);

    if (data == nullptr || size <= 0)
        return {};

    auto* bytes = static_cast<unsigned char*> (data);
    return std::vector<unsigned char> (bytes, bytes + size);
}

t_fstPtrInt VstHost::setChunk (bool currentProgramOnly, const std::vector<unsigned char>& data)
{
    // The copy gives the plug-in a writable buffer while the caller's vector stays as it was; an
    // empty one goes as a null pointer with size 0.
    auto copy = data;
    return dispatch (effSetChunk, currentProgramOnly ? 1 : 0, (t_fstPtrInt) copy.size(),
                     copy.empty() ? nullptr : copy.data());
}

void VstHost::sendMidi (const std::vector<std::vector<unsigned char>>& messages, const std::vector<int>& offsets)
{
    std::vector<VstMidiEvent> events (messages.size());
    // Storage holds the VstEvents header plus one pointer slot per message, so events[i] can be
    // written for each message; both vectors live until effProcessEvents returns.
    std::vector<char> storage (sizeof (VstEvents) + messages.size() * sizeof (VstEvent*), 0);
    auto* list = reinterpret_cast<VstEvents*> (storage.data());
    list->numEvents = (int) messages.size();

    for (size_t i = 0; i < messages.size(); ++i)
    {
        auto& e = events[i];
        e.type = kVstMidiType;
        e.byteSize = sizeof (VstMidiEvent);
        // Messages without an offset start at frame 0: two messages with offsets {64} play at
        // frames 64 and 0. At most three bytes are copied; shorter messages leave zeros.
        e.deltaFrames = i < offsets.size() ? offsets[i] : 0;
        std::memcpy (e.midiData, messages[i].data(), std::min<size_t> (messages[i].size(), 3));
        list->events[i] = reinterpret_cast<VstEvent*> (&e);
    }

    dispatch (effProcessEvents, 0, 0, list);
}

void VstHost::process (int numSamples)
{
    std::vector<float*> in, out;

    // Each channel is resized to numSamples, so a block larger than the opened size grows the
    // buffers; inputs keep whatever samples they hold.
    for (auto& c : inputs)   { c.resize ((size_t) numSamples); in.push_back (c.data()); }
    for (auto& c : outputs)  { c.resize ((size_t) numSamples); out.push_back (c.data()); }

    effect->processReplacing (effect, in.data(), out.data(), numSamples);
    // Two calls of 512 move samplePos on by 1024.
    timeInfo.samplePos += numSamples;
}

std::vector<int> VstHost::getBeginEditIndices()
{
    std::lock_guard<std::mutex> lock (callbackLock);
    return beginEditIndices;
}

int VstHost::getDisplayUpdates()
{
    std::lock_guard<std::mutex> lock (callbackLock);
    return displayUpdates;
}

void VstHost::idleUntilDisplayUpdates (int count)
{
    // Polls every 5 ms for up to twenty seconds, then idles ten more times (about 50 ms) whether
    // or not the count was reached, so callers check getDisplayUpdates themselves.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);

    while (getDisplayUpdates() < count && std::chrono::steady_clock::now() < deadline)
    {
        dispatch (effEditIdle);
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    for (int i = 0; i < 10; ++i)
    {
        dispatch (effEditIdle);
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
}

t_fstPtrInt VstHost::hostCallback (AEffect* fx, int opcode, int index, t_fstPtrInt value, void* ptr, float)
{
    // Prefers the pointer in resvd1 and falls back on hostBeingCreated; with neither, recording
    // calls are answered but not recorded.
    auto* host = (fx != nullptr && fx->resvd1 != 0) ? reinterpret_cast<VstHost*> (fx->resvd1)
                                                     : hostBeingCreated;
    (void) value;

    switch (opcode)
    {
        // Fixed answers: sample rate 48000 and block size 512 whatever open was given; the time
        // query returns the host's own timeInfo, which process advances.
        case audioMasterVersion:        return 2400;
        case audioMasterCurrentId:      return 0;
        case audioMasterGetTime:        return host != nullptr ? reinterpret_cast<t_fstPtrInt> (&host->timeInfo) : 0;
        case audioMasterGetSampleRate:  return 48000;
        case audioMasterGetBlockSize:   return 512;

        case audioMasterAutomate:
            if (host != nullptr)
            {
                std::lock_guard<std::mutex> lock (host->callbackLock);
                host->automatedIndices.push_back (index);
            }
            return 0;

        case audioMasterBeginEdit:
            if (host != nullptr)
            {
                std::lock_guard<std::mutex> lock (host->callbackLock);
                host->beginEditIndices.push_back (index);
            }
            return 0;

        case audioMasterEndEdit:
            if (host != nullptr)
            {
                std::lock_guard<std::mutex> lock (host->callbackLock);
                host->endEditIndices.push_back (index);
            }
            return 0;

        case audioMasterUpdateDisplayOpcode:
            if (host != nullptr)
            {
                std::lock_guard<std::mutex> lock (host->callbackLock);
                ++host->displayUpdates;
            }
            return 0;

        case audioMasterProcessEvents:
            if (host != nullptr && ptr != nullptr)
            {
                auto* list = static_cast<VstEvents*> (ptr);
                std::lock_guard<std::mutex> lock (host->callbackLock);

                // Only MIDI-type events are kept, as their first three data bytes; null entries
                // and other types are skipped.
                for (int i = 0; i < list->numEvents; ++i)
                    if (list->events[i] != nullptr && list->events[i]->type == kVstMidiType)
                    {
                        auto* m = reinterpret_cast<VstMidiEvent*> (list->events[i]);
                        host->midiFromPlugin.push_back ({ (unsigned char) m->midiData[0],
                                                          (unsigned char) m->midiData[1],
                                                          (unsigned char) m->midiData[2] });
                    }
            }
            return 0;

        case audioMasterGetProductString:
            // Answers 1 even when ptr is null.
            if (ptr != nullptr) std::strcpy (static_cast<char*> (ptr), "nv8hosttests");
            return 1;

        default:
            return 0;
    }
}
