#pragma once

/** A bare X server (Xvfb without a window manager) lacks the atoms a desktop interns at
    login, such as WM_PROTOCOLS. JUCE only looks those up, and its top-level windows then
    set a property named by atom 0, which ends the process with an X error. Interning them
    once, before JUCE opens its display, makes the server look like a desktop's.
    The connection that interns them stays open. Does nothing without a display.
    Also installs an X error handler that ignores errors, as a host's toolkit would.
*/
void internDesktopAtoms();
