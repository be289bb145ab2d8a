#include "midi/PortsFile.h"
#include "plugin/DataFolder.h"
#include "plugin/VendraAudioProcessor.h"
#include "support/InMemoryMidiPortLayer.h"
#include "support/ManualMidiClock.h"
#include "support/PlayingHead.h"
#include "support/TestBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <set>
#include <thread>

// Every allocation and release of this program is seen here, at the C allocator (operator new
// and the framework's heap blocks both end there); those made while the calling thread's flag
// is set are counted. A sanitizer brings its own allocator, which reports to hooks instead.
namespace
{
    thread_local bool countingThisThread = false;
    std::atomic<int> allocations { 0 }, releases { 0 };

    void noteAllocation() noexcept      { if (countingThisThread) ++allocations; }
    void noteRelease (const volatile void* p) noexcept  { if (countingThisThread && p != nullptr) ++releases; }

    struct ScopedCounting
    {
        ScopedCounting()    { countingThisThread = true; }
        ~ScopedCounting()   { countingThisThread = false; }
    };
}

#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, std::size_t),
                                                          void (*) (const volatile void*));

namespace
{
    const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (
        [] (const volatile void*, std::size_t) { noteAllocation(); },
        [] (const volatile void* p) { noteRelease (p); });
}
#else
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);

    void* malloc (std::size_t n)                        { noteAllocation(); return __libc_malloc (n); }
    void* calloc (std::size_t n, std::size_t size)      { noteAllocation(); return __libc_calloc (n, size); }
    void* realloc (void* p, std::size_t n)              { noteAllocation(); return __libc_realloc (p, n); }
    void* memalign (std::size_t a, std::size_t n)       { noteAllocation(); return __libc_memalign (a, n); }
    void* aligned_alloc (std::size_t a, std::size_t n)  { noteAllocation(); return __libc_memalign (a, n); }
    void free (void* p)                                 { noteRelease (p); __libc_free (p); }

    int posix_memalign (void** result, std::size_t a, std::size_t n)
    {
        noteAllocation();
        auto* p = __libc_memalign (a, n);

        if (p == nullptr)
            return ENOMEM;

        *result = p;
        return 0;
    }
}
#endif

namespace
{
    using Bytes = std::vector<int>;

    /** A plug-in object playing into the in-memory port "NV8 SE Out" with clock and host thru
        on; each block the host automates one parameter of every kind and sends notes,
        controllers, a program change, pitch bend and a system-exclusive message. */
    struct Session
    {
        static constexpr int blockSize = 512;

        Session()
        {
            getPluginDataFolder().deleteRecursively();
            getPluginDataFolder().createDirectory();
            PortsFile::write (PortsFile::getFile (getPluginDataFolder()), { "NONE", "NV8 SE Out", "NONE" });
            layer.addDevice (false, "NV8 SE Out", "out-1");

            processor = std::make_unique<VendraAudioProcessor> (&layer, &clock);
            auto& engine = processor->getEngine();
            engine.setClockOn (true);
            engine.setThruHostToPort (true);
            engine.setProgramChangeWithAutomation (true);

            processor->setPlayHead (&head);
            processor->setRateAndBufferSizeDetails (48000.0, blockSize);
            processor->prepareToPlay (48000.0, blockSize);
            hostMidi.ensureSize (8192);

            // One parameter of each kind, and pan (which sends a controller of its own).
            auto& map = engine.getParameterMap();
            std::set<int> kinds;

            for (int i = 0; i < map.size(); ++i)
                if (kinds.insert (map.getKind (i)).second)
                    automated.push_back (i);

            automated.push_back (EngineParameter::channelParameter (2, EngineParameter::panSlot));
            layer.clearRecords();
        }

        ~Session()
        {
            processor->setPlayHead (nullptr);
            processor.reset();
            getPluginDataFolder().deleteRecursively();
        }

