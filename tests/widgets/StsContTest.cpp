/*
 * Tests StsCont, a control whose behaviour and looks depend on a numeric type code: knobs,
 * sliders, faders, drawbars, toggles, value boxes and lists. Each test builds a control through
 * the Control helper, which runs setup, sets an event address, attaches a Recorder and gives a
 * starting value as the owner would. Input is then driven with pressAt, dragTo, releaseAt, wheel
 * and hover, and every 64-bit word passed to stsContChanged is decoded by EditorEvent into code,
 * id, type, channel and value. Drags report a requested value while getValue keeps the owner's
 * value. Further tests cover knob frame maths, colours, picture slots and painting over a
 * background cut from the owner's image.
 */
#include "model/EditorEvent.h"
#include "widgets/StsCont.h"
#include "widgets/StsResor.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    // Decoded fields of one reported word, plus the control that sent it.
    struct Report { StsCont* source; int code, id, type, channel, value; };

    // Stores every reported word decoded, and appends its own tag to order on each call, so
    // several recorders can reveal the call order between them.
    struct Recorder  : public StsContListener
    {
        void stsContChanged (StsCont* source, juce::int64 word) override
        {
            reports.push_back ({ source, EditorEvent::getCode (word), EditorEvent::getId (word),
                                 EditorEvent::getType (word), EditorEvent::getChannel (word),
                                 EditorEvent::getValue (word) });
            order.push_back (tag);
        }

        // Returns the reports so far and empties the log, so each check sees only the words
        // produced since the previous take.
        std::vector<Report> take()
        {
            auto r = reports;
            reports.clear();
            return r;
        }

        int tag = 0;
        std::vector<Report> reports;
        std::vector<int> order;
    };

    /** A control of one type with a listener, set to a value the way the owner sets it. */
    struct Control
    {
        // The name matters: a named slider's travel starts lower than an unnamed one's.
        Control (int type, int min, int max, int value, const juce::String& name = "Level",
                 int w = 60, int h = 190)
        {
            // Places the control at (10, 20) with size w x h; the last three arguments are min,
            // max and the type code.
            control.setup (5, name, 10, 20, w, h, min, max, type);
            // The reported words carry this address: id 5, type 3 and channel 2, as
            // ReportedWordsCarryTheEventAddress checks.
            control.setEventAddress (5, 3, 2);
            control.addListener (&recorder);
            // Giving a value this way reports nothing, as the empty recorder in
            // ValuesFromTheOwnerAreClampedAndShownAsGiven confirms.
            control.setValueAndText (value, juce::String (value));
        }

        // Drains pending reports, checks that each carries the expected code, and returns their
        // values in order.
        std::vector<int> values (int code)
        {
            std::vector<int> v;

            for (auto& r : recorder.take())
            {
                EXPECT_EQ (r.code, code);
                v.push_back (r.value);
            }

            return v;
        }

        StsCont control;
        Recorder recorder;
    };
}

TEST (StsCont, KnobFramesSpreadTheRangeOverTheFilmstrip)
{
    struct Case { int value, frame; };
    // Values across 0-127 map onto frames 0-54, and the top frame is reached from 119 upward.
    const Case cases[] = { { 0, 0 }, { 1, 0 }, { 32, 14 }, { 63, 28 }, { 64, 29 }, { 100, 45 },
                           { 118, 53 }, { 119, 54 }, { 124, 54 }, { 127, 54 } };

    for (auto& c : cases)
    {
        Control k (3, 0, 127, c.value);
        // The streamed value names the failing case.
        EXPECT_EQ (k.control.getKnobFrame(), c.frame) << c.value;
    }

    // A range that is shifted gives the same frames; an empty range rests on frame 0.
    EXPECT_EQ (StsCont::knobFrameFor (127, 64), 29);
    Control shifted (3, -64, 63, 0);
    EXPECT_EQ (shifted.control.getKnobFrame(), 29);
    EXPECT_EQ (StsCont::knobFrameFor (0, 0), 0);
}

