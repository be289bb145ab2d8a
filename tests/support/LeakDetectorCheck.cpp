/*
 * Routes JUCE's log output through a logger that still prints every message but turns
 * leak-detector reports into failures. During a test, the running test fails; otherwise the
 * process exits with status 1.
 */
#include "support/LeakDetectorCheck.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstdlib>

namespace
{
    class LeakReportLogger  : public juce::Logger
    {
    public:
        void logMessage (const juce::String& message) override
        {
            juce::Logger::outputDebugString (message);

            if (! message.contains ("juce_LeakedObjectDetector.h"))
                return;

            if (testing::UnitTest::GetInstance()->current_test_info() != nullptr)
            {
                ADD_FAILURE() << "JUCE's leak detector reported: " << message;
                return;
            }

            std::fputs ("JUCE's leak detector reported objects still alive at exit: failing\n", stderr);
            std::fflush (stderr);
            // _Exit skips the remaining static destructors and atexit handlers, since exit
            // teardown is already under way.
            std::_Exit (1);
        }
    };
}

void installLeakDetectorCheck()
{
    // Never deleted: the detector's counters report while static objects are destroyed.
    static auto* logger = new LeakReportLogger();
    juce::Logger::setCurrentLogger (logger);
}
