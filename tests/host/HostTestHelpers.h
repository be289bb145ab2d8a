/*
 * Helpers for host tests that find and wipe the plug-in's data folder, read a file whole as bytes,
 * and pad text to a fixed width.
 */
#pragma once

#include "VstHost.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

/** The plug-in's data folder below this test process's HOME. */
inline std::filesystem::path pluginDataFolder()
{
    return std::filesystem::path (VstHost::getDataFolder());
}

inline void removePluginDataFolder()
{
    std::error_code ec;
    /* The error_code overload keeps a missing or undeletable folder from throwing. */
    std::filesystem::remove_all (pluginDataFolder(), ec);
}

inline std::vector<unsigned char> readWholeFile (const std::filesystem::path& path)
{
    std::ifstream in (path, std::ios::binary);
    return std::vector<unsigned char> (std::istreambuf_iterator<char> (in), {});
}

inline std::string padded (const std::string& s)
{
    /* Needs s of at most 24 characters; "abc" gains 21 spaces. */
    return s + std::string (24 - s.size(), ' ');
}