TEST (StsCont, KnobDragsOnePixelPerStepOrFifteenForSmallRanges)
{
    Control k (3, 0, 127, 60);
    k.control.pressAt (20, 20);
    // Movement to the right and movement upward both add: 10 pixels right plus 5 up is 15 steps,
    // so 60 + 15 = 75.
    k.control.dragTo (30, 15);
    EXPECT_EQ (k.values (1), std::vector<int> { 75 });
    EXPECT_EQ (k.control.getRequestedValue(), 75);
    EXPECT_EQ (k.control.getValue(), 60);       // the owner decides

    // Requests are clamped; the current value itself is not reported.
    k.control.dragTo (500, 0);
    // From (20, 20), a drag to (500, 0) is far beyond 127, so the request is clamped to max.
    EXPECT_EQ (k.values (1), std::vector<int> { 127 });
    // Back at the press point the request equals the current value 60, so nothing is reported.
    k.control.dragTo (20, 20);
    EXPECT_TRUE (k.recorder.take().empty());
    k.control.releaseAt (20, 20);
    // After release, drags are ignored.
    k.control.dragTo (40, 20);
    EXPECT_TRUE (k.recorder.take().empty());

    // With range 0-7 each step needs 15 pixels. Moving 14 pixels right is still no step, 15 pixels
    // gives one (3 + 1 = 4), and 30 more pixels upward adds two more, giving 6.
    Control small (3, 0, 7, 3);
    small.control.pressAt (20, 20);
    small.control.dragTo (34, 20);
    EXPECT_TRUE (small.recorder.take().empty());
    small.control.dragTo (35, 20);
    EXPECT_EQ (small.values (1), std::vector<int> { 4 });
    small.control.dragTo (35, -10);
    EXPECT_EQ (small.values (1), std::vector<int> { 6 });
}

TEST (StsCont, ReportedWordsCarryTheEventAddress)
{
    Control k (3, 0, 127, 60);
    // A wheel step reports code 7, whereas a drag reports code 1.
    k.control.wheel (1.0f);
    auto reports = k.recorder.take();
    ASSERT_EQ (reports.size(), 1u);
    EXPECT_EQ (reports[0].source, &k.control);
    EXPECT_EQ (reports[0].code, 7);
    EXPECT_EQ (reports[0].id, 5);
    EXPECT_EQ (reports[0].type, 3);
    EXPECT_EQ (reports[0].channel, 2);
    EXPECT_EQ (reports[0].value, 61);

    // Negative values keep their sign in the low 16 bits.
    Control pan (3, -64, 63, -64);
    pan.control.wheel (1.0f);
    EXPECT_EQ (pan.values (7), std::vector<int> { -63 });
}

TEST (StsCont, ListenersAreCalledLastRegisteredFirstAndOnlyOnce)
{
    Control k (3, 0, 127, 60);
    Recorder second, third;
    second.tag = 2;
    third.tag = 3;
    k.recorder.tag = 1;
    // second is added twice and a null pointer once. Each real listener is still called exactly
    // once per change.
    k.control.addListener (&second);
    k.control.addListener (&third);
    k.control.addListener (&second);
    k.control.addListener (nullptr);
    k.control.wheel (-1.0f);

    EXPECT_EQ (third.order, (std::vector<int> { 3 }));
    EXPECT_EQ (second.order, (std::vector<int> { 2 }));
    ASSERT_EQ (k.recorder.order, (std::vector<int> { 1 }));

    std::vector<int> all;
    // Appends its tag to one shared vector, exposing the order of calls across listeners.
    struct Order  : public StsContListener
    {
        Order (std::vector<int>& o, int t) : out (o), tag (t) {}
        void stsContChanged (StsCont*, juce::int64) override  { out.push_back (tag); }
        std::vector<int>& out;
        int tag;
    } a (all, 1), b (all, 2), c (all, 3);

    StsCont control;
    control.setup (1, {}, 0, 0, 50, 50, 0, 127, 3);
    control.addListener (&a);
    control.addListener (&b);
    control.addListener (&c);
    // Removing b leaves a and c, called newest first, which gives 3 and then 1.
    control.removeListener (&b);
    // A value is given before the wheel, because until the owner gives one the control holds min -
    // 1.
    control.setValueAndText (10, "10");
    control.wheel (1.0f);
    EXPECT_EQ (all, (std::vector<int> { 3, 1 }));
}

