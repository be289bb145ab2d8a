/*
 * Checks FxChainEffectTypes, which maps effect type ids to four-character abbreviations and
 * abbreviations to categories. Also checks FxChainRecord, which finds the chain header in an
 * FX-chain record, walks the effects after it and hands out the description list that follows
 * them. makeChainRecord builds such records, so each offset the parsers report can be worked out
 * by hand. The later tests bend counts, lengths and sizes to show that the walks stop at the
 * record end.
 */
#include "model/FxChainEffectTypes.h"
#include "model/FxChainRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    struct Effect
    {
        int type;
        int words;
    };

    // Writes high byte first, the order in which the parsers read chain words.
    void appendChainWord (std::vector<juce::uint8>& bytes, int value)
    {
        bytes.push_back ((juce::uint8) ((value >> 8) & 0xff));
        bytes.push_back ((juce::uint8) (value & 0xff));
    }

    /** An FX-chain record with its header where the factory chains have it (26 + 4 x effects),
        the effects, and a description list of the given names.
    */
    juce::MemoryBlock makeChainRecord (const std::vector<Effect>& effects, const std::vector<std::string>& names,
                                       int headerAt = -1, int declaredCount = -1)
    {
        // Layout: 20 blank name bytes, zeros up to the header byte 0x14, and the effect count at
        // header + 349. Effects start at header + 350, each a type word, 4 bytes, a word count and
        // two bytes per word, so 8 + 2 x words bytes. Then comes a list of type 0x0102 with 8
        // bytes plus the name per entry.
        const auto header = headerAt >= 0 ? headerAt : 26 + 4 * (int) effects.size();
        std::vector<juce::uint8> bytes (20, ' ');
        bytes.resize ((size_t) header + 350, 0);
        bytes[(size_t) header] = 0x14;
        bytes[(size_t) header + 349] = (juce::uint8) (declaredCount >= 0 ? declaredCount : (int) effects.size());

        for (auto& e : effects)
        {
            appendChainWord (bytes, e.type);
            bytes.insert (bytes.end(), { 1, 2, 3, 4 });
            appendChainWord (bytes, e.words);
            bytes.insert (bytes.end(), (size_t) (2 * e.words), (juce::uint8) 0x55);
        }

        appendChainWord (bytes, 0x0102);
        appendChainWord (bytes, (int) names.size());

        for (size_t i = 0; i < names.size(); ++i)
        {
            appendChainWord (bytes, 0);
            appendChainWord (bytes, (int) i + 1);
            appendChainWord (bytes, 0xffff);
            appendChainWord (bytes, (int) names[i].size());
            bytes.insert (bytes.end(), names[i].begin(), names[i].end());
        }

        return { bytes.data(), bytes.size() };
    }
}

