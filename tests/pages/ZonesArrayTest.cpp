#include "editor/EditorFixture.h"
#include "model/ObjMultiClass.h"
#include "pages/ZonesArray.h"
#include "support/TestBytes.h"
#include "widgets/WidgetInput.h"

namespace { using Bytes = TestBytes::Bytes; }

namespace
{
    /** The zone display of an engine on in-memory ports, loaded with a factory multi. */
    struct ZoneDisplay  : public EditorFixture
    {
        ZoneDisplay()
        {
            zones = std::make_unique<ZonesArray> (engine());
            zones->placeInChooser();
            zones->setVisible (true);
            load (1);
        }

        ~ZoneDisplay() override     { zones.reset(); }

        void load (int multi)
        {
            auto& model = engine().getModel();
            model.getCurrentMulti().loadMulti (model.getSetupBank().getStore().extractRecord (multi));
            zones->loadZones (model.getCurrentMulti());
            layer.clearRecords();
        }

        /** Every byte sent to the instrument since the last call. */
        Bytes takeSent()
        {
            Bytes all;

            for (const auto& r : layer.getSends())
                for (auto b : TestBytes::bytesOf (r.bytes))
                    all.push_back (b);

            layer.clearRecords();
            return all;
        }

        void deliver (juce::ChangeBroadcaster& b)   { b.dispatchPendingMessages(); }

        /** Everything a drag starts runs, the limit controls' messages too. */
        void dragStrip (int row, int fromX, int toX)
        {
            auto& strip = zones->getStrip (row);
            strip.mouseDown (WidgetInput::mouseAt (strip, fromX, 7));
            strip.mouseDrag (WidgetInput::mouseAt (strip, toX, 7));
            deliver (strip);
            deliver (zones->getLowKeyControl (row));
            deliver (zones->getHighKeyControl (row));
        }

        void dragControl (QuopCont& c, int dx)
        {
            c.mouseDown (WidgetInput::mouseAt (c, 10, 8));
            c.mouseDrag (WidgetInput::mouseAt (c, 10 + dx, 8));
            c.mouseUp (WidgetInput::mouseAt (c, 10 + dx, 8));
            deliver (c);
        }

        std::unique_ptr<ZonesArray> zones;
    };

    /** The addressed-controller message of a key limit of a zone on channel 1. */
    Bytes limitMessage (int zone, int parameter, int value)
    {
        const auto v = value + 8192;
        return { 0xB0, 110, 5, 0xB0, 111, zone, 0xB0, 112, 0, 0xB0, 113, 0, 0xB0, 114, parameter,
                 0xB0, 118, v >> 7, 0xB0, 119, v & 0x7F };
    }

    Bytes join (const Bytes& a, const Bytes& b)
    {
        auto r = a;
        r.insert (r.end(), b.begin(), b.end());
        return r;
    }
}

TEST_F (ZoneDisplay, LoadsTheRowsOfFactoryMultiOne)
{
    // Setup 1: piano over bass on zones 1 and 2, three full-range zones after them switched off.
    struct Row { int low, high, status; bool covered; };
    const Row rows[] = { { 52, 108, 2, false }, { 21, 51, 2, false }, { 0, 108, 1, true },
                         { 0, 108, 1, true }, { 0, 108, 1, true } };

    ASSERT_EQ (zones->getZoneCount(), 5);

    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (zones->getLowKeyControl (i).getValue(), rows[i].low);
        EXPECT_EQ (zones->getHighKeyControl (i).getValue(), rows[i].high);
        EXPECT_EQ (zones->getStatusControl (i).getValue(), rows[i].status);
        EXPECT_EQ (zones->getStrip (i).getLowKey(), rows[i].low);
        EXPECT_EQ (zones->getStrip (i).getHighKey(), rows[i].high);
        EXPECT_EQ (zones->isRowCovered (i), rows[i].covered);
        EXPECT_TRUE (zones->getLowKeyControl (i).isVisible());
        EXPECT_TRUE (zones->getStrip (i).isVisible());
        EXPECT_EQ (zones->getLowKeyControl (i).getValueText(), engine().getModel().getValueText (777, rows[i].low));

        // The key limits agree with the model's own reading of the zone.
        EXPECT_EQ (zones->getLowKeyControl (i).getValue(), engine().getModel().getCurrentMulti().getParameterValue (43, i, 17));
        EXPECT_EQ (zones->getHighKeyControl (i).getValue(), engine().getModel().getCurrentMulti().getParameterValue (43, i, 18));
    }

    // A covered row takes the clicks meant for its controls.
    auto& box = zones->getLowKeyControl (2);
    EXPECT_EQ (zones->getComponentAt (box.getBounds().getCentre()), &zones->getOverlay (2));
    auto& clear = zones->getLowKeyControl (0);
    EXPECT_EQ (zones->getComponentAt (clear.getBounds().getCentre()), &clear);
}

