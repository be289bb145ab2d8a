#include "support/DesktopAtoms.h"
#include "support/LeakDetectorCheck.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    // HOME must point at the test's own folder before JUCE looks at it.
    TestHome home;
    testing::InitGoogleTest (&argc, argv);
    installLeakDetectorCheck();
    internDesktopAtoms();
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
