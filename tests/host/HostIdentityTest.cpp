#include "VstHost.h"

#include <gtest/gtest.h>

TEST (HostIdentity, HostSeesThePluginsIdentity)
{
    VstHost host (NV8_PLUGIN_PATH);
    ASSERT_TRUE (host.isLoaded());
    host.open();

    auto* fx = host.getEffect();
    EXPECT_EQ (fx->magic, 0x56737450); // 'VstP'
    EXPECT_EQ (fx->uniqueID, ('N' << 24) | ('V' << 16) | ('8' << 8) | 'S');
    EXPECT_EQ (fx->numInputs, 2);
    EXPECT_EQ (fx->numOutputs, 2);
    EXPECT_EQ (fx->numPrograms, 64);
    EXPECT_TRUE ((fx->flags & effFlagsProgramChunks) != 0);
    EXPECT_TRUE ((fx->flags & effFlagsIsSynth) != 0);
    EXPECT_EQ (host.getString (effGetEffectName), "NV8 SE Vendra");
    EXPECT_EQ (host.getString (effGetVendorString), "Travenor");
    EXPECT_EQ (host.dispatch (effGetPlugCategory), kPlugCategSynth);
}
