#pragma once

/** The commands of the instrument's own system-exclusive messages (body byte 4, the body being
    the message without its F0) and the reply kinds of its object protocol (body byte 5).
*/
namespace InstrumentCommand
{
    enum Command
    {
        programEdit      = 0x02,
        master           = 0x04,
        multi            = 0x0B,
        objectProtocol      = 0x5A,   // object requests and replies
        objectProtocolOther = 0x5B    // replies only
    };

    /** Body byte 5 of an object-protocol reply. */
    enum ReplyKind
    {
        dumpReply        = 1,
        acknowledgement  = 2,
        refusal          = 3,
        informationReply = 5
    };

    /** Body byte 5 of an object-protocol request. */
    enum RequestKind
    {
        readRequest        = 0x00,
        informationRequest = 0x20
    };

    constexpr bool isObjectProtocol (int command) noexcept
    {
        return command == objectProtocol || command == objectProtocolOther;
    }
}