TEST (StsCont, WheelStepsInsideTheRange)
{
    Control top (3, 0, 127, 127);
    // At max, an upward step would request 128, which clamps to the current 127 and so is not
    // reported. A downward step gives 126.
    top.control.wheel (1.0f);
    EXPECT_TRUE (top.recorder.take().empty());
    top.control.wheel (-1.0f);
    EXPECT_EQ (top.values (7), std::vector<int> { 126 });

    Control bottom (4, 0, 127, 0);
    bottom.control.wheel (-1.0f);
    // A zero delta requests no step.
    bottom.control.wheel (0.0f);
    EXPECT_TRUE (bottom.recorder.take().empty());

    // Every type obeys the wheel, even those that draw nothing.
    Control hidden (9, 0, 10, 5);
    // Type 9 still has a knob frame: 2 for value 5 in the range 0-10.
    EXPECT_EQ (hidden.control.getKnobFrame(), 2);
    hidden.control.wheel (1.0f);
    EXPECT_EQ (hidden.values (7), std::vector<int> { 6 });
}

TEST (StsCont, ValuesFromTheOwnerAreClampedAndShownAsGiven)
{
    Control k (3, 0, 100, 0);
    EXPECT_EQ (k.control.getValue(), 0);

    // setValueAndText clamps the number into min-max but keeps the given text as it is, and it
    // reports nothing.
    k.control.setValueAndText (300, "300");
    EXPECT_EQ (k.control.getValue(), 100);
    EXPECT_EQ (k.control.getValueText(), "300");
    k.control.setValueAndText (-7, "x");
    EXPECT_EQ (k.control.getValue(), 0);
    EXPECT_TRUE (k.recorder.take().empty());

    // Until the owner gives a value the control holds min - 1.
    StsCont fresh;
    // With range 3-9 and no value given yet, getValue returns 2, and a non-empty name makes
    // hasName true.
    fresh.setup (1, "A", 0, 0, 40, 40, 3, 9, 3);
    EXPECT_EQ (fresh.getValue(), 2);
    EXPECT_TRUE (fresh.hasName());

    // With min above max, min wins.
    StsCont odd;
    // min 10 and max 5: the value 7 comes back as 10.
    odd.setup (1, {}, 0, 0, 40, 40, 10, 5, 0);
    odd.setValueAndText (7, {});
    EXPECT_EQ (odd.getValue(), 10);
}

TEST (StsCont, SlidersMapTheirTravelOntoTheRange)
{
    Control slider (4, 0, 127, 127);
    // The handle position runs from 1 at max to 138 at min.
    EXPECT_EQ (slider.control.getHandlePosition(), 1);
    slider.control.setValueAndText (0, "0");
    EXPECT_EQ (slider.control.getHandlePosition(), 138);

    // Named: the travel starts 14 pixels lower.
    slider.control.pressAt (10, 20);
    EXPECT_TRUE (slider.control.isDragging());
    // For a named slider the top of the travel is y = 20. A drag 69 pixels lower, about half the
    // travel, requests 64.
    slider.control.dragTo (10, 20);
    EXPECT_EQ (slider.values (1), std::vector<int> { 127 });
    slider.control.dragTo (10, 200);
    EXPECT_TRUE (slider.recorder.take().empty());      // clamped to 0, the current value
    slider.control.dragTo (10, 20 + 69);
    EXPECT_EQ (slider.values (1), std::vector<int> { 64 });
    slider.control.releaseAt (10, 100);
    EXPECT_FALSE (slider.control.isDragging());

    Control unnamed (4, 0, 127, 0, {});
    unnamed.control.pressAt (10, 6);
    unnamed.control.dragTo (10, 6);
    EXPECT_EQ (unnamed.values (1), std::vector<int> { 127 });

    // Fader type 10 tops out at y = 6 even though it carries the default name.
    Control fader (10, 0, 127, 0);
    fader.control.pressAt (10, 6);
    fader.control.dragTo (10, 6);
    EXPECT_EQ (fader.values (1), std::vector<int> { 127 });

    // Drawbar type 77, named by default, reaches its max of 8 at y = 20. A drag far below requests
    // 0, which equals the current value.
    Control drawbar (77, 0, 8, 0);
    drawbar.control.pressAt (10, 20);
    drawbar.control.dragTo (10, 20);
    EXPECT_EQ (drawbar.values (1), std::vector<int> { 8 });
    drawbar.control.dragTo (10, 400);
    EXPECT_TRUE (drawbar.recorder.take().empty());   // clamped to 0, the current value

    // A slider without a range stays at its one value.
    Control flat (4, 5, 5, 5);
    EXPECT_EQ (flat.control.getHandlePosition(), 1);
    flat.control.pressAt (10, 20);
    flat.control.dragTo (10, 90);
    EXPECT_TRUE (flat.recorder.take().empty());
}

