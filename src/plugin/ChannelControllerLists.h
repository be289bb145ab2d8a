#pragma once

#include "model/ControlListSet.h"
#include "plugin/HostParameterMap.h"

#include <array>
#include <atomic>

/** The controller numbers bound on each MIDI channel, in four lists by sub system: list 0 Synth
    (sub system 1), list 1 Prg Insert (4), list 2 Aux 1 (2), list 3 Aux 2 (3), each in table order.

    A binding writes one channel's lists while the program page may read them; counts are
    atomic and a list never holds more than 128 entries.
*/
class ChannelControllerLists
{
public:
    enum
    {
        numChannels = 16,
        numLists = 4,
        maxEntries = 128
    };

    ChannelControllerLists();

    /** Binds channel ch's controller parameters to the entries of its table: each controller
        (never 0 or 32) is bound once, to the first entry of sub system 1-4 that names it, and
        takes the entry's name and value. Controllers no entry binds keep their name and value.
    */
    void bind (int channel, const ControlListSet& controls, HostParameterMap& map);

    int getCount (int channel, int list) const noexcept;
    /** Controller i of a list; -1 outside it. */
    int getController (int channel, int list, int i) const noexcept;

    /** The list of a sub system (1, 4, 2, 3 give 0-3); -1 for any other. */
    static int listForSubSystem (int subSystem) noexcept;

private:
    std::array<std::array<std::array<juce::uint8, maxEntries>, numLists>, numChannels> controllers {};
    std::array<std::array<std::atomic<int>, numLists>, numChannels> counts {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelControllerLists)
};
