/*
 * Turns a parameter's format id and stored integer value into the text shown for it. getValueText
 * picks the path by ranges of format id: below 100 the plain number, 100 to 399 one of three range
 * helpers, 400 a small table, 401 to 499 the number, 500 to 599 the arpeggiator formatter, a few
 * ids in the 700s with units, other ids up to 2000 an empty text, and ids above 2000 object
 * references whose names come from an ObjectNameSource. getParameterText first folds the previous
 * value into a program number for one format, then goes through getValueText. The helpers in the
 * anonymous namespace provide the value tails and tables that several formats share; the only
 * state is constant static tables.
 */
#include "model/ParDes.h"

#include "model/ObjectNameSource.h"
#include "model/ObjectTypes.h"
#include "model/ValueTexts.h"

#include <limits>

namespace
{
    // A null lookup result becomes an empty String, so a value missing from a table yields ""
    // rather than a String built from a null pointer.
    juce::String named (const char* text)
    {
        return text != nullptr ? juce::String (text) : juce::String();
    }

    // Looks the value up in a fixed table; a value with no entry gives empty text, e.g. format 312
    // with value 3.
    template <size_t numNames>
    juce::String nameOrEmpty (const NamedValue (&names)[numNames], int value)
    {
        return named (findNamedValue (names, value));
    }

    // The curve names of format 336; tail A below shares them from 2 on.
    const NamedValue curveNames[] =
    {
        { 1, "Linear" },
        { 2, "Compress" },
        { 3, "Expand" },
        { 4, "Crossfade" },
        { 5, "Bump" },
        { 6, "Rvrs Linear" },
        { 7, "Rvrs Expand" },
        { 8, "Rvrs Compress" },
        { 9, "Rvrs Crossfade" }
    };

    // -1 gives NONE, 0 OFF, 1 ON, 2 and above the number itself, and anything below -1 falls
    // through to PER KEY, e.g. -5 gives "PER KEY".
    juce::String tailC (int v)
    {
        if (v == -1)    return "NONE";
        if (v == 0)     return "OFF";
        if (v == 1)     return "ON";
        if (v >= 2)     return juce::String (v);

        return "PER KEY";
    }

    // 0 and 1 are caught here, so tailC's "OFF" and "ON" are never reached through this path; -1
    // still ends up as NONE and 7 as "7".
    juce::String tailB (int v)
    {
        if (v == 0)     return "Momentary";
        if (v == 1)     return "Toggled";

        return tailC (v);
    }

    // 1 gives the caller's text, 2 to 9 the curve names from Compress to Rvrs Crossfade, and the
    // rest goes through tailB: 0 Momentary, -1 NONE, 10 "10". Formats 339 and 340 catch 0 before
    // calling this.
    juce::String tailA (int v, const char* textOfOne)
    {
        if (v == 1)
            return textOfOne;

        if (v >= 2 && v <= 9)
            return nameOrEmpty (curveNames, v);

        return tailB (v);
    }

    // Callers handle 0 and 1 themselves, so only 2 has a text here; 3 and above, or negatives,
    // give empty text.
    juce::String tailD (int v)
    {
        return v == 2 ? "PRE" : "";
    }

    // Takes a 64-bit value so callers can pass v + 1, v - 96 or -v without int overflow, e.g. v at
    // the int minimum.
    juce::String number (juce::int64 v)
    {
        return juce::String (v);
    }

    // Ties a format id to the bank type code its objects are named from; nameOnly drops the
    // "number space" prefix.
    struct ObjectRefFormat
    {
        int formatId;
        int typeCode;
        bool nameOnly;
    };

    // Ids above 2000 that are absent here, such as 2202, still show the number prefix but no name.
    const ObjectRefFormat objectRefFormats[] =
    {
        { 2100, ObjectType::program, false }, { 2101, ObjectType::program, true },
        { 2102, ObjectType::program, false },
        { 2200, ObjectType::fxChain, false }, { 2201, ObjectType::fxChain, true },
        { 2300, ObjectType::song, false }, { 2301, ObjectType::song, true },
        { 2400, ObjectType::shiftPattern, false }, { 2401, ObjectType::shiftPattern, true },
        { 2500, ObjectType::velocityPattern, false }, { 2501, ObjectType::velocityPattern, true },
        { 2600, ObjectType::intonationTable, false }, { 2601, ObjectType::intonationTable, true },
        { 2700, ObjectType::keyMap, false }, { 2701, ObjectType::keyMap, true },
        { 2800, ObjectType::multi, false }, { 2801, ObjectType::multi, true },
        { 2900, ObjectType::arpeggiator, false }, { 2901, ObjectType::arpeggiator, true }
    };
}

