/*
 * Drives MR6Class::handleProgramEditMessage with hand-built SysEx bodies and checks that each
 * message changes only the state it addresses. The helpers build the 11-byte header and then
 * append either data packed by packSysExData or filler that ends in F7. They can also resize a
 * body or alter its final byte to get lengths that are one off. A Snapshot copies every piece of
 * state a message may touch, before and after the message. differences turns two snapshots into
 * short texts, and ChangeLog adds one "name code" entry for each broadcaster whose change message
 * gets delivered. The table test compares both lists against each case; the later tests check
 * written bytes and inbox routing directly.
 */
#include "midi/InstrumentSysEx.h"
#include "model/MR6Class.h"
#include "support/TestBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
    using Bytes = TestBytes::Bytes;

    // Returns size bytes, each set to value. The fill is skipped for size 0, so an empty request
    // comes back as an empty block.
    juce::MemoryBlock filled (size_t size, int value)
    {
        juce::MemoryBlock b (size);

        if (size > 0)
            b.fillWith ((juce::uint8) value);

        return b;
    }

    /** 07 46 03 00, command, two unused bytes, channel, part, index, edit flag. */
    juce::MemoryBlock header (int command, int channel, int part, int index, int flag = 1)
    {
        // The header fills bytes 0-10: command at byte 4, channel at 7, part at 8, index at 9 and
        // the edit flag at 10.
        const juce::uint8 h[] { 0x07, 0x46, 0x03, 0x00, (juce::uint8) command, 0, 0,
                                (juce::uint8) channel, (juce::uint8) part, (juce::uint8) index, (juce::uint8) flag };
        return { h, sizeof (h) };
    }

    /** The header, then data packed from byte 11 (the packing ends with F7). */
    juce::MemoryBlock packedBody (int command, int channel, int part, int index, const juce::MemoryBlock& data, int flag = 1)
    {
        auto body = header (command, channel, part, index, flag);
        juce::MemoryBlock packed;
        packSysExData (data, packed);
        body.append (packed.getData(), packed.getSize());
        return body;
    }

    /** The header, filler bytes and a final F7: exactly size bytes. */
    juce::MemoryBlock sizedBody (int command, int channel, int part, int index, size_t size, int flag = 1)
    {
        auto body = header (command, channel, part, index, flag);
        // The filler length is size minus the 11 header bytes minus the F7. For example, 20 gives
        // 8 bytes of 0x2A and 12 gives none, so size must be at least 12.
        body.append (filled (size - body.getSize() - 1, 0x2A).getData(), size - body.getSize() - 1);
        const juce::uint8 f7 = 0xF7;
        body.append (&f7, 1);
        return body;
    }

    /** A multi header message: 20 name bytes at 11..30, then 45 header bytes packed (84 bytes). */
    juce::MemoryBlock multiHeaderBody (const std::string& name, size_t headerBytes)
    {
        auto body = header (0x0B, 0, 0, 0);
        // The name bytes start zeroed, so "Split Pad" fills bytes 0-8 and leaves zeros up to the
        // 'Z'. A later test expects the stored name to be "Split Pad" padded with spaces to 20
        // characters.
        juce::MemoryBlock nameBytes (20, true);
        nameBytes.copyFrom (name.data(), 0, juce::jmin ((size_t) 20, name.size()));
        nameBytes[19] = 'Z';    // after a zero byte: not part of the name
        body.append (nameBytes.getData(), 20);

        juce::MemoryBlock packed;
        packSysExData (filled (headerBytes, 0x55), packed);
        body.append (packed.getData(), packed.getSize());
        return body;
    }

    juce::MemoryBlock withSize (juce::MemoryBlock body, size_t size)
    {
        // Growing appends zero bytes and shrinking drops the tail, including the final F7. The
        // cases use this to build messages one byte short of or past the expected length.
        body.setSize (size, true);
        return body;
    }

    /** The same length, but the final F7 becomes a data byte: the data unpacks one byte longer. */
    juce::MemoryBlock withoutFinalF7 (juce::MemoryBlock body)
    {
        body[(int) body.getSize() - 1] = 0x01;
        return body;
    }

    /** Counts change messages per broadcaster, with the change code seen at delivery. */
    struct ChangeLog  : public juce::ChangeListener
    {
        // The code is read when the message is delivered, not when it is sent, so each entry shows
        // the broadcaster's latest code. Several sends before deliver() produce a single callback,
        // because JUCE coalesces pending change messages.
        void changeListenerCallback (juce::ChangeBroadcaster* source) override
        {
            messages.push_back (names[source] + " " + std::to_string (codes[source]()));
        }

        void watch (juce::ChangeBroadcaster& b, const std::string& name, std::function<int()> code)
        {
            names[&b] = name;
            codes[&b] = std::move (code);
            b.addChangeListener (this);
            watched.push_back (&b);
        }

        // dispatchPendingMessages delivers each broadcaster's pending message at once, so the test
        // needs no message loop. Entries come out in watch order: master, multi, then edits 0-15.
        void deliver()
        {
            for (auto* b : watched)
                b->dispatchPendingMessages();
        }

        // The log is declared after the model and is destroyed first. Removing the listener here
        // keeps the model's broadcasters from holding a pointer to a destroyed listener.
        ~ChangeLog() override
        {
            for (auto* b : watched)
                b->removeChangeListener (this);
        }

        std::map<juce::ChangeBroadcaster*, std::string> names;
        std::map<juce::ChangeBroadcaster*, std::function<int()>> codes;
        std::vector<juce::ChangeBroadcaster*> watched;
        std::vector<std::string> messages;
    };

    /** Everything a program-edit message may change. */
    struct Snapshot
    {
        // Every block is copied into value members, so later changes to the model leave the
        // snapshot as it was.
        explicit Snapshot (MR6Class& m)
        {
            for (int k = 1; k <= 4; ++k)
                master.push_back (m.getMaster().getBlock (k));

            common = m.getCurrentMulti().getCommon().getCommonBytes();

            for (int z = 0; z < 16; ++z)
                zones.push_back (m.getCurrentMulti().getZone (z)->getZoneBytes());

            for (int ch = 0; ch < 16; ++ch)
                extra.push_back (m.getProgramEdit (ch)->getExtraData());

            inboxPending = m.getTransferInbox().hasPendingMessages();
        }

        std::vector<juce::MemoryBlock> master, zones, extra;
        juce::MemoryBlock common;
        bool inboxPending = false;
    };

    /** The framework's comparison hands empty blocks' null data to memcmp. */
    bool differ (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
    {
        return a.getSize() != b.getSize()
                || (a.getSize() > 0 && std::memcmp (a.getData(), b.getData(), a.getSize()) != 0);
    }

    /** What differs between two snapshots, as short texts. */
    std::vector<std::string> differences (const Snapshot& a, const Snapshot& b)
    {
        std::vector<std::string> d;

        for (size_t k = 0; k < 4; ++k)
            if (differ (a.master[k], b.master[k]))
                d.push_back ("master block " + std::to_string (k + 1) + ": " + std::to_string (b.master[k].getSize()) + " bytes");

        // Records the first and last differing index of the common bytes as one range, so gaps
        // inside the range are not reported.
        int first = -1, last = -1;

        for (int i = 0; i < (int) juce::jmax (a.common.getSize(), b.common.getSize()); ++i)
        {
            // An index past one block's end reads -1, so a change in size also counts as a
            // difference.
            const auto x = i < (int) a.common.getSize() ? (int) (juce::uint8) a.common[i] : -1;
            const auto y = i < (int) b.common.getSize() ? (int) (juce::uint8) b.common[i] : -1;

            if (x != y)
            {
                if (first < 0)
                    first = i;

                last = i;
            }
        }

        if (first >= 0)
            d.push_back ("common " + std::to_string (first) + "-" + std::to_string (last));

        for (size_t z = 0; z < 16; ++z)
            if (differ (a.zones[z], b.zones[z]))
                d.push_back ("zone " + std::to_string (z) + ": " + std::to_string (b.zones[z].getSize()) + " bytes");

        for (size_t ch = 0; ch < 16; ++ch)
            if (differ (a.extra[ch], b.extra[ch]))
                d.push_back ("extra " + std::to_string (ch) + ": " + std::to_string (b.extra[ch].getSize()) + " bytes");

        if (a.inboxPending != b.inboxPending)
            d.push_back ("inbox");

        return d;
    }

    /** A long-format multi whose zone count is 2 and whose common part is all zeros. */
    juce::MemoryBlock emptyMultiRecord()
    {
        // 462 zero bytes with a zone count of 2 at byte 67. The cases accept zone index 3 (count +
        // 1) and reject index 4 only because of this count.
        juce::MemoryBlock record (462, true);
        record[67] = 2;
        return record;
    }
}

