#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

bool runEditorOpeningChild (int argc, char** argv);
bool runPageOpeningChild (int argc, char** argv);

int main (int argc, char** argv)
{
    // A child process of the editor or page benchmark does its one opening and nothing else.
    if (runEditorOpeningChild (argc, argv) || runPageOpeningChild (argc, argv))
        return 0;

    // Benchmarks never touch the real user's data folder.
    char pattern[] = "/tmp/nv8bench-home-XXXXXX";

    if (::mkdtemp (pattern) == nullptr)
        return 1;

    ::setenv ("HOME", pattern, 1);
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::system (("rm -rf '" + std::string (pattern) + "'").c_str());
    return 0;
}