ParDes::~ParDes() = default;

// The range tests run in ascending order, so each "f <= N" only sees ids above the previous bound:
// f = 150 goes to formatIds100to199, f = 450 shows the number, and f = 650 misses the switch and
// returns empty.
juce::String ParDes::getValueText (int f, int v, const ObjectNameSource& names)
{
    // Values outside 0 to 2 show as the plain number.
    static const NamedValue objectKinds400[] = { { 0, "NONE" }, { 1, "PROGRAM" }, { 2, "MULTI" } };

    if (f < 100)    return number (v);
    if (f <= 199)   return formatIds100to199 (f, v);
    if (f <= 299)   return formatIds200to299 (f, v);
    if (f <= 399)   return formatIds300to399 (f, v);

    if (f == 400)
    {
        if (auto* text = findNamedValue (objectKinds400, v))
            return text;

        return number (v);
    }

    if (f <= 499)   return number (v);
    if (f <= 599)   return formatArpeggiatorValue (f, v);

    // The bank is stored from 0 and shown from 1: v = 0 gives "Bank 1"; the 64-bit sum keeps v at
    // the int maximum from overflowing.
    switch (f)
    {
        case 744:   return "Bank " + number ((juce::int64) v + 1);
        case 777:   return getNoteNameText (v);
        case 778:   return getOnOffText (v);
        case 779:   return v >= 0 ? number (v) : juce::String ("OFF");
        case 780:   return number (v) + " ST";
        case 781:   return number (v) + " ct";
        case 782:   return number (v) + "%";
        case 783:   return v >= 0 ? number (v) : juce::String ("NONE");
        case 784:   return number (v) + " dB";
        default:    break;
    }

    // Ids from 600 to 2000 not named in the switch have no text.
    if (f <= 2000)
        return {};

    return getObjectRefText (f, v, names);
}

juce::String ParDes::getParameterText (int f, int value, int previousValue, const ObjectNameSource& names)
{
    // value is the program inside a bank and previousValue the bank of 128: value 5 with previous
    // 2 gives 261. The result is clamped back into the int range before formatting.
    if (f == programNumberInBankFormat)
    {
        // 64-bit sum: the map does not clamp stored values, so the sum must not overflow
        const auto program = (juce::int64) value + 128 * (juce::int64) previousValue;
        value = (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                                    (juce::int64) std::numeric_limits<int>::max(), program);
    }

    return getValueText (f, value, names);
}

juce::String ParDes::getObjectRefText (int f, int v, const ObjectNameSource& names)
{
    // Zero and negative numbers mean no object, whatever the format id, and are tested before the
    // table.
    if (v <= 0)
        return "NONE";

    const auto prefix = number (v) + " ";

    for (auto& format : objectRefFormats)
    {
        if (format.formatId != f)
            continue;

        // Arpeggiator 1 of the prefixed form stands for the arpeggiator being edited.
        if (f == 2900 && v == 1)
            return "Edited Arp";

        // The source answers empty for an empty or missing slot, so the prefixed form can come out
        // as just "7 " with its trailing space.
        const auto name = names.getObjectName (format.typeCode, v);
        return format.nameOnly ? name : prefix + name;
    }

    // Reached only for an id above 2000 that has no table row.
    return prefix;
}

