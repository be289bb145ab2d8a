// The editor in a host's window: the host closes it while a value menu is open. The menu runs
// no loop of its own, so the host's idle calls go on while it is open, and the closing takes the
// menu away. Linux only; skipped without a display.
#if defined (__linux__)

#include "HostDisplay.h"
#include "HostTestHelpers.h"
#include "VstHost.h"

#include <gtest/gtest.h>

TEST (HostEditor, ClosingTheEditorWithAValueMenuOpenTakesTheMenuAway)
{
    HostDisplay x;

    if (x.display == nullptr || ! x.hasXTest)
        GTEST_SKIP() << "needs an X display with the XTEST extension";

    removePluginDataFolder();
    Window parent = 0;

    {
        VstHost host (NV8_PLUGIN_PATH);
        ASSERT_TRUE (host.isLoaded());
        host.open();

        parent = x.makeEditorParent (host);
        ASSERT_NE (parent, 0u);
        ASSERT_EQ (host.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (parent)), 1);

        auto idleFor = [&] (int milliseconds) { idleEditorUntil (host, x.display, milliseconds, nullptr); };
        auto menuShown = [&] { return countOwnTopLevelWindows (x.display) > 0; };

        ASSERT_TRUE (openValueMenuInEditor (host, x));

        // The host goes on calling while the menu is open, and closing the editor takes it away.
        idleFor (200);
        EXPECT_TRUE (menuShown());
        host.dispatch (effEditClose);
        EXPECT_TRUE (idleEditorUntil (host, x.display, 15000, [&] { return ! menuShown(); }));
        idleFor (200);
        EXPECT_FALSE (menuShown());
        host.close();
    }

    XDestroyWindow (x.display, parent);
}

#endif
