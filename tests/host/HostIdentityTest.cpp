/*
 * Loads the plug-in through the test host and checks what a host reads right after opening: the
 * effect's fields and flags, the strings, version and category the dispatcher returns, the MIDI
 * abilities it claims, and that processing copies each input sample to its output unchanged.
 */
#include "HostTestHelpers.h"
#include "VstHost.h"

#include <gtest/gtest.h>

TEST (HostIdentity, HostSeesThePluginsIdentity)
{
    removePluginDataFolder();
    VstHost host (NV8_PLUGIN_PATH);
    ASSERT_TRUE (host.isLoaded());
    host.open();

    auto* fx = host.getEffect();
    EXPECT_EQ (fx->magic, 0x56737450); // 'VstP'
    // The unique ID packs four characters, one per byte, with the first character in the most
    // significant byte.
    EXPECT_EQ (fx->uniqueID, ('N' << 24) | ('V' << 16) | ('8' << 8) | 'S');
    EXPECT_EQ (fx->numInputs, 2);
    EXPECT_EQ (fx->numOutputs, 2);
    EXPECT_EQ (fx->numPrograms, 64);
    EXPECT_EQ (fx->numParams, 2314);
    EXPECT_EQ (fx->version, 0x10000);
    EXPECT_TRUE ((fx->flags & effFlagsProgramChunks) != 0);
    EXPECT_TRUE ((fx->flags & effFlagsIsSynth) != 0);
    EXPECT_TRUE ((fx->flags & effFlagsCanReplacing) != 0);
    EXPECT_EQ (host.getString (effGetEffectName), "NV8 SE Vendra");
    EXPECT_EQ (host.getString (effGetProductString), "NV8 SE Vendra");
    EXPECT_EQ (host.getString (effGetVendorString), "Travenor");
    EXPECT_EQ (host.dispatch (effGetVendorVersion), 0x10000);
    EXPECT_EQ (host.dispatch (effGetPlugCategory), kPlugCategSynth);

    // dispatch takes a non-const pointer, so the ability names sit in writable arrays rather than
    // string literals.
    char receive[] = "receiveVstMidiEvent";
    char send[] = "sendVstMidiEvent";
    EXPECT_EQ (host.dispatch (effCanDo, 0, 0, receive), 1);
    EXPECT_EQ (host.dispatch (effCanDo, 0, 0, send), 1);
}

TEST (HostIdentity, AudioPassesThroughUnchanged)
{
    removePluginDataFolder();
    VstHost host (NV8_PLUGIN_PATH);
    ASSERT_TRUE (host.isLoaded());
    host.open (48000.0f, 64);

    // Channel 1 ramps in steps of 0.01 and channel 2 in steps of 0.02, so swapped or mixed
    // channels would fail the comparison.
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < 64; ++i)
            host.inputs[c][i] = (float) (c + 1) * 0.01f * (float) i;

    host.process (64);

    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < 64; ++i)
            EXPECT_EQ (host.outputs[c][i], host.inputs[c][i]);
}
