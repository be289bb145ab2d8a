/*
 * Makes a unique folder from the mkdtemp pattern and sets HOME to it for the whole process. The
 * destructor deletes the folder with all its contents, and the data folder is a named child of
 * .config below it.
 */
#include "support/TestHome.h"

#include <cstdlib>
#include <unistd.h>

TestHome::TestHome()
{
    char pattern[] = "/tmp/nv8test-home-XXXXXX";

    if (auto* made = ::mkdtemp (pattern))
        folder = juce::File (juce::String (made));

    ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
}

TestHome::~TestHome()
{
    folder.deleteRecursively();
}

juce::File TestHome::getDataFolder() const
{
    return folder.getChildFile (".config").getChildFile ("Vendra NV8 SE");
}
