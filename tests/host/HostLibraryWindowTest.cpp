// The editor in a host's window on an X display: a click on the top bar's settings button
// opens the library window, and closing the editor takes it out of the window at once. Linux
// only; skipped without a display.
#if defined (__linux__)

#include "HostDisplay.h"
#include "HostTestHelpers.h"
#include "VstHost.h"

#include <gtest/gtest.h>

TEST (HostEditor, TheTopBarsSettingsButtonOpensTheLibraryWindow)
{
    HostDisplay x;

    if (x.display == nullptr || ! x.hasXTest)
        GTEST_SKIP() << "needs an X display with the XTEST extension";

    removePluginDataFolder();
    const auto root = DefaultRootWindow (x.display);
    Window parent = 0;

    {
        VstHost host (NV8_PLUGIN_PATH);
        ASSERT_TRUE (host.isLoaded());
        host.open();

        parent = x.makeEditorParent (host);
        ASSERT_NE (parent, 0u);

        ASSERT_EQ (host.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (parent)), 1);

        auto idleUntil = [&] (int milliseconds, const std::function<bool()>& done)
        {
            return idleEditorUntil (host, x.display, milliseconds, done);
        };

        auto libraryWindowShown = [&] { return hasMappedWindow (x.display, root, 900, 620); };

        // The about panel holds the editor for its first two seconds.
        idleUntil (2600, nullptr);
        EXPECT_FALSE (libraryWindowShown());

        // The settings button: the top bar stands at x 16, the button at (0, 14), 36 x 36. On a
        // busy machine the about panel may still be up and take the click (which closes it),
        // so a click that opens nothing is repeated.
        bool shown = false;

        for (int attempt = 0; attempt < 4 && ! shown; ++attempt)
        {
            x.click (16 + 18, 14 + 18);
            shown = idleUntil (15000, libraryWindowShown);
        }

        EXPECT_TRUE (shown);

        // Closing the editor closes the window.
        host.dispatch (effEditClose);
        EXPECT_TRUE (idleUntil (15000, [&] { return ! libraryWindowShown(); }));
        host.close();
    }

    XDestroyWindow (x.display, parent);
}

TEST (HostEditor, ClosingTheEditorWhileTheAboutPanelIsUpLeavesTheHostsWindowAtOnce)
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

        auto idleFor = [&] (int milliseconds) { idleEditorUntil (host, x.display, milliseconds, nullptr); };

        // The first opening greets with the splash; closed at once, the editor leaves.
        ASSERT_EQ (host.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (parent)), 1);
        idleFor (300);
        EXPECT_GT (countDescendants (x.display, parent), 0);
        host.dispatch (effEditClose);
        XSync (x.display, False);
        EXPECT_EQ (countDescendants (x.display, parent), 0);

        // The about panel, opened by the top bar's ABOUT button (the bar stands at x 16, the
        // button at (607, 12), 60 x 33), stands over the editor when the host closes it: when
        // the close returns the editor is gone from the host's window, without an idle call.
        ASSERT_EQ (host.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (parent)), 1);
        idleFor (300);
        x.click (16 + 607 + 30, 12 + 16);
        idleFor (300);
        EXPECT_GT (countDescendants (x.display, parent), 0);
        host.dispatch (effEditClose);
        XSync (x.display, False);
        EXPECT_EQ (countDescendants (x.display, parent), 0);

        host.close();
    }

    XDestroyWindow (x.display, parent);
}

#endif