TEST_F (ZoneDisplay, AKeyLimitGoesToTheInstrumentAsAddressedControllers)
{
    // Zone 0's low key from 52 down to 48: three pixels a step.
    dragControl (zones->getLowKeyControl (0), -12);

    EXPECT_EQ (takeSent(), (Bytes { 0xB0, 0x6E, 0x05, 0xB0, 0x6F, 0x00, 0xB0, 0x70, 0x00, 0xB0, 0x71, 0x00,
                                    0xB0, 0x72, 0x0F, 0xB0, 0x76, 0x40, 0xB0, 0x77, 0x30 }));
    EXPECT_EQ (zones->getStrip (0).getLowKey(), 48);
    EXPECT_EQ (zones->getLowKeyControl (0).getEventQueue().size(), 0) << "the control's words are drained";
    EXPECT_EQ (engine().getModel().getCurrentMulti().getParameterValue (43, 0, 17), 48) << "the multi keeps it";

    // The record too: the multi's zones read again from it show the new limit.
    zones->loadZones (engine().getModel().getCurrentMulti());
    EXPECT_EQ (zones->getLowKeyControl (0).getValue(), 48);
}

TEST_F (ZoneDisplay, ALimitMovedPastTheOtherTakesTheOtherAlong)
{
    // Zone 1 is 21-51: its low key up by 40 to 61 raises the high key to 61, sent first, so
    // that the instrument never holds a low key above the high one.
    dragControl (zones->getLowKeyControl (1), 120);

    EXPECT_EQ (takeSent(), join (limitMessage (1, 16, 61), limitMessage (1, 15, 61)));
    EXPECT_EQ (zones->getHighKeyControl (1).getValue(), 61);
    EXPECT_EQ (zones->getStrip (1).getHighKey(), 61);

    // Its high key down to 30 takes the low key down with it, first.
    dragControl (zones->getHighKeyControl (1), -93);

    EXPECT_EQ (takeSent(), join (limitMessage (1, 15, 30), limitMessage (1, 16, 30)));
    EXPECT_EQ (zones->getLowKeyControl (1).getValue(), 30);

    // Meeting the other limit is not passing it: nothing more is sent.
    dragControl (zones->getLowKeyControl (2), 0);
    EXPECT_TRUE (takeSent().empty());
}

TEST_F (ZoneDisplay, StripDragsMoveTheWholeRangeWithinTheKeyboard)
{
    struct Case { int toX; int low, high; Bytes sent; };

    // Far right: the high limit goes first; far left: the low limit goes first.
    const Case cases[] =
    {
        { 2000, 107, 127, join (limitMessage (2, 16, 127), limitMessage (2, 15, 107)) },
        { -2000, 0, 20, join (limitMessage (2, 15, 0), limitMessage (2, 16, 20)) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.toX);
        zones->getStrip (2).setRange (40, 60);
        zones->getLowKeyControl (2).setValue (40);
        zones->getHighKeyControl (2).setValue (60);
        takeSent();

        dragStrip (2, 150, c.toX);

        EXPECT_EQ (zones->getStrip (2).getLowKey(), c.low);
        EXPECT_EQ (zones->getStrip (2).getHighKey(), c.high);
        EXPECT_EQ (zones->getLowKeyControl (2).getValue(), c.low);
        EXPECT_EQ (zones->getHighKeyControl (2).getValue(), c.high);
        EXPECT_EQ (takeSent(), c.sent);
    }

    // Whole keys in floating point: 341 pixels for 127 keys, so 27 pixels are 10 keys.
    zones->getStrip (3).setRange (40, 60);
    zones->getHighKeyControl (3).setValue (60);
    zones->getLowKeyControl (3).setValue (40);
    dragStrip (3, 100, 127);
    EXPECT_EQ (zones->getStrip (3).getHighKey(), 70);
    EXPECT_EQ (zones->getStrip (3).getLowKey(), 50);

    // A release where nothing moved sends nothing.
    takeSent();
    auto& strip = zones->getStrip (3);
    strip.mouseDown (WidgetInput::mouseAt (strip, 50, 7));
    strip.mouseUp (WidgetInput::mouseAt (strip, 50, 7));
    deliver (strip);
    EXPECT_TRUE (takeSent().empty());
}