TEST (StsCont, ValueBoxesReportClicksAndStepsOnRelease)
{
    Control box (8, 0, 5, 5);
    // A press and release at y = 15 reports code 7, and from the max 5 the step lands on the min
    // 0.
    box.control.pressAt (10, 15);
    box.control.releaseAt (10, 15);
    EXPECT_EQ (box.values (7), std::vector<int> { 0 });

    // A press at y = 8 is not taken as a press, so the following release reports nothing, and
    // neither does a press and release at y = 12.
    box.control.pressAt (10, 8);
    EXPECT_FALSE (box.control.isPressed());
    box.control.releaseAt (10, 15);
    box.control.pressAt (10, 12);
    box.control.releaseAt (10, 12);
    EXPECT_TRUE (box.recorder.take().empty());

    // Type 0 reports the release as code 4 carrying the current value 3.
    Control plain (0, 0, 5, 3);
    plain.control.pressAt (10, 11);
    plain.control.releaseAt (10, 14);
    EXPECT_EQ (plain.values (4), std::vector<int> { 3 });
    EXPECT_EQ (plain.control.getRequestedValue(), 0);    // code 4 is no request

    // The list type 203 with two items also steps from its max 2 to the min 0 on release.
    Control list (203, 0, 2, 2);
    list.control.setListItems ({ "A", "B" });
    list.control.pressAt (5, 5);
    list.control.releaseAt (5, 0);
    EXPECT_EQ (list.values (7), std::vector<int> { 0 });
}

TEST (StsCont, FxBoxesReportAClickWithTheirChainAndStepOnlyByTheWheel)
{
    // The value display named Insert, at 54 x 26: a click reports code 4 with the current value
    // and leaves it unchanged, and only the wheel requests a step, with code 7.
    Control box (StsCont::typeValueDisplay, 0, 8192, 2500, "Insert", 54, 26);
    box.control.pressAt (20, 20);
    box.control.releaseAt (20, 20);
    EXPECT_EQ (box.values (4), std::vector<int> { 2500 });
    EXPECT_EQ (box.control.getValue(), 2500);

    // a release without a press on the box reports nothing
    box.control.releaseAt (20, 20);
    EXPECT_TRUE (box.recorder.take().empty());

    box.control.wheel (1.0f);
    EXPECT_EQ (box.values (7), std::vector<int> { 2501 });
}

TEST (StsCont, TogglesReportEvenWhenNothingChanges)
{
    struct Case { int type, min, max, value, x, expected; };
    // Each row gives a press x that hits that type's toggle. A toggle at min requests max, and any
    // other value requests min, so 64 in 0-127 goes to 0.
    const Case cases[] =
    {
        { 13, 0, 127, 0,   5, 127 },
        { 13, 0, 127, 127, 5, 0 },
        { 13, 0, 127, 64,  5, 0 },
        { 1,  0, 1,   0,   10, 1 },
        { 1,  0, 1,   1,   10, 0 },
        { 5,  0, 1,   1,   10, 0 },
        { 101, 0, 1,  0,   30, 1 },
        { 5,  0, 0,   0,   10, 0 },     // a toggle's request is clamped too
    };

    for (auto& c : cases)
    {
        Control t (c.type, c.min, c.max, c.value);
        t.control.pressAt (c.x, 5);
        // Code 6 is reported even when the request equals the current value, as in the 0-0 row.
        EXPECT_EQ (t.values (6), std::vector<int> { c.expected }) << c.type << "/" << c.value;
        EXPECT_EQ (t.control.getRequestedValue(), c.expected);
    }

    // Type 1 ignores a press at x = 30, and type 101 ignores presses at x = 20 and 40, so the area
    // that takes a press depends on the type.
    Control sw (1, 0, 1, 0);
    sw.control.pressAt (30, 5);
    EXPECT_TRUE (sw.recorder.take().empty());
    EXPECT_FALSE (sw.control.isPressed());

    Control below (101, 0, 1, 0);
    below.control.pressAt (20, 5);
    below.control.pressAt (40, 5);
    EXPECT_TRUE (below.recorder.take().empty());
}

