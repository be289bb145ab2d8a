#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

// Each test process gets its own HOME, so the plug-in's data folder starts empty.
int main (int argc, char** argv)
{
    char pattern[] = "/tmp/nv8host-home-XXXXXX";

    if (::mkdtemp (pattern) == nullptr)
        return 1;

    ::setenv ("HOME", pattern, 1);
    testing::InitGoogleTest (&argc, argv);
    auto result = RUN_ALL_TESTS();
    std::system (("rm -rf '" + std::string (pattern) + "'").c_str());
    return result;
}
