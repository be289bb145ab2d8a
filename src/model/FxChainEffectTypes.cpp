// The effect-type abbreviation table (1,501 entries) and the effect categories of each abbreviation.
#include "model/FxChainEffectTypes.h"

#include <cstring>

namespace
{
    // 1,501 entries of four characters, indexed by effect type id.
    const char abbreviationTable[] =
        "    RvrbRvrbGRvbRvrbRvrbRvrbRvrbRvrbRvrb" // 0
        "RvrbRvrbRvrbRvrbRvrbRvrb                " // 10
        "                                        " // 20
        "                                        " // 30
        "                                        " // 40
        "RvCmRvCmRvCmVoclVoclVoclRvCm            " // 50
        "                                        " // 60
        "                                        " // 70
        "                                        " // 80
        "                                        " // 90
        "LvrbLvrbLvrbLvrbGLvbDlyRDlyR            " // 100
        "                                        " // 110
        "                                        " // 120
        "                                        " // 130
        "                                        " // 140
        "Dly Dly Dly Dly Dly Dly Dly             " // 150
        "                                        " // 160
        "Dly Dly Dly Dly Dly                     " // 170
        "                                        " // 180
        "Dly Dly Dly                             " // 190
        "ChorChorChorChor                        " // 200
        "                                        " // 210
        "                    FlngFlngFlng        " // 220
        "                                        " // 230
        "                                        " // 240
        "PhsrPhsr    PhsrPhsrPhsrPhsrPhsrPhsrPhsr" // 250
        "                                        " // 260
        "TremTremTrem        Pan Pan Pan Pan     " // 270
        "SterSterSter    FiltGuit                " // 280
        "OG5 OG5 OG5 OG5 OG5 OG5 OG5 RotoOG5aOG5b" // 290
        "DistDistDistDistDistDistShprShprQntAQntF" // 300
        "GuitGuitGuitGuitGuitGuitGuitDstCDstFDstC" // 310
        "DstFFShpShpRDist            Guit        " // 320
        "CmprCmprCmprCmprCmprCmprCmprCmpr        " // 330
        "ExpdCmpXCmpXGateGateCmpr    CmprCmpr    " // 340
        "EQ  EQ  EQ  EQ  EQ                      " // 350
        "FiltFiltFiltFiltFiltFiltFiltFiltFilt    " // 360
        "EnhcEnhcStimStimExpdExpd                " // 370
        "RModPchrPchrPchRFPchFreqFreqPLFOMod Mod " // 380
        "Kaos    SnthSnthSnthSnthSnth            " // 390
        "CDlyCDlyCDlyCDRvCRvbCDlyCDlyCDlyCDRvPchC" // 400
        "PchCPchCPchC                            " // 410
        "CDlyCDlyCDlyCDRv    CDlyCDlyCDlyCDRvPchC" // 420
        "PchC                                    " // 430
        "                                        " // 440
        "FDlyFDlyFDlyFDRvFRvbFDlyFDlyFDlyFDRvPchF" // 450
        "PchFPchF                                " // 460
        "FDlyFDlyFDlyFDRv    FDlyFDlyFDlyFDRvPchF" // 470
        "PchF                                    " // 480
        "                                UtilUtil" // 490
        "TDstTDstTDst                            " // 500
        "                                        " // 510
        "                                        " // 520
        "                                        " // 530
        "                                        " // 540
        "                                        " // 550
        "                                        " // 560
        "                                        " // 570
        "OG5a                                    " // 580
        "                                        " // 590
        "Reso                                    " // 600
        "                                        " // 610
        "                                        " // 620
        "                                        " // 630
        "                                        " // 640
        "                                        " // 650
        "                                        " // 660
        "                                        " // 670
        "                                        " // 680
        "                                        " // 690
        "                                        " // 700
        "                                        " // 710
        "                                        " // 720
        "                                        " // 730
        "                                        " // 740
        "                                        " // 750
        "                                        " // 760
        "                                        " // 770
        "                                        " // 780
        "                                        " // 790
        "                                        " // 800
        "                                        " // 810
        "                                        " // 820
        "                                        " // 830
        "                                        " // 840
        "                                        " // 850
        "                                        " // 860
        "                                        " // 870
        "                                        " // 880
        "                                        " // 890
        "                                        " // 900
        "                                        " // 910
        "                                        " // 920
        "                                        " // 930
        "                                        " // 940
        "                                        " // 950
        "                                        " // 960
        "                                        " // 970
        "                                        " // 980
        "                                        " // 990
        "                                        " // 1000
        "                                        " // 1010
        "                                        " // 1020
        "                                        " // 1030
        "                                        " // 1040
        "                                        " // 1050
        "                                        " // 1060
        "                                        " // 1070
        "                                        " // 1080
        "                                        " // 1090
        "                                        " // 1100
        "                                        " // 1110
        "                                        " // 1120
        "                                        " // 1130
        "                                        " // 1140
        "                                        " // 1150
        "                                        " // 1160
        "                                        " // 1170
        "                                        " // 1180
        "                                        " // 1190
        "                                        " // 1200
        "                                        " // 1210
        "                                        " // 1220
        "                                        " // 1230
        "                                        " // 1240
        "                                        " // 1250
        "                                        " // 1260
        "                                        " // 1270
        "                                        " // 1280
        "                                        " // 1290
        "                                        " // 1300
        "                                        " // 1310
        "                                        " // 1320
        "                                        " // 1330
        "                                        " // 1340
        "                                        " // 1350
        "                                        " // 1360
        "                                        " // 1370
        "                                        " // 1380
        "                                        " // 1390
        "                                        " // 1400
        "                                        " // 1410
        "                                        " // 1420
        "                                        " // 1430
        "                                        " // 1440
        "                                        " // 1450
        "                                        " // 1460
        "                                        " // 1470
        "                                        " // 1480
        "                                        " // 1490
        "    " // 1500
        ;

