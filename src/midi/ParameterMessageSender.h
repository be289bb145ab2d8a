#pragma once

/** Sends one addressed parameter message to the instrument: what a control that talks to the
    instrument needs of the engine, and nothing more.
*/
class ParameterMessageSender
{
public:
    virtual ~ParameterMessageSender() = default;

    /** The addressed-controller message (a1..a5 on the channel), its value first mapped through
        the channel's program record when mapMode is not 0. */
    virtual void sendParameterMessage (int mapMode, int a1, int channel, int a2, int a3, int a4, int a5, int value) = 0;
};
