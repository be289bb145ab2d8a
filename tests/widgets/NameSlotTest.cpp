/*
 * Checks the name slot buttons and the row of sixteen that MixButt holds: their default texts, how
 * a program name is split over two lines, the event a click queues, and how they paint. A slot
 * posts a change notification and queues one 64-bit event word only when the mouse goes up after a
 * press, and takeEvents moves the queued words out. Painting goes into transparent canvases, so
 * pixels left untouched keep alpha 0.
 */
#include "model/EditorEvent.h"
#include "support/PictureTable.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/MixButt.h"
#include "widgets/NameSlot.h"
#include "PaintingHelpers.h"
#include "WidgetInput.h"

#include <gtest/gtest.h>

using WidgetInput::mouseAt;

TEST (NameSlot, NewSlotShowsTheDefaultBankTextNameAndShortText)
{
    NameSlot slot (NameSlot::largeSlot, 3);

    EXPECT_EQ (slot.getBankText(), "BS1:0001");
    EXPECT_EQ (slot.getNameLine1(), "Standard");
    EXPECT_EQ (slot.getNameLine2(), "Grand");
    EXPECT_EQ (slot.getShortText(), "Piano");
    EXPECT_EQ (slot.getIndex(), 3);
    EXPECT_TRUE (slot.isOpaque());
}

TEST (NameSlot, SlotPicturesHaveTheSlotSizes)
{
    // The two slot kinds' pictures must be 58 by 18 and 58 by 44, the sizes the slots are given
    // below.
    PictureTable::expectPictures ({ PictureTable::single ("nameSlotSmall", 58, 18),
                                    PictureTable::single ("nameSlotLarge", 58, 44) });
}

TEST (NameSlot, LongNamesBreakAtTheFirstSpaceOrAfterAShortFirstWord)
{
    struct Case { const char* name; const char* line1; const char* line2; };

    // Names under 10 characters stay on one line. Longer names break at the first space, unless
    // the first word is short and another space follows, as "EP" stays with "Soft". Trailing
    // padding stays on the second line.
    const Case cases[] =
    {
        { "Piano",                 "Piano",                 "" },
        { "EP Soft",               "EP Soft",               "" },       // under 10 characters
        { "Grand Piano 1",         "Grand",                 "Piano 1" },
        { "EP Soft Tines",         "EP Soft",               "Tines" },
        { "EP Rhodesmark1",        "EP",                    "Rhodesmark1" },
        { "Rhodesmark1X",          "Rhodesmark1X",          "" },
        { "",                      "",                      "" },
        // Names from the store keep their padding.
        { "Dyn 9ft Grand       ",  "Dyn 9ft",               "Grand       " },
    };

    for (const auto& c : cases)
    {
        juce::String line1, line2;
        NameSlot::splitName (c.name, line1, line2);
        EXPECT_EQ (line1, c.line1) << c.name;
        EXPECT_EQ (line2, c.line2) << c.name;
    }

    NameSlot slot (NameSlot::largeSlot, 0);
    slot.setTexts ("BS2:0130", "Grand Piano 1");
    EXPECT_EQ (slot.getBankText(), "BS2:0130");
    EXPECT_EQ (slot.getNameLine1(), "Grand");
    EXPECT_EQ (slot.getNameLine2(), "Piano 1");

    slot.setShortText ("Bass");
    EXPECT_EQ (slot.getShortText(), "Bass");
}

TEST (NameSlot, AClickQueuesOneProgramPageRequestForItsChannel)
{
    NameSlot slot (NameSlot::largeSlot, 4);
    slot.setSize (58, 44);
    WidgetInput::ChangeCounter changes (slot);

    slot.mouseDown (mouseAt (slot, 10, 10));
    EXPECT_TRUE (slot.isPressed());
    // The event is queued on release, not on press.
    EXPECT_TRUE (slot.getEventQueue().isEmpty());     // a press alone posts nothing
    EXPECT_EQ (changes.deliver(), 0);

    slot.mouseUp (mouseAt (slot, 10, 10));
    EXPECT_FALSE (slot.isPressed());
    // The release posts exactly one change notification.
    EXPECT_EQ (changes.deliver(), 1);

    juce::Array<juce::int64> words;
    slot.takeEvents (words);
    ASSERT_EQ (words.size(), 1);
    EXPECT_TRUE (slot.getEventQueue().isEmpty());

    const auto word = words[0];
    // Code 12 sits from bit 48, and type 11 with channel 4 is packed as 11 * 16 + 4 = 180 from bit
    // 16; the id and value are 0.
    EXPECT_EQ (word, ((juce::int64) 12 << 48) + ((juce::int64) (11 * 16 + 4) << 16));
    EXPECT_EQ (EditorEvent::getCode (word), 12);
    EXPECT_EQ (EditorEvent::getId (word), 0);
    EXPECT_EQ (EditorEvent::getType (word), 11);
    EXPECT_EQ (EditorEvent::getChannel (word), 4);
    EXPECT_EQ (EditorEvent::getValue (word), 0);
}