    // The table holds 1,501 entries of 4 characters, which is 6,004 characters, plus the literal's
    // closing NUL, giving 6,005. Adding or dropping even one character in any row stops the build.
    // That matters because every later entry would shift, and id N would no longer start at offset
    // N * 4.
    static_assert (sizeof (abbreviationTable) == FxChainEffectTypes::abbreviationTableSize + 1, "table size");

    // One abbreviation with its category list. getCategoriesOfAbbreviation finds a row by its four
    // characters and copies out the list's non-negative entries.
    struct CategoryRow
    {
        // Only the first four characters are compared, so the padding space is part of the key:
        // "Dly " and "Pan " match, but "Dly" followed by a zero byte does not.
        const char* abbreviation;
        // Up to three indexes into categoryNames, with -1 filling the unused places. Their order
        // is kept when copied, so "CRvb" with { 1, 0 } yields Chorus first and then Reverb.
        int categories[3];
    };

    // Category indexes (the order of FxChainEffectTypes::categoryNames), -1 ends a row.
    const CategoryRow categoryRows[] =
    {
        { "Rvrb", { 0, -1, -1 } },
        { "GRvb", { 0, -1, -1 } },
        { "Lvrb", { 0, -1, -1 } },
        { "RMod", { 0, -1, -1 } },
        { "CRvb", { 1, 0, -1 } },
        { "CDRv", { 1, 0, -1 } },
        { "DlyR", { 0, 7, -1 } },
        { "Chor", { 1, -1, -1 } },
        { "CDly", { 1, 7, -1 } },
        { "Flng", { 2, -1, -1 } },
        { "PchF", { 2, -1, -1 } },
        { "FShp", { 2, -1, -1 } },
        { "FRvb", { 2, 0, -1 } },
        { "FDRv", { 2, 0, -1 } },
        { "FDly", { 7, -1, -1 } },
        { "Dly ", { 7, -1, -1 } },
        { "Phsr", { 3, -1, -1 } },
        { "PLFO", { 3, -1, -1 } },
        { "Trem", { 4, -1, -1 } },
        { "Pan ", { 5, -1, -1 } },
        { "Ster", { 5, -1, -1 } },
        { "OG5 ", { 6, -1, -1 } },
        { "OG5a", { 6, -1, -1 } },
        { "OG5b", { 6, -1, -1 } },
        { "Cmpr", { 10, -1, -1 } },
        { "CmpX", { 10, -1, -1 } },
        { "RvCm", { 0, 10, -1 } },
        { "Dist", { 9, -1, -1 } },
        { "Kaos", { 9, -1, -1 } },
        { "DstC", { 9, 1, -1 } },
        { "EQ  ", { 16, -1, -1 } },
        { "Enhc", { 11, -1, -1 } },
        { "Filt", { 12, -1, -1 } },
        { "Freq", { 14, -1, -1 } },
        { "Pchr", { 14, 1, -1 } },
        { "PchC", { 14, 1, -1 } },
        { "Guit", { 15, -1, -1 } },
        { "GLvb", { 15, -1, -1 } },
    };
}

// Row entries refer to these names by position, so moving a name changes the meaning of every row
// that uses its index and what findCategory returns. For example, index 7 is "Delay", which is
// where "Dly " and "FDly" land.
const char* const FxChainEffectTypes::categoryNames[FxChainEffectTypes::numCategories] =
{
    "Reverb",
    "Chorus",
    "Flanger",
    "Phaser",
    "Tremolo",
    "Panner",
    "Organ",
    "Delay",
    "Echo",
    "Distortion",
    "Compressor",
    "Enhancer",
    "Filter",
    "Drums",
    "Pitcher",
    "Guitar",
    "EQ",
};

// Returns the start of one flat run of characters with no separators between entries; callers
// slice four bytes per id. For id 3, bytes 12..15 read "GRvb". An entry of four spaces, such as id
// 0, names no type, and its lookup finds no category row.
const char* FxChainEffectTypes::getAbbreviationTable() noexcept
{
    return abbreviationTable;
}

// Scans categoryRows in order and uses the first row whose four bytes equal the abbreviation. The
// abbreviation needs four readable bytes but no terminator. The categories array must hold at
// least three ints, since a row can add up to three.
void FxChainEffectTypes::getCategoriesOfAbbreviation (const char* abbreviation, int* categories, int& count) noexcept
{
    // Count is reset before the search. An abbreviation with no row, such as "Vocl" or four
    // spaces, therefore reports zero categories and writes nothing into the array.
    count = 0;

    for (auto& row : categoryRows)
    {
        // memcmp compares raw bytes, so the match is case-sensitive: "rvrb" finds no row, although
        // "Rvrb" does.
        if (std::memcmp (row.abbreviation, abbreviation, 4) != 0)
            continue;

        // Each -1 is skipped wherever it sits. For example, "DlyR" with { 0, 7, -1 } writes 0 and
        // then 7 and leaves count at 2, which means Reverb and Delay.
        for (auto c : row.categories)
            if (c >= 0)
                categories[count++] = c;

        // The search stops at the first matching row, so a later row with the same four characters
        // would never be used.
        return;
    }
}