// Ids in this range that the switch does not list, such as 100 to 102, show the number; six listed
// ids show empty text.
juce::String ParDes::formatIds100to199 (int f, int v)
{
    static const NamedValue vorn109[] = { { 0, "OFF" }, { 1, "Vorn 1" }, { 2, "Vorn 2" } };

    switch (f)
    {
        case 103:   return getKeysPerSecondText (v);
        case 104:   return getCentsText (v);
        case 105:   return getControllerDestinationName (v);

        case 106:
            if (v == 0) return "Fixed";
            if (v == 1) return "+MIDI";
            return getKeysPerSecondText (v);

        case 107:
            // 0 is the centre; a positive value is to the right and a negative one to the left by
            // its size, e.g. -12 gives "L: 12"; the 64-bit negation avoids overflow at the int
            // minimum.
            if (v == 0) return "< 0 >";
            if (v > 0)  return "R: " + number (v);
            return "L: " + number (-(juce::int64) v);

        case 108:   return number (v) + " dB";

        case 109:
            if (auto* text = findNamedValue (vorn109, v))
                return text;
            return number (v) + " dB";

        case 112: case 117: case 123: case 124: case 125: case 127:
            return {};

        case 118: case 119:
            // 0 is OFF, otherwise the value is offset by 96: 90 gives "-6 dB".
            return v == 0 ? juce::String ("OFF") : number ((juce::int64) v - 96) + " dB";

        case 120:   return v == 0 ? "Pre" : "Post";
        case 121:   return v == 0 ? "A" : "B";
        case 122:   return getOnOffText (v);
        case 134:   return v != 0 ? "On" : "Off";

        case 126:
            // 0 and 1 name units; from 2 upward the same offset by 96 applies, so 100 gives "4
            // dB".
            if (v == 0) return "dB";
            if (v == 1) return "%";
            return number ((juce::int64) v - 96) + " dB";

        case 130:
            if (v < 0)  return "Current";
            if (v == 0) return "Auto";
            return "Channel " + number (v);

        case 131:
            // From 3 upward the number shown is one less, so 3 shows "2"; any negative value is
            // Switch.
            if (v < 0)  return "Switch";
            if (v == 0) return "Arp";
            if (v == 1) return "CC Sequencer";
            if (v == 2) return "Note/Chords";
            return number (v - 1);

        case 132:
        {
            static const char* const notes[] =
            {
                "C ", "C# ", "D ", "D# ", "E ", "F ", "F# ", "G ", "G# ", "A ", "A# ", "B "
            };

            // Negatives must stop here: % on a negative value would give a negative index into
            // notes.
            if (v < 0)
                return "None";

            // Note name from v % 12 and octave v / 12 - 1: 60 gives "C 4", 0 gives "C -1". Values
            // above 127 still index safely and give higher octaves.
            return notes[v % 12] + number (v / 12 - 1);
        }

        case 135:
            if (v < 0)  return "Per Note";
            if (v == 0) return "Auto";
            return number (v);

        default:    return number (v);
    }
}

juce::String ParDes::formatIds200to299 (int f, int v)
{
    // Outside 202 to 263 the number is shown; inside it, unlisted ids such as 202 and 203 give
    // empty text.
    if (f < 202 || f > 263)
        return number (v);

    switch (f)
    {
        case 204: case 254: case 259:
            return getCentsText (v);

        case 206: case 260:
            return getOnOffText (v);

        case 207: case 255:
            return number (v) + " ST";

        case 209: case 210: case 211: case 212: case 213: case 214: case 243: case 249: case 252:
            return getControllerDestinationName (v);

        case 215: case 220: case 241: case 262:
            return number (v);

        case 245:   return number (v) + " dB";
        case 256:   return number (v) + " ct";
        case 261:   return v == 0 ? "Pre" : "Post";
        default:    return {};
    }
}