TEST (NameSlot, PaintsOpaqueWithASunkenEdgeWhilePressed)
{
    for (auto kind : { (int) NameSlot::largeSlot, (int) NameSlot::smallSlot })
    {
        NameSlot slot (kind, 0);
        const auto height = kind == NameSlot::largeSlot ? 44 : 18;
        slot.setSize (58, height);

        auto image = makeCanvas (58, height);
        {
            juce::Graphics g (image);
            slot.paint (g);
        }

        // The four corners and the centre must be fully opaque for each kind of slot.
        for (auto [px, py] : { std::pair { 0, 0 }, { 57, 0 }, { 0, height - 1 }, { 57, height - 1 }, { 29, height / 2 } })
            EXPECT_EQ (image.getPixelAt (px, py).getAlpha(), 255) << kind << " " << px << "," << py;
    }

    NameSlot slot (NameSlot::largeSlot, 0);
    slot.setSize (58, 44);
    slot.mouseDown (mouseAt (slot, 5, 5));

    auto image = makeCanvas (58, 44);
    {
        juce::Graphics g (image);
        slot.paint (g);
    }

    // While pressed, the top and left edges are black and the bottom and right ones grey, which
    // gives the sunken look.
    EXPECT_TRUE (nearlySame (image.getPixelAt (20, 0), juce::Colours::black));
    EXPECT_TRUE (nearlySame (image.getPixelAt (0, 30), juce::Colours::black));
    EXPECT_TRUE (nearlySame (image.getPixelAt (20, 43), juce::Colour (0xff777777)));
    EXPECT_TRUE (nearlySame (image.getPixelAt (57, 30), juce::Colour (0xff777777)));
}

TEST (MixButt, HoldsSixteenSlotsInARowWithFrameLinesBetweenThem)
{
    MixButt row;
    ASSERT_EQ (row.getNumSlots(), 16);

    for (int i = 0; i < 16; ++i)
    {
        auto* slot = row.getSlot (i);
        ASSERT_NE (slot, nullptr);
        EXPECT_EQ (slot->getIndex(), i);
        EXPECT_EQ (slot->getKind(), (int) NameSlot::largeSlot);
        // Each slot is 58 wide with a 3-pixel gap, so slot i starts at x = 61 * i, below an
        // 18-pixel head.
        EXPECT_EQ (slot->getBounds(), juce::Rectangle<int> (61 * i, 18, 58, 44));
        EXPECT_EQ (slot->getParentComponent(), &row);
        EXPECT_TRUE (slot->isVisible());
    }

    auto image = makeCanvas (row.getWidth(), row.getHeight());
    {
        juce::Graphics g (image);
        row.paint (g);
    }

    const juce::Colour line (0xff5b5b5b);
    // x = 60 lies in the gap between slots 0 and 1, and 61 * 15 - 1 = 914 lies in the gap before
    // the last slot; row 0 is a frame line too.
    EXPECT_TRUE (nearlySame (image.getPixelAt (60, 40), line));
    EXPECT_TRUE (nearlySame (image.getPixelAt (61 * 15 - 1, 50), line));
    EXPECT_TRUE (nearlySame (image.getPixelAt (300, 0), line));
    // x = 62 is inside slot 1, and the row's paint does not paint its children, so this pixel
    // stays transparent.
    EXPECT_EQ (image.getPixelAt (62, 40).getAlpha(), 0);

    // A caption is drawn in each button's head.
    int lit = 0;
    // Counts bright pixels, whose channels add up to more than 300 of 765, in the head above slot
    // 4.
    for (int py = 2; py < 16; ++py)
        for (int px = 61 * 4; px < 61 * 4 + 56; ++px)
            if (brightness (image.getPixelAt (px, py)) > 300)
                ++lit;

    EXPECT_GT (lit, 10);
}