//==============================================================================
TEST (ProgramEditMessages, EachMessageChangesOnlyWhatItNames)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock body;
        std::vector<std::string> changes;    // state differences, then the change messages
    };

    // These sizes are the byte counts the expectations report, for example "master block 4: 128
    // bytes" and "zone 1: 1200 bytes".
    const auto data30 = filled (30, 0x81);
    const auto programs = filled (128, 0x01);
    const auto zone = filled (1200, 0x00);

    // Each expectation lists the snapshot differences first and then the change-log entries. For
    // "multi main block" the common range is 68-461, because 68 + 394 = 462. The "46 bytes" and
    // "395 bytes" variants still send multi 16 or 17 even though the header block or main block is
    // not written. An edit of part 2 needs 118 bytes, so 117 is rejected. The 0x5B reply leaves
    // the inbox empty, unlike the 0x5A reply in the last test.
    const Case cases[] =
    {
        // Messages that are not taken.
        { "three bytes",              withSize (header (4, 0, 0, 0), 3), {} },
        { "edit flag 0",              packedBody (4, 0, 0, 0, data30, 0), {} },
        { "exactly 12 bytes",         sizedBody (4, 0, 0, 0, 12), {} },
        { "eleven bytes",             withSize (header (4, 0, 0, 0), 11), {} },
        { "channel 32",               packedBody (4, 32, 0, 0, data30), {} },
        { "command 3",                packedBody (3, 0, 0, 0, data30), {} },
        { "command 5",                packedBody (5, 0, 0, 0, data30), {} },
        { "command 13",               packedBody (13, 0, 0, 0, data30), {} },
        { "other object reply",       sizedBody (0x5B, 0, 1, 0, 40), {} },

        // Master: part 0 block 3, 1 block 2, 2 block 1, 3 block 4.
        { "master part 0",            packedBody (4, 0, 0, 0, data30), { "master block 3: 30 bytes", "master 3" } },
        { "master part 1",            packedBody (4, 0, 1, 0, data30), { "master block 2: 30 bytes", "master 2" } },
        { "master part 2",            packedBody (4, 0, 2, 0, data30), { "master block 1: 30 bytes", "master 1" } },
        { "master part 3",            packedBody (4, 0, 3, 0, programs), { "master block 4: 128 bytes", "master 4" } },
        { "master part 4",            packedBody (4, 0, 4, 0, data30), {} },

        // Multi: header (84 bytes), main block (463 bytes), zones.
        { "multi header",             multiHeaderBody ("Split Pad", 45), { "common 0-67", "multi 16" } },
        { "multi header, 46 bytes",   withoutFinalF7 (multiHeaderBody ("Split Pad", 45)), { "common 0-19", "multi 16" } },
        { "multi header of 83",       withSize (multiHeaderBody ("Split Pad", 45), 83), {} },
        { "multi header of 85",       withSize (multiHeaderBody ("Split Pad", 45), 85), {} },
        { "multi main block",         packedBody (0x0B, 0, 1, 0, filled (394, 0x66)), { "common 68-461", "multi 17" } },
        { "multi main, 395 bytes",    withoutFinalF7 (packedBody (0x0B, 0, 1, 0, filled (394, 0x66))), { "multi 17" } },
        { "multi main of 462",        withSize (packedBody (0x0B, 0, 1, 0, filled (394, 0x66)), 462), {} },
        { "multi zone 1",             packedBody (0x0B, 0, 2, 1, zone), { "zone 1: 1200 bytes", "multi 1" } },
        { "multi zone 3 (count + 1)", packedBody (0x0B, 0, 2, 3, zone), { "zone 3: 1200 bytes", "multi 3" } },
        { "multi zone 4",             packedBody (0x0B, 0, 2, 4, zone), {} },
        { "multi part 3",             packedBody (0x0B, 0, 3, 0, zone), {} },

        // Program edit on a channel.
        { "edit part 4",              sizedBody (2, 5, 4, 0, 20), { "edit 5 33" } },
        { "edit part 4, long",        sizedBody (2, 15, 4, 0, 300), { "edit 15 33" } },
        { "edit part 2 of 118",       sizedBody (2, 5, 2, 0, 118), { "edit 5 35" } },
        { "edit part 2 of 117",       sizedBody (2, 5, 2, 0, 117), {} },
        { "edit part 6",              packedBody (2, 7, 6, 0, data30), { "extra 7: 30 bytes", "edit 7 36" } },
        { "edit layer data",          sizedBody (2, 7, 1, 3, 376), {} },
        { "edit part 5",              sizedBody (2, 7, 5, 0, 40), {} },
        { "edit channel 16",          packedBody (2, 16, 6, 0, data30), {} },
        { "edit channel 127",         packedBody (2, 127, 4, 0, data30), {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // Each case gets a fresh model loaded with the empty multi, so every comparison starts
        // from the same 462-byte common block and zone count of 2.
        MR6Class model;
        model.getCurrentMulti().loadMulti (emptyMultiRecord());

        ChangeLog log;
        log.watch (model.getMaster(), "master", [&] { return model.getMaster().getChangeCode(); });
        log.watch (model.getCurrentMulti(), "multi", [&] { return model.getCurrentMulti().getChangeCode(); });

        for (int ch = 0; ch < 16; ++ch)
        {
            auto* edit = model.getProgramEdit (ch);
            // The pointer is captured by value and stays valid for as long as the model lives.
            log.watch (*edit, "edit " + std::to_string (ch), [edit] { return edit->getChangeCode(); });
        }

        const Snapshot before (model);
        const auto blockSet = model.handleProgramEditMessage (c.body);
        // Change messages are delivered before the second snapshot, so both the byte differences
        // and the notifications belong to this one message.
        log.deliver();

        auto changes = differences (before, Snapshot (model));
        // The log entries are appended after the differences, matching the order used in
        // Case::changes.
        changes.insert (changes.end(), log.messages.begin(), log.messages.end());
        EXPECT_EQ (changes, c.changes);

        // The return value is checked against the last expected entry. "master 3" gives substr (7)
        // = "3", so 3 is expected; every other case, including rejected ones, expects 0.
        const auto isMaster = ! c.changes.empty() && c.changes.back().rfind ("master ", 0) == 0;
        EXPECT_EQ (blockSet, isMaster ? std::stoi (c.changes.back().substr (7)) : 0);
    }
}

TEST (ProgramEditMessages, MasterBlocksTakeExactlyTheUnpackedBytes)
{
    MR6Class model;
    const auto data = filled (30, 0x9C);

    // Block 3 must equal the 30 source bytes exactly, so packing and unpacking round-trip with no
    // padding.
    model.handleProgramEditMessage (packedBody (4, 0, 0, 0, data));
    EXPECT_EQ (model.getMaster().getBlock (3), data);

    // Tempo 123 (12,345 / 100) at bytes 23-24 of block 3.
    auto tempo = filled (30, 0);
    // The tempo is big-endian: 0x30 * 256 + 0x39 = 12345, and 12345 / 100 = 123 in integer
    // division.
    tempo[23] = (char) 0x30;
    tempo[24] = (char) 0x39;
    model.handleProgramEditMessage (packedBody (4, 0, 0, 0, tempo));
    EXPECT_EQ (model.getMaster().getTempo(), 123);
}

TEST (ProgramEditMessages, TheMultiHeaderWritesItsNameAndHeaderBlock)
{
    MR6Class model;
    // Loading the empty multi gives the common block its 462 bytes, so the header block has room
    // at bytes 20-67.
    model.getCurrentMulti().loadMulti (emptyMultiRecord());

    model.handleProgramEditMessage (multiHeaderBody ("Split Pad", 45));

    const auto& common = model.getCurrentMulti().getCommon().getCommonBytes();
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (common.getData()), 20), "Split Pad           ");
    // The 45 header bytes of 0x55 end at byte 67, and byte 68 stays zero from the empty record.
    EXPECT_EQ ((juce::uint8) common[23], 0x55);
    EXPECT_EQ ((juce::uint8) common[67], 0x55);
    EXPECT_EQ ((juce::uint8) common[68], 0x00);
}