TEST (StsCont, HoverIsReportedOnlyWhenAsked)
{
    Control k (3, 0, 127, 60);
    // Hover reports nothing until setHoverReporting(true). After that, entering reports code 2,
    // and leaving reports code 3 with value 0.
    k.control.hover (true);
    EXPECT_TRUE (k.recorder.take().empty());

    k.control.setHoverReporting (true);
    k.control.hover (true);
    k.control.hover (false);
    auto reports = k.recorder.take();
    ASSERT_EQ (reports.size(), 2u);
    EXPECT_EQ (reports[0].code, 2);
    EXPECT_EQ (reports[1].code, 3);
    EXPECT_EQ (reports[1].value, 0);
}

TEST (StsCont, DefaultColoursFollowTheType)
{
    struct Case { int type; juce::uint32 name, value; };
    // Expected name and value colours are compared as raw ARGB words, one pair for each of four
    // types.
    const Case cases[] = { { 0, 0xDDFFFFFF, 0xFFFCFCFC }, { 8, 0xDDFFFFFF, 0xFFDADADA },
                           { 203, 0xFF555555, 0xFF6E6E6E }, { 3, 0xDDFFFFFF, 0xFFFFFFFF } };

    for (auto& c : cases)
    {
        Control k (c.type, 0, 10, 0);
        EXPECT_EQ (k.control.getNameColour(), c.name);
        EXPECT_EQ (k.control.getValueColour(), c.value);
    }
}

TEST (StsCont, DrawbarOffsetsFollowTheirTable)
{
    // For the range 0-8 the result is fixed per value: 0 gives -3 and 8 gives -91, and -1 is
    // treated like 0. Other ranges scale the value to 0-127, multiply by 0.72 and add 3, then
    // negate. So 100 of 127 gives -(72 + 3) = -75, and 20 of 20 gives -(127 * 0.72 + 3).
    EXPECT_FLOAT_EQ (StsCont::drawbarOffset (0, 0, 8), -3.0f);
    EXPECT_FLOAT_EQ (StsCont::drawbarOffset (8, 0, 8), -91.0f);
    EXPECT_FLOAT_EQ (StsCont::drawbarOffset (-1, 0, 8), -3.0f);
    EXPECT_FLOAT_EQ (StsCont::drawbarOffset (100, 0, 127), -75.0f);
    EXPECT_FLOAT_EQ (StsCont::drawbarOffset (20, 0, 20), -(127.0f * 0.72f + 3.0f));
}

TEST (StsCont, EveryTypePaintsAndTheBackgroundIsCutFromTheOwnersPicture)
{
    juce::Image panel (juce::Image::RGB, 200, 300, true);
    // The panel is red exactly where the controls sit: (10, 20), 60 x 190.
    panel.clear ({ 10, 20, 60, 190 }, juce::Colours::red);

    // Includes the unknown type 42. For every type, the bottom-right pixel of the painted control
    // stays red, so the background cut from the panel covers the whole control.
    for (auto type : { 0, 1, 3, 4, 5, 8, 9, 10, 13, 77, 101, 200, 201, 202, 203, 42 })
    {
        for (auto name : { "", "Level" })
        {
            Control c (type, 0, 127, 64, name);
            c.control.setListItems ({ "A", "B" });
            c.control.setCaption ("ON");
            c.control.renderBackground (panel);
            EXPECT_TRUE (c.control.hasCachedBackground());

            juce::Image target (juce::Image::ARGB, 60, 190, true);
            juce::Graphics g (target);
            c.control.paint (g);
            EXPECT_EQ (target.getPixelAt (59, 189).getRed(), 255) << type;
        }
    }

    // A control that was never set up caches no background.
    StsCont empty;
    empty.renderBackground (panel);
    EXPECT_FALSE (empty.hasCachedBackground());
}

