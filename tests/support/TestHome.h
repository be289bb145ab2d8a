#pragma once

#include <juce_core/juce_core.h>

/** Points HOME at a fresh temporary folder for the life of the test process,
    so that no test reads or writes a real user's files.
*/
class TestHome
{
public:
    TestHome();
    ~TestHome();

    juce::File getFolder() const        { return folder; }

    /** The plug-in's data folder below this HOME. */
    juce::File getDataFolder() const;

private:
    juce::File folder;
};
