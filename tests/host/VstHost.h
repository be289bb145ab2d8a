#pragma once

#include <pluginterfaces/fst/aeffectx.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

/** A minimal VST 2 host: loads the plug-in library, creates the effect through
    VSTPluginMain and answers the few host calls a plug-in makes.
*/
class VstHost
{
public:
    explicit VstHost (const std::string& libraryPath);
    ~VstHost();

    /** The plug-in's data folder in this test process's own profile (HOME on Linux, the
        application-data folder of the private Wine user on Windows).
    */
    static std::string getDataFolder();

    bool isLoaded() const                   { return effect != nullptr; }
    AEffect* getEffect() const              { return effect; }

    /** effOpen, with sample rate and block size set and the effect resumed. */
    void open (float sampleRate = 48000.0f, int blockSize = 512);

    /** Suspends and closes the effect; the library stays loaded. */
    void close();

    t_fstPtrInt dispatch (int opcode, int index = 0, t_fstPtrInt value = 0, void* ptr = nullptr, float opt = 0.0f);

    std::string getString (int opcode, int index = 0, size_t bufferSize = 256);

    std::vector<unsigned char> getChunk (bool currentProgramOnly);
    t_fstPtrInt setChunk (bool currentProgramOnly, const std::vector<unsigned char>& data);

    void sendMidi (const std::vector<std::vector<unsigned char>>& messages, const std::vector<int>& offsets);
    void process (int numSamples);

    // Filled by the host callback, which the plug-in may call from its own message thread:
    // take this lock to read them while the plug-in runs.
    std::mutex callbackLock;
    std::vector<std::vector<unsigned char>> midiFromPlugin;
    std::vector<int> automatedIndices;
    std::vector<int> beginEditIndices;
    std::vector<int> endEditIndices;
    int displayUpdates = 0;

    /** A copy of the gestures begun so far, taken under the callback lock. */
    std::vector<int> getBeginEditIndices();

    /** How often the plug-in asked the host to re-read it (audioMasterUpdateDisplay). */
    int getDisplayUpdates();

    /** Sends idle calls, in which the plug-in's messages run, until the plug-in has asked for
        at least the given number of display updates (or twenty seconds passed), then a few
        more so that any further request arrives too. */
    void idleUntilDisplayUpdates (int count);
    VstTimeInfo timeInfo {};

    std::vector<std::vector<float>> inputs, outputs;

private:
    static t_fstPtrInt hostCallback (AEffect*, int opcode, int index, t_fstPtrInt value, void* ptr, float opt);

    void* library = nullptr;
    AEffect* effect = nullptr;
    bool opened = false;
};
