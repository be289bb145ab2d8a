/*
 * Tries once per process to open an X display, keeping in a function-local static whether a server
 * answered.
 */
#include "support/TestDisplay.h"

#include <X11/Xlib.h>

bool hasTestDisplay()
{
    static const bool answers = []
    {
        auto* display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return false;

        XCloseDisplay (display);
        return true;
    }();

    return answers;
}
