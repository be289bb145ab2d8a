/*
 * Checks HostParameterMap, a flat list of 2314 host parameters, and the name lookups in
 * ParameterNames. Indices 0 to 255 are sixteen channel blocks of sixteen rows, 256 to 2303 are
 * sixteen blocks of 128 controllers, and 2304 to 2313 are global rows. Each index has a kind,
 * number, group, channel, range, value and format id, plus a host name that adds " Ch.n" for
 * channel and controller rows. The tests read these columns, convert between raw values and the
 * host's 0..1 range, and check reads and writes outside the map.
 */
#include "plugin/HostParameterMap.h"
#include "plugin/ParameterNames.h"

#include <gtest/gtest.h>

namespace
{
    // One expected row: every column is compared, and hostName is the name the host shows.
    struct Row
    {
        int index;
        const char* name;
        int kind, number, group, channel, minimum, maximum, value, formatId;
        const char* hostName;
    };

    // Every row of the channel block (channel 0 and channel 15), the controller block's
    // ends and every global row.
    const Row rows[] =
    {
        { 0,   "RFU",          12, 84,  15, 0, 0,   8192, 0, 2200, "RFU Ch.1" },
        { 1,   "Insert Out",   1,  83,  15, 0, 0,   1,    0, 778,  "Insert Out Ch.1" },
        { 2,   "FX Alloc",     1,  100, 15, 0, 0,   1,    0, 778,  "FX Alloc Ch.1" },
        { 3,   "RFU",          13, 96,  15, 0, 0,   8192, 0, 2200, "RFU Ch.1" },
        { 4,   "Aux 1 Level",  1,  86,  15, 0, 0,   100,  0, 782,  "Aux 1 Level Ch.1" },
        { 5,   "AUX 1 Out",    1,  95,  15, 0, 0,   1,    0, 778,  "AUX 1 Out Ch.1" },
        { 6,   "RFU",          14, 108, 15, 0, 0,   8192, 0, 2200, "RFU Ch.1" },
        { 7,   "Aux 2 Level",  1,  87,  15, 0, 0,   120,  0, 118,  "Aux 2 Level Ch.1" },
        { 8,   "AUX 2 Out",    1,  187, 15, 0, 0,   1,    0, 778,  "AUX 2 Out Ch.1" },
        { 9,   "Pan",          1,  58,  15, 0, -64, 64,   0, 107,  "Pan Ch.1" },
        { 10,  "Level",        1,  55,  15, 0, -96, 24,   0, 108,  "Level Ch.1" },
        { 11,  "Program",      2,  0,   15, 0, 1,   8191, 0, 2100, "Program Ch.1" },
        { 12,  "Solo",         0,  0,   15, 0, 0,   1,    0, 778,  "Solo Ch.1" },
        { 13,  "Mute",         0,  0,   15, 0, 0,   1,    0, 778,  "Mute Ch.1" },
        { 14,  "Program Bank", 20, 0,   15, 0, 0,   31,   0, 744,  "Program Bank Ch.1" },
        { 15,  "Program No.",  21, 0,   15, 0, 0,   127,  0, 2102, "Program No. Ch.1" },
        { 240, "RFU",          12, 84,  15, 15, 0,  8192, 0, 2200, "RFU Ch.16" },
        { 250, "Level",        1,  55,  15, 15, -96, 24,  0, 108,  "Level Ch.16" },
        { 255, "Program No.",  21, 0,   15, 15, 0,  127,  0, 2102, "Program No. Ch.16" },
        { 256, "MIDI 0",       18, 0,   17, 0, 0,   127,  0, 0,    "MIDI 0 Ch.1" },
        { 383, "MIDI 127",     18, 127, 17, 0, 0,   127,  0, 0,    "MIDI 127 Ch.1" },
        { 384, "MIDI 0",       18, 0,   17, 1, 0,   127,  0, 0,    "MIDI 0 Ch.2" },
        { 2303, "MIDI 127",    18, 127, 17, 15, 0,  127,  0, 0,    "MIDI 127 Ch.16" },
        { 2304, "RFU Multi",        3,  84, 19, 0, 1, 127,  1, 2800, "RFU Multi" },
        { 2305, "Playing Mode",     5,  84, 19, 0, 1, 2,    1, 400,  "Playing Mode" },
        { 2306, "AUX 1 Override",   6,  84, 19, 0, 1, 2048, 1, 2200, "AUX 1 Override" },
        { 2307, "AUX 1 Ovr On/Off", 8,  84, 19, 0, 0, 1,    0, 778,  "AUX 1 Ovr On/Off" },
        { 2308, "AUX 1 Ovr Mod",    10, 84, 19, 0, 0, 255,  0, 0,    "AUX 1 Ovr Mod" },
        { 2309, "AUX 2 Override",   7,  84, 19, 0, 1, 2048, 1, 2200, "AUX 2 Override" },
        { 2310, "AUX 2 Ovr On/Off", 9,  84, 19, 0, 0, 1,    0, 778,  "AUX 2 Ovr On/Off" },
        { 2311, "AUX 2 Ovr Mod",    11, 84, 19, 0, 0, 255,  0, 0,    "AUX 2 Ovr Mod" },
        { 2312, "Multi Bank No",    22, 84, 19, 0, 0, 31,   0, 744,  "Multi Bank No" },
        { 2313, "Multi Prog No",    23, 84, 19, 0, 0, 127,  1, 2800, "Multi Prog No" },
    };
}