TEST (FxChainEffectTypes, AbbreviationTableHas1501FourCharacterEntries)
{
    // 1501 entries of 4 characters make 6004. Ids from 1501 up, and negative ids, give an empty
    // text, while some ids in range give four blanks.
    const juce::String table (FxChainEffectTypes::getAbbreviationTable(), FxChainEffectTypes::abbreviationTableSize);
    EXPECT_EQ (table.length(), 6004);
    EXPECT_TRUE (table.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 "));

    struct Case { int id; const char* abbreviation; };
    const Case cases[] = {
        { 0, "    " }, { 1, "Rvrb" }, { 2, "Rvrb" }, { 3, "GRvb" }, { 15, "Rvrb" }, { 16, "    " },
        { 56, "RvCm" }, { 55, "Vocl" }, { 106, "DlyR" }, { 174, "Dly " }, { 252, "    " }, { 253, "Phsr" },
        { 284, "Filt" }, { 327, "Guit" }, { 298, "OG5a" }, { 580, "OG5a" }, { 346, "    " }, { 348, "Cmpr" },
        { 403, "CDRv" }, { 430, "PchC" }, { 480, "PchF" }, { 499, "Util" }, { 600, "Reso" }, { 1500, "    " },
        { 1501, "" }, { -1, "" },
    };

    for (auto& c : cases)
        EXPECT_EQ (FxChainEffectTypes::getAbbreviation (c.id), c.abbreviation) << c.id;
}

TEST (FxChainEffectTypes, CategoriesOfAbbreviations)
{
    struct Case { const char* abbreviation; std::vector<const char*> lists; };
    const Case cases[] = {
        { "Rvrb", { "Reverb" } }, { "CDRv", { "Chorus", "Reverb" } }, { "DlyR", { "Reverb", "Delay" } },
        { "CDly", { "Chorus", "Delay" } }, { "FDRv", { "Flanger", "Reverb" } }, { "Dly ", { "Delay" } },
        { "PLFO", { "Phaser" } }, { "OG5b", { "Organ" } }, { "RvCm", { "Reverb", "Compressor" } },
        { "DstC", { "Distortion", "Chorus" } }, { "EQ  ", { "EQ" } }, { "Freq", { "Pitcher" } },
        { "PchC", { "Pitcher", "Chorus" } }, { "GLvb", { "Guitar" } }, { "    ", {} }, { "Roto", {} },
        { "Reso", {} }, { "dly ", {} }, { "Dly", { "Delay" } },
    };

    for (auto& c : cases)
    {
        // Abbreviations are passed as four unterminated characters padded with blanks, so "Dly"
        // matches as "Dly ", while lower-case "dly " matches nothing.
        char code[4] = { ' ', ' ', ' ', ' ' };
        std::memcpy (code, c.abbreviation, std::strlen (c.abbreviation));
        // found has room for three category indices, and count says how many were filled.
        int found[3] = {};
        int count = 0;
        FxChainEffectTypes::getCategoriesOfAbbreviation (code, found, count);

        ASSERT_EQ (count, (int) c.lists.size()) << c.abbreviation;

        for (int i = 0; i < count; ++i)
            EXPECT_STREQ (FxChainEffectTypes::categoryNames[found[i]], c.lists[(size_t) i]) << c.abbreviation;
    }

    EXPECT_EQ (FxChainEffectTypes::findCategory ("Echo"), 8);
    EXPECT_EQ (FxChainEffectTypes::findCategory ("Misc"), -1);
}

TEST (FxChainRecord, FindsTheHeaderEffectsAndList)
{
    // Two effects put the header at 26 + 4 x 2 = 34. Effect 400 with 10 words takes 8 + 20 = 28
    // bytes and effect 1 with 3 words takes 14, so the chain ends at 384 + 42 = 426.
    const auto record = makeChainRecord ({ { 400, 10 }, { 1, 3 } }, { " Wet/Dry", "Time" });

    EXPECT_EQ (FxChainRecord::findChainStart (record), 34);

    const auto effects = FxChainRecord::parseEffects (record);
    ASSERT_EQ (effects.count, 2);
    EXPECT_EQ (effects.starts[0], 34 + 350);
    EXPECT_EQ (effects.types[0], 400);
    EXPECT_EQ (effects.sizes[0], 28);
    EXPECT_EQ (effects.starts[1], 34 + 350 + 28);
    EXPECT_EQ (effects.types[1], 1);
    EXPECT_EQ (effects.sizes[1], 14);
    EXPECT_EQ (effects.chainEnd, 34 + 350 + 28 + 14);

    // The list is 4 header bytes, plus 8 + 8 for " Wet/Dry" and 8 + 4 for "Time", which makes 32.
    // Bytes 1 and 3 are the low bytes of its type and count words.
    EXPECT_EQ (FxChainRecord::getDescriptionListSize (record, effects.chainEnd), 4 + 16 + 12);
    const auto list = FxChainRecord::extractDescriptionList (record);
    ASSERT_EQ (list.getSize(), 32u);
    EXPECT_EQ (list[1], 0x02);
    EXPECT_EQ (list[3], 2);
}

TEST (FxChainRecord, OneEffectChainWithAWetDryList)
{
    const auto record = makeChainRecord ({ { 1, 20 } }, { " Wet/Dry" });
    // One effect puts the header at 30; the list is 4 + 8 + 8 = 20 bytes.
    EXPECT_EQ (FxChainRecord::findChainStart (record), 30);
    EXPECT_EQ (FxChainRecord::extractDescriptionList (record).getSize(), 20u);
}

TEST (FxChainRecord, ChainsWithoutAHeaderHaveNothing)
{
    struct Case { const char* what; juce::MemoryBlock record; };
    // A header at 62 is not found for this one-effect record, and a 20-byte block holds only the
    // name.
    const Case cases[] = {
        { "header at 62", makeChainRecord ({ { 1, 2 } }, { "a" }, 62) },
        { "name only", juce::MemoryBlock (20, true) },
        { "empty", juce::MemoryBlock() },
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (FxChainRecord::findChainStart (c.record), -1) << c.what;
        const auto effects = FxChainRecord::parseEffects (c.record);
        EXPECT_EQ (effects.count, 0) << c.what;
        EXPECT_EQ (effects.chainEnd, 0) << c.what;
        EXPECT_TRUE (FxChainRecord::extractDescriptionList (c.record).isEmpty()) << c.what;
    }
}

TEST (FxChainRecord, WalksStopAtTheRecordEnd)
{
    // The count says 120 effects; only two are there, and the 4-byte empty list after them.
    const auto record = makeChainRecord ({ { 200, 2 }, { 150, 2 } }, {}, 30, 120);
    const auto effects = FxChainRecord::parseEffects (record);
    EXPECT_EQ (effects.count, 2);
    EXPECT_EQ (effects.chainEnd, (int) record.getSize() - 4);

    // An effect whose data runs past the record leaves no list.
    auto overlong = makeChainRecord ({ { 200, 2 } }, { "Alpha" });
    // Offset 30 + 350 + 6 is the high byte of the effect's word count, which turns 2 words into
    // 0x7f02.
    static_cast<juce::uint8*> (overlong.getData())[30 + 350 + 6] = 0x7f;
    EXPECT_EQ (FxChainRecord::parseEffects (overlong).count, 1);
    EXPECT_TRUE (FxChainRecord::extractDescriptionList (overlong).isEmpty());

    // A list whose count runs past the record is not handed out.
    auto cut = makeChainRecord ({ { 1, 2 } }, { "Alpha", "Beta" });
    // Dropping 3 bytes cuts into "Beta", so the list's entries reach past the end of the record.
    cut.setSize (cut.getSize() - 3);
    EXPECT_TRUE (FxChainRecord::extractDescriptionList (cut).isEmpty());

    // Effect counts from 128 up mean none.
    const auto negative = makeChainRecord ({ { 1, 2 } }, {}, 30, 200);
    EXPECT_EQ (FxChainRecord::parseEffects (negative).count, 0);
}