juce::String ParDes::formatIds300to399 (int f, int v)
{
    static const NamedValue scopes303[] = { { 0, "MASTER" }, { 1, "MULTI" } };
    static const NamedValue orders304[] = { { 0, "EQ=>Compressor" }, { 1, "Compressor=>EQ" } };
    static const NamedValue bypass305[] = { { 0, "Master FX Enabled" }, { 1, "Master FX Bypassed" } };
    static const NamedValue inputs312[] = { { 0, "OUT" }, { 1, "IN" }, { 2, "RIGHT" } };
    static const NamedValue inputs313[] = { { 0, "L+R" }, { 1, "LEFT" }, { 2, "RIGHT" } };
    static const NamedValue inputs314[] = { { 0, "(L + R) / 2" }, { 1, "LEFT" }, { 2, "RIGHT" } };
    static const NamedValue choices315[] = { { 0, "N" }, { 1, "(Y)" }, { 2, "Y" } };
    static const NamedValue outputs317[] = { { 0, "Auto" }, { 1, "Main" }, { 2, "Sub" } };
    static const NamedValue mutes320[] = { { 0, "Zone Mutes " }, { 1, "OG5 Control" }, { 2, "Once" } };
    static const NamedValue repeats321[] = { { 0, "None" }, { 1, "Forever" }, { 2, "Once" } };
    static const NamedValue states327[] =
    {
        { 1, "Muted" },
        { 2, "Active" },
        { 5, "Solo + Muted" },
        { 6, "Solo" }
    };
    static const NamedValue modes328[] =
    {
        { 1, "LOCAL" },
        { 2, "MIDI" },
        { 3, "MIDI+LOCAL" },
        { 4, "USB_MIDI" },
        { 5, "USB_MIDI+LOCAL" },
        { 6, "USB_MIDI MIDI" },
        { 7, "USB_MIDI+MIDI+LOCAL" }
    };
    static const NamedValue banks329[] =
    {
        { 0, "---" },
        { 1, "Ctl 0" },
        { 2, "Ctl 32" },
        { 3, "Ctl 0/32" },
        { 4, "Q5411" }
    };
    static const NamedValue splits332[] =
    {
        { 0, "OFF" },
        { 1, "Linear" },
        { 2, "1 of 2" },
        { 3, "2 of 2" },
        { 4, "1 of 3" },
        { 5, "2 of 3" },
        { 6, "3 of 3" },
        { 7, "1 of 4" },
        { 8, "2 of 4" },
        { 9, "3 of 4" },
        { 10, "4 of 4" },
        { 11, "Inverse" },
        { 12, "Constant" }
    };
    static const NamedValue starts357[] =
    {
        { 0, "-----" },
        { 1, "Down Beat" },
        { 2, "Any Beat" },
        { 3, "DownBeat Wait" },
        { 4, "Any Beat Wait" },
        { 5, "Start" },
        { 6, "Loop" },
        { 7, "Stop" },
        { 8, "Start Wait" },
        { 9, "Loop Wait" },
        { 10, "Stop Wait" }
    };
    static const NamedValue clocks368[] = { { 0, "Internal" }, { 1, "External" } };
    static const NamedValue tempos380[] = { { 0, "EXTERNAL" }, { -1, "MULTI" }, { -2, "SEQUENCE" } };

    // Built once because several cases and the default use the plain number.
    const auto text = number (v);

    // Answers the table text on a hit and the fallback otherwise: 303 to 305 fall back to
    // milliseconds text, 380 to the fixed "BPM", so 120 under 380 gives "BPM".
    auto namedOr = [v] (const auto& names, const juce::String& otherwise) -> juce::String
    {
        if (auto* t = findNamedValue (names, v))
            return t;

        return otherwise;
    };

    switch (f)
    {
        case 303:   return namedOr (scopes303, getShortMillisecondsText (v));
        case 304:   return namedOr (orders304, getShortMillisecondsText (v));
        case 305:   return namedOr (bypass305, getShortMillisecondsText (v));
        case 306:   return getShortMillisecondsText (v);
        case 307:   return getMillisecondsText (v);
        case 308:   return getDecimalScaleText (v);
        case 309:   return getFrequencyText (v);
        case 310:   return getRatioText (v);

        case 311:
            // -128 means off; -127 to -96 are shifted up by 48 (-100 becomes -52), and all other
            // values are halved (12 becomes 6), each shown with one decimal. The narrow range is
            // tested before the halving.
            if (v == -128)
                return "OFF";

            if (v >= -127 && v <= -96)
                return getDecimalText (v + 48.0, 1) + " dB";

            return getDecimalText (v / 2.0, 1) + " dB";

        case 312:   return nameOrEmpty (inputs312, v);
        case 313:   return nameOrEmpty (inputs313, v);
        case 314:   return nameOrEmpty (inputs314, v);
        case 315:   return nameOrEmpty (choices315, v);
        case 317:   return nameOrEmpty (outputs317, v);
        case 318:
            if (v == 0) return "NO";
            if (v == 1) return "YES";
            return getControllerDestinationName (v);

        case 319: case 337:
            return getControllerDestinationName (v);

        case 320:   return nameOrEmpty (mutes320, v);
        case 321:   return nameOrEmpty (repeats321, v);
        // The channel is stored from 0 and shown from 1.
        case 324:   return "Channel " + number ((juce::int64) v + 1);
        case 327:   return nameOrEmpty (states327, v);
        case 328:   return nameOrEmpty (modes328, v);
        case 329:   return nameOrEmpty (banks329, v);
        case 330:   return v == -1 ? juce::String ("NONE") : text;
        case 331:   return text + " ST";
        case 332:   return nameOrEmpty (splits332, v);
        case 333: case 366:
            return text + "%";

        case 336:   return nameOrEmpty (curveNames, v);

        case 338: case 341: case 342: case 343: case 367: case 369:
            return {};

        case 339:   return v == 0 ? juce::String ("Absolute") : tailA (v, "Relative");
        case 340:   return v == 0 ? juce::String ("One Section") : tailA (v, "Three Sections");
        case 344:   return v == 0 ? juce::String ("OFF") : "Arp " + text;
        case 352:   return v < 0 ? juce::String ("PROG") : text + " ST";
        case 353:   return v < 0 ? juce::String ("PROG") : text + " ct";
        case 354:   return v < 0 ? juce::String ("NONE") : text;

        case 355:
            // 1 to 16 are riffs by number, 18 to 33 arpeggiators 1 to 16 (20 gives "Arp 3");
            // negatives and values above 35 give empty text.
            if (v == 0)             return "First Available";
            if (v >= 1 && v <= 16)  return "Riff " + text;
            if (v == 17)            return "Main Seq.";
            if (v >= 18 && v <= 33) return "Arp " + number (v - 17);
            if (v == 34)            return "First Riff Avl";
            if (v == 35)            return "First Arp Avl";
            return {};

        case 356:   return "1/" + text;
        case 357:   return nameOrEmpty (starts357, v);
        // -1 means all; other values are shown one-based in 64-bit arithmetic.
        case 358:   return v == -1 ? juce::String ("ALL") : number ((juce::int64) v + 1);
        case 359:   return text + " bpm";
        case 363:   return v < 0 ? juce::String ("NONE") : getNoteNameText (v);
        case 364:   return v == -1 ? juce::String ("PRG") : text;
        case 365:   return getOnOffText (v);
        case 368:   return nameOrEmpty (clocks368, v);
        case 370:   return v == 0 ? juce::String ("AUTO") : text;

        case 371:
            if (v == 0) return "This Zone";
            if (v == 1) return "All Zones";
            return tailD (v);

        case 372:
            if (v == 0) return "Start/Stop";
            if (v == 1) return "One Shot";
            return tailD (v);

        case 373:
            if (v == 0) return "Parameter";
            if (v == 1) return "Controller";
            return tailD (v);

        case 375:
            if (v == 0) return "PRG";
            if (v == 1) return "POST";
            return tailD (v);

        case 376:   return getMidiChannelModeText (v);
        case 377:   return tailA (v, "Linear");
        case 378:   return tailB (v);
        case 379:   return tailC (v);
        // The table keys 0, -1 and -2 are tested before any positive tempo, which shows only the
        // unit text.
        case 380:   return namedOr (tempos380, "BPM");
        case 381:   return getControlSourceName (v);

        case 382:
            // Like tailC but -1 is OFF, 0 MIDI CC and 1 Chord; only values below -1 give PER KEY.
            if (v == -1) return "OFF";
            if (v == 0)  return "MIDI CC";
            if (v == 1)  return "Chord";
            if (v >= 2)  return text;
            return "PER KEY";

        case 383:
            if (v == 0) return "Both";
            if (v == 1) return "Only SW";
            if (v >= 2) return text;
            return "PER KEY";

        case 384:
            if (v < 0)  return "PER KEY";
            if (v == 0) return "AUTO";
            return text;

        case 385:   return v == 0 ? "Traditional" : "Fixed";

        // Unlisted ids such as 300 to 302 show the number, unlike the listed empty ones such as
        // 338.
        default:    return text;
    }
}