TEST (HostParameterMap, EveryRowHasItsColumns)
{
    HostParameterMap map;
    // 16 × 16 channel rows + 16 × 128 controllers + 10 globals = 256 + 2048 + 10 = 2314.
    ASSERT_EQ (map.size(), 2314);

    for (auto& r : rows)
    {
        SCOPED_TRACE (r.index);
        EXPECT_EQ (map.getParameterName (r.index), r.name);
        EXPECT_EQ (map.getKind (r.index), r.kind);
        EXPECT_EQ (map.getNumber (r.index), r.number);
        EXPECT_EQ (map.getGroup (r.index), r.group);
        EXPECT_EQ (map.getChannel (r.index), r.channel);
        EXPECT_EQ (map.getMinimum (r.index), r.minimum);
        EXPECT_EQ (map.getMaximum (r.index), r.maximum);
        EXPECT_EQ (map.getValue (r.index), r.value);
        EXPECT_EQ (map.getFormatId (r.index), r.formatId);
        EXPECT_EQ (map.getParameterNameWithChannel (r.index), r.hostName);
    }

    // Position within the row's group: 2303 is controller 127 of channel 16, 255 is row 15 of
    // channel 16, and 2313 is global row 2313 − 2304 = 9.
    EXPECT_EQ (map.getIndexInGroup (2303), 127);
    EXPECT_EQ (map.getIndexInGroup (255), 15);
    EXPECT_EQ (map.getIndexInGroup (2313), 9);
}

TEST (HostParameterMap, EveryChannelBlockRepeatsTheSameRows)
{
    HostParameterMap map;

    for (int ch = 0; ch < 16; ++ch)
        for (int k = 0; k < 16; ++k)
        {
            // Channel block ch starts at ch × 16, so row k of any channel shares its kind and
            // range with row k of the first channel (index k).
            const auto i = ch * 16 + k;
            EXPECT_EQ (map.getKind (i), map.getKind (k));
            EXPECT_EQ (map.getMinimum (i), map.getMinimum (k));
            EXPECT_EQ (map.getMaximum (i), map.getMaximum (k));
            EXPECT_EQ (map.getChannel (i), ch);
            EXPECT_EQ (map.getIndexInGroup (i), k);
        }

    // Controller index i is channel (i − 256) / 128 and number (i − 256) % 128; for example, 586
    // is channel index 2, controller 74.
    for (int i = 256; i < 2304; ++i)
    {
        EXPECT_EQ (map.getChannel (i), (i - 256) / 128);
        EXPECT_EQ (map.getNumber (i), (i - 256) % 128);
    }
}

TEST (HostParameterMap, ReadsOutsideTheMapGiveZeroOrEmpty)
{
    HostParameterMap map;

    // −1 and anything from 2314 up read as 0 or empty, and setValue on them leaves nothing to read
    // back.
    for (auto index : { -1, 2314, 5000 })
    {
        EXPECT_EQ (map.getKind (index), 0);
        EXPECT_EQ (map.getValue (index), 0);
        EXPECT_EQ (map.getMaximum (index), 0);
        EXPECT_EQ (map.getGroup (index), 0);
        EXPECT_EQ (map.getControllerName (index), "");
        map.setValue (index, 7);
        EXPECT_EQ (map.getValue (index), 0);
    }
}