TEST (StsCont, EachTypeLoadsItsPicturesInTheirSizes)
{
    struct Case { int type; std::vector<juce::Rectangle<int>> slots; };
    // Each row lists the picture sizes expected from slot 0 upward, and slots beyond the list are
    // empty. Type 10 leaves slot 0 empty before its 19 x 41 picture, while types 3 and 77 load
    // none.
    const Case cases[] =
    {
        { 0,   { { 200, 22 }, { 14, 22 }, { 113, 17 } } },
        { 8,   { { 200, 22 }, { 14, 22 }, { 113, 17 } } },
        { 1,   { { 19, 12 }, { 19, 12 } } },
        { 101, { { 19, 12 }, { 19, 12 } } },
        { 10,  { {}, { 19, 41 } } },
        { 200, { { 17, 11 }, { 17, 11 } } },
        { 201, { { 17, 11 }, { 17, 11 } } },
        { 202, { { 54, 13 } } },
        { 203, { { 34, 11 }, { 34, 11 } } },
        { 3,   {} },
        { 77,  {} },
    };

    for (auto& c : cases)
    {
        StsCont control;
        control.setup (1, "A", 0, 0, 60, 190, 0, 127, c.type);

        for (int slot = 0; slot < 4; ++slot)
        {
            const auto expected = slot < (int) c.slots.size() ? c.slots[(size_t) slot] : juce::Rectangle<int>();
            EXPECT_EQ (control.getPicture (slot).getBounds(), expected) << c.type << "/" << slot;
        }
    }

    // The owner's drawbar picture goes into slot 0; other slots are refused quietly.
    StsCont drawbar;
    drawbar.setup (1, {}, 0, 0, 40, 160, 0, 127, 77);
    // A drawbar accepts the owner's picture in slot 0. Slots 4 and -1 are out of range and leave
    // nothing stored.
    drawbar.setPicture (0, juce::Image (juce::Image::ARGB, 32, 151, true));
    drawbar.setPicture (4, juce::Image (juce::Image::ARGB, 5, 5, true));
    drawbar.setPicture (-1, juce::Image (juce::Image::ARGB, 5, 5, true));
    EXPECT_EQ (drawbar.getPicture (0).getWidth(), 32);
    EXPECT_FALSE (drawbar.getPicture (4).isValid());
}

TEST (StsCont, KnobsAndSliderHandlesAreDrawnWithTheSharedPictures)
{
    // Shared pictures passed to each control's constructor. With them, knob and slider drawings
    // differ between min and max.
    StsResor pictures;

    auto render = [&] (int type, int value)
    {
        StsCont control (&pictures);
        control.setup (1, "Level", 0, 0, 60, 190, 0, 127, type);
        control.setValueAndText (value, juce::String (value));
        juce::Image target (juce::Image::ARGB, 60, 190, true);
        juce::Graphics g (target);
        control.paint (g);
        return target;
    };

    // Returns true at the first pixel that differs.
    auto differs = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return true;

        return false;
    };

    EXPECT_TRUE (differs (render (3, 0), render (3, 127)));
    EXPECT_TRUE (differs (render (4, 0), render (4, 127)));

    // Without the shared pictures a knob draws only its texts.
    StsCont bare;
    bare.setup (1, {}, 0, 0, 60, 190, 0, 127, 3);
    bare.setValueAndText (64, {});
    juce::Image target (juce::Image::ARGB, 60, 190, true);
    juce::Graphics g (target);
    bare.paint (g);
    EXPECT_EQ (target.getPixelAt (30, 30).getAlpha(), 0);
}