TEST_F (ZoneDisplay, RowsFollowTheZoneCount)
{
    auto& multi = engine().getModel().getCurrentMulti();
    auto record = engine().getModel().getSetupBank().getStore().extractRecord (1);

    // Two zones, the second switched off: rows 3 to 5 show nothing and have no overlay.
    multi.loadMulti (record);
    static_cast<juce::uint8*> (record.getData())[67] = 2;
    static_cast<juce::uint8*> (record.getData())[multi.getZoneOffset (1) + 2] = 1;
    multi.loadMulti (record);
    zones->loadZones (multi);
    EXPECT_EQ (zones->getZoneCount(), 2);

    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (zones->getLowKeyControl (i).isVisible(), i < 2);
        EXPECT_EQ (zones->getHighKeyControl (i).isVisible(), i < 2);
        EXPECT_EQ (zones->getProgramControl (i).isVisible(), i < 2);
        EXPECT_EQ (zones->getStrip (i).isVisible(), i < 2);
        EXPECT_EQ (zones->isRowCovered (i), i == 1);
    }

    // A common part too short for a zone count: no rows at all.
    juce::MemoryBlock tooShort (60, true);
    multi.loadMulti (tooShort);
    zones->loadZones (multi);
    EXPECT_EQ (zones->getZoneCount(), 0);

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FALSE (zones->getStrip (i).isVisible());
        EXPECT_FALSE (zones->isRowCovered (i));
    }
}

TEST_F (ZoneDisplay, TheProgramBoxOnlyShowsItsValue)
{
    auto& program = zones->getProgramControl (0);
    const auto shown = program.getValue();
    ASSERT_GT (shown, 0);

    program.mouseWheelMove (WidgetInput::mouseAt (program, 20, 10), WidgetInput::wheel (0.0f, 1.0f));
    program.mouseWheelMove (WidgetInput::mouseAt (program, 20, 10), WidgetInput::wheel (0.0f, -1.0f));
    deliver (program);
    dragControl (program, 40);

    EXPECT_EQ (program.getValue(), shown);
    EXPECT_TRUE (takeSent().empty());
}

TEST_F (ZoneDisplay, EveryFactoryMultiShowsItsProgramsAndActiveZones)
{
    auto& model = engine().getModel();
    auto& setups = model.getSetupBank().getStore();
    auto& programs = model.getProgramBank().getStore();
    int multis = 0;

    for (int slot = 1; slot < 4096; ++slot)
    {
        if (setups.extractRecord (slot).getSize() <= 20)
            continue;

        SCOPED_TRACE (slot);
        ++multis;
        load (slot);
        ASSERT_EQ (zones->getZoneCount(), 5);

        for (int i = 0; i < 5; ++i)
        {
            const auto number = zones->getProgramControl (i).getValue();
            ASSERT_GT (number, 0) << i;
            EXPECT_EQ (zones->getProgramControl (i).getValueText(), juce::String (number) + " " + programs.getRecordName (number)) << i;
            EXPECT_EQ (zones->isRowCovered (i), i >= 2) << i;
            EXPECT_LE (zones->getLowKeyControl (i).getValue(), zones->getHighKeyControl (i).getValue()) << i;
        }

        // The two played zones cover the keyboard: a split with no gap, or a layer.
        const auto lowZoneHigh = zones->getHighKeyControl (1).getValue();
        const auto upperLow = zones->getLowKeyControl (0).getValue();
        EXPECT_TRUE (upperLow == lowZoneHigh + 1 || (upperLow == 0 && lowZoneHigh == 108));
    }

    EXPECT_EQ (multis, 2800);

    // A few known zones: the split of multi 1 (E3-C8 over A0-D#3), a layer further on.
    load (1);
    EXPECT_EQ (zones->getLowKeyControl (0).getValueText(), "E3");
    EXPECT_EQ (zones->getHighKeyControl (0).getValueText(), "C8");
    EXPECT_EQ (zones->getLowKeyControl (1).getValueText(), "A0");
    EXPECT_EQ (zones->getHighKeyControl (1).getValueText(), "D#3");
    EXPECT_TRUE (programs.getRecordName (zones->getProgramControl (0).getValue()).isNotEmpty());
}

TEST (ZoneKeyStrip, KeysPastTheRightEndAreDrawnAtTheEnd)
{
    ZoneKeyClass strip;
    strip.setScaleAndPlace (1.0f, 0);
    strip.setRange (100, 127);

    juce::Image image (juce::Image::ARGB, 360, 14, true);
    {
        juce::Graphics g (image);
        strip.paint (g);
    }

    // Nothing drawn outside the strip; the range's last keys reach its right end undimmed.
    EXPECT_EQ (image.getPixelAt (345, 7).getAlpha(), 0);
    EXPECT_EQ (ZoneKeyClass::keyPosition (100), 35 * 8 + 10);
    const auto lit = image.getPixelAt (339, 10), dimmed = image.getPixelAt (100, 10);
    EXPECT_GT (lit.getBrightness(), dimmed.getBrightness());
}