TEST (HostParameterMap, ControlsListNamesChannelOnesControllers)
{
    HostParameterMap map;
    // Every entry is a first-channel controller index (256 + controller number), and the order is
    // checked too, so 327, 329, 328 must stay as listed.
    const int expected[] = { 268, 269, 278, 279, 280, 281, 282, 283, 284, 327, 329, 328, 335, 270, 273,
                             274, 259, 265, 336, 337, 338, 339, 341, 342, 343, 345, 346 };

    ASSERT_EQ (map.getControlsList().size(), 27u);

    for (size_t i = 0; i < 27; ++i)
        EXPECT_EQ (map.getControlsList()[i], expected[i]);
}

TEST (HostParameterMap, ControllerNamesComeFromTheirBinding)
{
    HostParameterMap map;
    // 256 + 2 × 128 + 74 = 586, controller 74 on the third channel; the name given replaces the
    // default, and the host name adds " Ch.3".
    map.setControllerName (256 + 2 * 128 + 74, "Cutoff");
    EXPECT_EQ (map.getParameterNameWithChannel (256 + 2 * 128 + 74), "Cutoff Ch.3");
    EXPECT_EQ (map.getParameterName (256 + 2 * 128 + 74), "Cutoff");

    // Index 5 is a channel row, so setControllerName leaves its fixed name unchanged.
    map.setControllerName (5, "not a controller");
    EXPECT_EQ (map.getParameterName (5), "AUX 1 Out");
}

TEST (HostParameterMap, NormalisationAndHostRounding)
{
    HostParameterMap map;

    struct Raw { int index, raw; float normalised; };
    // The normalised value is (raw − minimum) / (maximum − minimum), held within 0..1; pan 0 on
    // −64..64 gives 64 / 128 = 0.5.
    const Raw toHost[] =
    {
        { 9, -64, 0.0f }, { 9, 0, 0.5f }, { 9, 64, 1.0f },
        { 10, 24, 1.0f }, { 10, -96, 0.0f },
        { 11, 1, 0.0f }, { 11, 8191, 1.0f },
        { 11, 0, 0.0f },          // below the range: clamped
        { 2308, 400, 1.0f },      // above the range: clamped
    };

    for (auto& c : toHost)
    {
        map.setValue (c.index, c.raw);
        EXPECT_FLOAT_EQ (map.getNormalisedValue (c.index), c.normalised) << c.index << " " << c.raw;
    }

    struct Host { int index; float normalised; int raw; };
    // toRawValue gives minimum + normalised × (maximum − minimum), rounded: level 0.5 gives −96 +
    // 0.5 × 120 = −36, controller 0.5 gives 0.5 × 127 = 63.5, and −1 gives −127. Infinity and NaN
    // give 0.
    const Host fromHost[] =
    {
        { 256, 0.5f, 64 },        // 63.5 rounds to even
        { 1, 0.5f, 0 },           // 0.5 rounds to even
        { 2308, 0.5f, 128 },      // 127.5 rounds to even
        { 10, 0.5f, -36 },
        { 4, 0.5f, 50 },
        { 9, 0.0f, -64 }, { 9, 1.0f, 64 },
        { 10, 0.0f, -96 }, { 10, 1.0f, 24 },
        { 256, 1.5f, 190 },       // outside 0..1: not clamped, 190.5 rounds to even
        { 256, -1.0f, -127 },
        { 256, std::numeric_limits<float>::infinity(), 0 },
        { 256, std::numeric_limits<float>::quiet_NaN(), 0 },
    };

    for (auto& c : fromHost)
        EXPECT_EQ (map.toRawValue (c.index, c.normalised), c.raw) << c.index << " " << c.normalised;
}

TEST (ParameterNames, NameIdsGiveTheirTexts)
{
    // Channel id 214 has no text and reads back as "Index 214", while global id 411 reads back
    // empty.
    EXPECT_EQ (getChannelParameterName (217), "Program No.");
    EXPECT_EQ (getChannelParameterName (200), "Insert");
    EXPECT_EQ (getChannelParameterName (214), "Index 214");
    EXPECT_EQ (getGlobalParameterName (401), "Multi");
    EXPECT_EQ (getGlobalParameterName (411), "");
}
