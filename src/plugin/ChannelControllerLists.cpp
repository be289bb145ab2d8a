/*
 * Keeps, for each MIDI channel, the controller numbers held by each sub system's list. bind
 * rebuilds one channel's lists from its control table and also writes each bound controller's name
 * and value into the host parameter map. getCount and getController read the lists back, turning
 * any bad channel, list or position into 0 or -1.
 */
#include "plugin/ChannelControllerLists.h"

ChannelControllerLists::ChannelControllerLists()
{
    for (auto& channel : counts)
        for (auto& count : channel)
            count = 0;
}

int ChannelControllerLists::listForSubSystem (int subSystem) noexcept
{
    switch (subSystem)
    {
        case 1:  return 0;
        case 4:  return 1;
        case 2:  return 2;
        case 3:  return 3;
        default: return -1;
    }
}

void ChannelControllerLists::bind (int channel, const ControlListSet& controls, HostParameterMap& map)
{
    if (! juce::isPositiveAndBelow (channel, (int) numChannels))
        return;

    auto& lists = controllers[(size_t) channel];
    auto& listCounts = counts[(size_t) channel];

    // Bank select (0 and 32) is never handed to a virtual parameter.
    bool taken[maxEntries] {};
    taken[0] = taken[32] = true;

    // Counts build up here and are stored into the atomic counts only after every row is handled,
    // so a reader sees the previous counts until the loop ends.
    int newCounts[numLists] {};

    for (int row = 0; row < controls.getTableCount(); ++row)
    {
        const auto controller = controls.getEntryController (row);
        const auto list = listForSubSystem (controls.getEntrySubSystem (row));

        // Rows are skipped when the controller is out of range, belongs to another sub system, or
        // was already taken by an earlier row, so the first row naming a controller wins; two rows
        // for controller 7 bind only the first.
        if (! juce::isPositiveAndBelow (controller, (int) maxEntries) || list < 0 || taken[controller])
            continue;

        if (newCounts[list] < maxEntries)
            lists[(size_t) list][(size_t) newCounts[list]++] = (juce::uint8) controller;

        const auto index = EngineParameter::controllerParameter (channel, controller);
        map.setControllerName (index, controls.getNameForEntry (row));
        map.setValue (index, controls.getEntryValue (row));
        taken[controller] = true;
    }

    // Lists this bind did not fill get a count of 0, so a channel whose table lost an entry no
    // longer reports it.
    for (int list = 0; list < numLists; ++list)
        listCounts[(size_t) list] = newCounts[list];
}

int ChannelControllerLists::getCount (int channel, int list) const noexcept
{
    if (! juce::isPositiveAndBelow (channel, (int) numChannels) || ! juce::isPositiveAndBelow (list, (int) numLists))
        return 0;

    return counts[(size_t) channel][(size_t) list].load();
}

int ChannelControllerLists::getController (int channel, int list, int i) const noexcept
{
    if (! juce::isPositiveAndBelow (i, getCount (channel, list)))
        return -1;

    return controllers[(size_t) channel][(size_t) list][(size_t) i];
}