TEST (ProgramEditMessages, AZoneFromTheInstrumentIsWalkedInTheZoneObject)
{
    MR6Class model;
    model.getCurrentMulti().loadMulti (emptyMultiRecord());

    // Too short to walk: the zone keeps no positions, so its values read 0.
    model.handleProgramEditMessage (packedBody (0x0B, 0, 2, 0, filled (400, 0x10)));
    auto* zone = model.getCurrentMulti().getZone (0);
    // The 400 bytes are stored as sent even though they are too short to walk.
    EXPECT_EQ (zone->getZoneBytes().getSize(), 400u);
    EXPECT_FALSE (zone->hasPositions());
    EXPECT_EQ (model.getCurrentMulti().getParameterValue (35, 0, 257), 0);

    model.handleProgramEditMessage (packedBody (0x0B, 0, 2, 0, filled (1200, 0x00)));
    // The same zone pointer is read again, so the zone object at index 0 is expected to stay the
    // same across messages.
    EXPECT_TRUE (zone->hasPositions());
}

TEST (ProgramEditMessages, ObjectRepliesGoToTheTransferInbox)
{
    MR6Class model;
    auto& inbox = model.getTransferInbox();

    const auto reply = sizedBody (0x5A, 0, 2, 0, 20);
    EXPECT_EQ (model.handleProgramEditMessage (reply), 0);

    juce::MemoryBlock taken;
    // The inbox holds the whole reply byte for byte, header included.
    ASSERT_TRUE (inbox.takeNextMessage (taken));
    EXPECT_EQ (taken, reply);

    // A five-byte reply is still an object reply; anything shorter has no command byte.
    model.handleProgramEditMessage (withSize (reply, 5));
    EXPECT_TRUE (inbox.takeNextMessage (taken));
    model.handleProgramEditMessage (withSize (reply, 4));
    // The take above emptied the inbox, so any pending message now could only have come from the
    // four-byte body.
    EXPECT_FALSE (inbox.hasPendingMessages());
}
