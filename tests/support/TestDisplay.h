#pragma once

#include <gtest/gtest.h>

/** Whether an X server answers on DISPLAY. Components put on the desktop (the library window)
    need one; without it JUCE's window code crashes. Asked once per process.
*/
bool hasTestDisplay();

/** Skips the current test with a message when there is no display (in a test body or SetUp). */
#define NV8_SKIP_WITHOUT_DISPLAY() \
    do { if (! hasTestDisplay()) GTEST_SKIP() << "needs an X display for its windows and there is none: " \
                                                 "run the tests under xvfb-run, as the README shows"; } while (false)
