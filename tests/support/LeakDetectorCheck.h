#pragma once

/** Turns a report of JUCE's leak detector (a Debug build's assertion in LeakedObjectDetector:
    objects of a class still alive when the class's counter is destroyed at exit, or more
    deletions than creations) into a failure: the running test fails, and after the tests the
    process exits with status 1. Every other assertion is written out as before.

    Installed once in main, before JUCE starts; it stays installed up to the process's very end,
    where the detector's counters report. Needs JUCE_LOG_ASSERTIONS (set for Debug builds) to
    see the assertions at all; without it nothing changes.
*/
void installLeakDetectorCheck();
