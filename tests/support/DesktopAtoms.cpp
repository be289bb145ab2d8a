#include "support/DesktopAtoms.h"

#include <X11/Xlib.h>

namespace
{
    int ignoreXError (Display*, XErrorEvent*)
    {
        return 0;
    }
}

void internDesktopAtoms()
{
    // JUCE installs X error handlers only in applications; a plug-in relies on its host's, and
    // without one Xlib ends the process on an error such as a window destroyed under a query.
    XSetErrorHandler (ignoreXError);

    // Held for the life of the process (see below), so it is no leak.
    static Display* display = nullptr;

    if (display != nullptr || (display = XOpenDisplay (nullptr)) == nullptr)
        return;

    const char* names[] = { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                            "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
                            "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" };

    for (auto* name : names)
        XInternAtom (display, name, False);

    // The connection stays open for the life of the process: an X server without clients
    // resets itself and forgets its atoms.
    XSync (display, False);
}
