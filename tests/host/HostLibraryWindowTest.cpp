// The editor in a host's window on an X display: a click on the top bar's settings button
// opens the library window, and closing the editor takes it out of the window at once. Linux
// only; skipped without a display.
#if defined (__linux__)

#include "HostTestHelpers.h"
#include "VstHost.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace
{
    /** The process that made the window, as JUCE records it; 0 when unknown. */
    long windowProcess (Display* display, Window window)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        long pid = 0;

        if (XGetWindowProperty (display, window, XInternAtom (display, "_NET_WM_PID", False), 0, 1, False,
                                XA_CARDINAL, &type, &format, &count, &after, &data) == Success
             && data != nullptr && count == 1 && format == 32)
            pid = *reinterpret_cast<long*> (data);

        if (data != nullptr)
            XFree (data);

        return pid;
    }

    /** True when a mapped window of this size, made by this process, stands anywhere below
        the window (other test processes may show windows on the same display). */
    bool hasMappedWindow (Display* display, Window window, int width, int height)
    {
        XWindowAttributes attributes;

        if (XGetWindowAttributes (display, window, &attributes) != 0
             && attributes.map_state == IsViewable && attributes.width == width && attributes.height == height
             && windowProcess (display, window) == (long) ::getpid())
            return true;

        Window root, parent, *children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return false;

        bool found = false;

        for (unsigned int i = 0; i < count && ! found; ++i)
            found = hasMappedWindow (display, children[i], width, height);

        if (children != nullptr)
            XFree (children);

        return found;
    }

    /** How many windows stand below the window, at any depth. */
    int countDescendants (Display* display, Window window)
    {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return 0;

        auto total = (int) count;

        for (unsigned int i = 0; i < count; ++i)
            total += countDescendants (display, children[i]);

        if (children != nullptr)
            XFree (children);

        return total;
    }

    /** The host's side of a display: its own connection, which also interns the atoms a
        desktop would have (a bare X server has none, and the plug-in's windows need them). */
    struct HostDisplay
    {
        HostDisplay()
        {
            display = XOpenDisplay (nullptr);

            if (display == nullptr)
                return;

            int event, error, major, minor;
            hasXTest = XTestQueryExtension (display, &event, &error, &major, &minor) != 0;

            for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                                "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_STATE",
                                "_NET_WM_STATE_HIDDEN" })
                XInternAtom (display, name, False);

            XSync (display, False);
        }

        ~HostDisplay()
        {
            if (display != nullptr)
                XCloseDisplay (display);
        }

        void click (int x, int y)
        {
            XTestFakeMotionEvent (display, DefaultScreen (display), x, y, CurrentTime);
            XTestFakeButtonEvent (display, 1, True, CurrentTime);
            XTestFakeButtonEvent (display, 1, False, CurrentTime);
            XSync (display, False);
        }

        Display* display = nullptr;
        bool hasXTest = false;
    };
}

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

        ERect* rect = nullptr;
        host.dispatch (effEditGetRect, 0, 0, &rect);
        ASSERT_NE (rect, nullptr);

        parent = XCreateSimpleWindow (x.display, root, 0, 0, (unsigned) (rect->right - rect->left),
                                      (unsigned) (rect->bottom - rect->top), 0, 0, 0);
        XMapWindow (x.display, parent);
        XSync (x.display, False);

        ASSERT_EQ (host.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (parent)), 1);

        // The host's idle calls run the plug-in's events, as a host's event loop does.
        auto idleUntil = [&] (int milliseconds, const std::function<bool()>& done)
        {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);

            while (std::chrono::steady_clock::now() < end)
            {
                host.dispatch (effEditIdle);
                XSync (x.display, False);

                if (done != nullptr && done())
                    return true;

                std::this_thread::sleep_for (std::chrono::milliseconds (10));
            }

            return false;
        };

        auto libraryWindowShown = [&] { return hasMappedWindow (x.display, root, 900, 620); };

        // The about panel holds the editor for its first two seconds.
        idleUntil (2600, nullptr);
        EXPECT_FALSE (libraryWindowShown());

        // The settings button: the top bar stands at x 16, the button at (0, 14), 36 x 36.
        x.click (16 + 18, 14 + 18);
        EXPECT_TRUE (idleUntil (5000, libraryWindowShown));

        // Closing the editor closes the window.
        host.dispatch (effEditClose);
        idleUntil (300, nullptr);
        EXPECT_FALSE (libraryWindowShown());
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
    const auto root = DefaultRootWindow (x.display);
    Window parent = 0;

    {
        VstHost host (NV8_PLUGIN_PATH);
        ASSERT_TRUE (host.isLoaded());
        host.open();

        ERect* rect = nullptr;
        host.dispatch (effEditGetRect, 0, 0, &rect);
        ASSERT_NE (rect, nullptr);

        parent = XCreateSimpleWindow (x.display, root, 0, 0, (unsigned) (rect->right - rect->left),
                                      (unsigned) (rect->bottom - rect->top), 0, 0, 0);
        XMapWindow (x.display, parent);
        XSync (x.display, False);

        auto idleFor = [&] (int milliseconds)
        {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);

            while (std::chrono::steady_clock::now() < end)
            {
                host.dispatch (effEditIdle);
                XSync (x.display, False);
                std::this_thread::sleep_for (std::chrono::milliseconds (10));
            }
        };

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
