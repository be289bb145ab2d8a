#pragma once

// The host's side of an X display, for the tests that open the editor in a window. Linux only.
#if defined (__linux__)

#include "VstHost.h"

// Before X11's headers, whose macros (None, Bool, Status) clash with GoogleTest's names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>
#include <utility>

/** The process that made the window, as JUCE records it; 0 when unknown. */
inline long windowProcess (Display* display, Window window)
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
inline bool hasMappedWindow (Display* display, Window window, int width, int height)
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
inline int countDescendants (Display* display, Window window)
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

/** Like a host's toolkit, the tests take X errors without ending the process: a window of
    another test process can go away while the tree is walked, and the plug-in, which is not
    an application, installs no handler of its own. */
inline int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}

/** The host's side of a display: its own connection, which also interns the atoms a
    desktop would have (a bare X server has none, and the plug-in's windows need them). */
struct HostDisplay
{
    HostDisplay()
    {
        XSetErrorHandler (ignoreXError);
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

    /** A mapped top-level window of the size the open plug-in's editor asks for, as a host
        makes to hold the editor; 0 when the plug-in gives no size. */
    Window makeEditorParent (VstHost& host)
    {
        ERect* rect = nullptr;
        host.dispatch (effEditGetRect, 0, 0, &rect);

        if (rect == nullptr)
            return 0;

        const auto window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0,
                                                 (unsigned) (rect->right - rect->left),
                                                 (unsigned) (rect->bottom - rect->top), 0, 0, 0);
        XMapWindow (display, window);
        XSync (display, False);
        return window;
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

/** Sends the editor idle calls, in which the plug-in's events run as in a host's event loop,
    until done answers true (true) or the time is up (false); with no condition, for that time. */
inline bool idleEditorUntil (VstHost& host, Display* display, int milliseconds, const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);

    while (std::chrono::steady_clock::now() < end)
    {
        host.dispatch (effEditIdle);
        XSync (display, False);

        if (done != nullptr && done())
            return true;

        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }

    return false;
}

/** How many mapped windows of this process stand directly on the root: the plug-in's pop-up
    menus (its editor stands in the host's window). */
inline int countOwnTopLevelWindows (Display* display)
{
    Window root, parent, *children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
        return 0;

    int found = 0;

    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;

        if (XGetWindowAttributes (display, children[i], &attributes) != 0
             && attributes.map_state == IsViewable
             && windowProcess (display, children[i]) == (long) ::getpid())
            ++found;
    }

    if (children != nullptr)
        XFree (children);

    return found;
}

/** In an editor just opened in a window at the root's origin, with the plug-in's data folder
    new: waits out the about panel, then clicks PROGRAM in the top bar, PARAMETERS on the
    program page, the MIDI CC cell of the table's first row (none of which opens a menu) and the
    value box that opens beside the table, whose value menu opens. True when it did. */
inline bool openValueMenuInEditor (VstHost& host, HostDisplay& x)
{
    auto idleFor = [&] (int milliseconds) { idleEditorUntil (host, x.display, milliseconds, nullptr); };

    // The about panel holds the editor for its first two seconds; a click on it closes it.
    idleFor (2600);
    x.click (300, 400);
    idleFor (300);

    for (auto [cx, cy] : { std::pair { 106, 28 }, { 904, 177 }, { 755, 130 } })
    {
        x.click (cx, cy);
        idleFor (500);
    }

    if (countOwnTopLevelWindows (x.display) != 0)
        return false;

    x.click (958, 138);
    return idleEditorUntil (host, x.display, 15000, [&] { return countOwnTopLevelWindows (x.display) > 0; });
}

#endif
