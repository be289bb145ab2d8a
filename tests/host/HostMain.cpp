#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined (_WIN32)
 #define WIN32_LEAN_AND_MEAN
 #include <windows.h>

// The Windows suite runs under Wine, where cmake/toolchains/wine-run.sh starts each test
// process as a Windows user of its own (named in NV8_TEST_USER) whose profile it deletes
// afterwards. Anywhere else the plug-in would write into a real user's data folder.
static bool runsInPrivateProfile()
{
    auto* expected = std::getenv ("NV8_TEST_USER");
    char name[256] = {};
    DWORD size = sizeof (name);

    return expected != nullptr && *expected != 0
        && ::GetUserNameA (name, &size) && std::string (name) == expected;
}

int main (int argc, char** argv)
{
    if (! runsInPrivateProfile())
    {
        std::fprintf (stderr, "nv8hosttests: run through ctest (Wine, with a private user profile)\n");
        return 1;
    }

    testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}

#else
 #include <unistd.h>

// HostLeakTest's child: opens the editor once and exits (-1 when not asked to).
int openEditorOnceIfAsked();

// Each test process gets its own HOME, so the plug-in's data folder starts empty.
int main (int argc, char** argv)
{
    char pattern[] = "/tmp/nv8host-home-XXXXXX";

    if (::mkdtemp (pattern) == nullptr)
        return 1;

    ::setenv ("HOME", pattern, 1);

    if (auto child = openEditorOnceIfAsked(); child >= 0)
    {
        std::system (("rm -rf '" + std::string (pattern) + "'").c_str());
        return child;
    }

    testing::InitGoogleTest (&argc, argv);
    auto result = RUN_ALL_TESTS();
    std::system (("rm -rf '" + std::string (pattern) + "'").c_str());
    return result;
}
#endif