        /** The host's MIDI for a block; built before the block, as a host does. */
        void fillHostMidi (int block)
        {
            hostMidi.clear();
            hostMidi.addEvent (juce::MidiMessage::noteOn (1, 60 + block % 12, (juce::uint8) 100), 3);
            hostMidi.addEvent (juce::MidiMessage::controllerEvent (1, 1, block % 128), 40);
            hostMidi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 90), 41);     // not passed thru
            hostMidi.addEvent (juce::MidiMessage::programChange (2, block % 128), 100);
            hostMidi.addEvent (juce::MidiMessage::pitchWheel (1, 8192 + block), 200);
            const juce::uint8 sysEx[] { 0xF0, 0x7D, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, (juce::uint8) (block & 0x7f), 0xF7 };
            hostMidi.addEvent (sysEx, (int) sizeof (sysEx), 300);
            hostMidi.addEvent (juce::MidiMessage::noteOff (1, 60 + block % 12), 500);
        }

        /** The host's automation of every chosen parameter, then the block. */
        void runBlock (int block)
        {
            for (size_t i = 0; i < automated.size(); ++i)
                processor->setParameter (automated[i], (float) ((block * 3 + (int) i) % 10) / 9.0f);

            processor->processBlock (audio, hostMidi);
            head.samples += blockSize;
        }

        /** Everything sent, once every queued and timed message is due. */
        void finish()
        {
            processor->getEngine().getPortControl().deliverQueuedMessages();
            clock.advance (10000.0);
            layer.deliverDueMessages();
        }

        std::vector<std::pair<Bytes, double>> sends() const
        {
            std::vector<std::pair<Bytes, double>> result;

            for (auto& r : layer.getSends())
                result.emplace_back (TestBytes::bytesOf (r.bytes), r.time);

            return result;
        }

        std::vector<Bytes> wire() const
        {
            std::vector<Bytes> result;

            for (auto& m : layer.getWire ("out-1"))
                result.push_back (TestBytes::bytesOf (m));

            return result;
        }

        ManualMidiClock clock;
        InMemoryMidiPortLayer layer { clock };
        std::unique_ptr<VendraAudioProcessor> processor;
        PlayingHead head;
        juce::AudioBuffer<float> audio { 2, blockSize };
        juce::MidiBuffer hostMidi;
        std::vector<int> automated;
    };

    constexpr int numBlocks = 60;
}

// The audio thread (blocks with clock, thru and the host's automation of every parameter kind)
// allocates and releases nothing, and the instrument receives exactly what it receives when the
// same blocks run on the message thread, where sends reach the port at once.
TEST (AudioThreadAllocation, BlocksAndAutomationAllocateNothingAndKeepTheirOrder)
{
   #if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
    ASSERT_NE (hooksInstalled, 0) << "the sanitizer's allocator did not take the hooks";
   #endif

    std::vector<std::pair<Bytes, double>> directSends;
    std::vector<Bytes> directWire;

    {
        Session session;

        for (int block = 0; block < numBlocks; ++block)
        {
            session.fillHostMidi (block);
            session.runBlock (block);
        }

        session.finish();
        directSends = session.sends();
        directWire = session.wire();
    }

    Session session;
    int blockAllocations = 0, blockReleases = 0;

    std::thread audioThread ([&]
    {
        for (int block = 0; block < numBlocks; ++block)
        {
            session.fillHostMidi (block);

            allocations = 0;
            releases = 0;

            {
                const ScopedCounting counting;
                session.runBlock (block);
            }

            blockAllocations += allocations.load();
            blockReleases += releases.load();
        }
    });

    audioThread.join();
    session.finish();

    EXPECT_EQ (blockAllocations, 0);
    EXPECT_EQ (blockReleases, 0);
    EXPECT_EQ (session.processor->getEngine().getPortControl().getNumDroppedMessages(), 0u);

    // Clock, thru (the host's system-exclusive message too), the addressed controllers, the
    // multi and the channel program all reached the instrument.
    auto count = [&] (auto&& predicate)
    {
        return std::count_if (directWire.begin(), directWire.end(), predicate);
    };

    EXPECT_GT (count ([] (const Bytes& m) { return m.size() == 1 && m[0] == 0xF8; }), 10);
    EXPECT_EQ (count ([] (const Bytes& m) { return m.size() == 3 && m[0] == 0x90; }), numBlocks);
    EXPECT_EQ (count ([] (const Bytes& m) { return m.size() == 14 && m[0] == 0xF0 && m[1] == 0x7D; }), numBlocks);
    EXPECT_EQ (count ([] (const Bytes& m) { return m.size() == 3 && m[0] == 0xB0 && m[1] == 7; }), 0);
    EXPECT_GT (count ([] (const Bytes& m) { return m.size() == 3 && (m[0] & 0xF0) == 0xB0 && m[1] == 110; }), 0);
    EXPECT_GT (count ([] (const Bytes& m) { return m.size() == 9 && m[0] == 0xF0 && m[5] == 0x11; }), 0);
    EXPECT_GT (count ([] (const Bytes& m) { return m.size() == 10 && m[0] == 0xF0 && m[5] == 0x20; }), 0);

    EXPECT_EQ (session.sends(), directSends);
    EXPECT_EQ (session.wire(), directWire);
}
