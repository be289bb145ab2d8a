#pragma once

/** The engine's parameters by number: their kinds, groups, the slots of a channel block and
    the globals. The host, the arrangements and the pages all address parameters by these.

    Layout: 16 channel blocks of 16 slots (index ch * 16 + slot), then 128 controllers per
    channel (256 + ch * 128 + controller), then the 10 globals from 2304.
*/
namespace EngineParameter
{
    /** What a parameter is, and so what a write of it sends. */
    enum Kind
    {
        kindNone            = 0,    // kept by the plug-in only (solo, mute)
        kindAddressedList   = 1,    // the channel's addressed controller list
        kindChannelProgram  = 2,
        kindMulti           = 3,
        kindPlayMode        = 5,
        kindAux1Override    = 6,
        kindAux2Override    = 7,
        kindAux1OverrideOn  = 8,
        kindAux2OverrideOn  = 9,
        kindAux1OverrideMod = 10,
        kindAux2OverrideMod = 11,
        kindInsertChain     = 12,
        kindAux1Chain       = 13,
        kindAux2Chain       = 14,
        kindController      = 18,
        kindProgramBank     = 20,
        kindProgramNumber   = 21,
        kindMultiBank       = 22,
        kindMultiNumber     = 23
    };

    /** The three FX chain kinds of a channel, whose change rebuilds its controller lists. */
    constexpr bool isChainKind (int kind) noexcept      { return kind >= kindInsertChain && kind <= kindAux2Chain; }

    enum Group
    {
        channelGroup    = 15,
        controllerGroup = 17,
        globalGroup     = 19
    };

    /** The slots of a channel block. */
    enum ChannelSlot
    {
        insertChainSlot   = 0,
        insertOutSlot     = 1,
        fxAllocSlot       = 2,
        aux1ChainSlot     = 3,
        aux1LevelSlot     = 4,
        aux1OutSlot       = 5,
        aux2ChainSlot     = 6,
        aux2LevelSlot     = 7,
        aux2OutSlot       = 8,
        panSlot           = 9,
        levelSlot         = 10,
        programSlot       = 11,
        soloSlot          = 12,
        muteSlot          = 13,
        programBankSlot   = 14,
        programNumberSlot = 15,
        slotsPerChannel   = 16
    };

    enum Index
    {
        numChannels              = 16,
        numControllers           = 128,
        numChannelParameters     = 256,
        firstControllerParameter = 256,
        firstGlobalParameter     = 2304,

        multiParameter           = 2304,
        playModeParameter        = 2305,
        aux1OverrideParameter    = 2306,
        aux1OverrideOnParameter  = 2307,
        aux1OverrideModParameter = 2308,
        aux2OverrideParameter    = 2309,
        aux2OverrideOnParameter  = 2310,
        aux2OverrideModParameter = 2311,
        multiBankParameter       = 2312,
        multiNumberParameter     = 2313,

        numParameters            = 2314
    };

    /** The play modes the play-mode parameter holds. */
    enum PlayMode
    {
        programMode = 1,
        multiMode   = 2
    };

    constexpr int channelParameter (int channel, int slot) noexcept
    {
        return channel * slotsPerChannel + slot;
    }

    constexpr int controllerParameter (int channel, int controller) noexcept
    {
        return firstControllerParameter + channel * numControllers + controller;
    }
}
