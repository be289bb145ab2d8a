#include "editor/EditorFixture.h"
#include "model/ObjMultiClass.h"
#include "pages/KeyBrd.h"
#include "pages/ZonesArray.h"
#include "widgets/ArialFont.h"
#include "widgets/FeelAndLook.h"
#include "widgets/GlyphRecorder.h"
#include "widgets/LCD_Comp.h"
#include "widgets/NameSlot.h"
#include "widgets/StsCont.h"

#include <functional>

namespace
{
    /** Long texts in the boxes that show names: each must stay inside its box, narrowed no
        further than is legible and ended with an ellipsis when it still does not fit. */
    struct TextFit  : public EditorFixture
    {
        TextFit()
        {
            open();
            update();
        }

        /** The zone display's program box showing the factory program whose text is widest. */
        QuopCont& zoneProgramBox()
        {
            if (zones == nullptr)
            {
                zones = std::make_unique<ZonesArray> (engine());
                zones->placeInChooser();
                auto& model = engine().getModel();
                model.getCurrentMulti().loadMulti (model.getSetupBank().getStore().extractRecord (1));
                zones->loadZones (model.getCurrentMulti());
            }

            auto& box = zones->getProgramControl (0);
            auto& model = engine().getModel();
            const auto font = getArialFont (12.0f, juce::Font::bold);
            int widest = 1;

            for (int program = 1; program <= 2048; ++program)
                if (font.getStringWidthFloat (model.getValueText (2100, program)) > font.getStringWidthFloat (model.getValueText (2100, widest)))
                    widest = program;

            box.setValue (widest);
            shownText = model.getValueText (2100, widest);
            return box;
        }

        /** An FX box of the program page (a value box) or of the mixer (a value display)
            showing a chain's number and name. */
        StsCont& fxBox (int type, const juce::String& text)
        {
            const auto onProgramPage = type == StsCont::typeValueBox;
            auto& box = onProgramPage ? valueBox : mixerFxBox;
            box.setup (0, "Insert", 0, 0, onProgramPage ? 140 : 54, onProgramPage ? 36 : 26, 1, 2048, type);
            box.setValueAndText (text.getIntValue(), text);
            shownText = box.getValueText();
            return box;
        }

        juce::String shownText;     // the whole text the case's box is to show
        std::unique_ptr<ZonesArray> zones;
        NameSlot channelButton { NameSlot::largeSlot, 0 }, categorySlot { NameSlot::smallSlot, 0 };
        StsCont valueBox, mixerFxBox;
        LCD_Comp chainDisplay { LCD_Comp::fxChainDisplay, 212, 103 };
    };

    enum Ending { narrowed, cut, either };

    struct Case
    {
        const char* what;
        std::function<juce::Component& (TextFit&)> show;
        juce::Rectangle<float> box;     // where the text must stay; its height picks the line
        Ending ending;
    };

    /** The glyphs of the line whose ink is centred in the box's rows. */
    std::vector<GlyphRecorder::Glyph> lineIn (juce::Component& c, juce::Rectangle<float> box)
    {
        std::vector<GlyphRecorder::Glyph> line;

        for (auto& glyph : GlyphRecorder::record (c))
            if (glyph.ink.getCentreY() >= box.getY() && glyph.ink.getCentreY() <= box.getBottom())
                line.push_back (glyph);

        std::sort (line.begin(), line.end(), [] (auto& a, auto& b) { return a.ink.getX() < b.ink.getX(); });
        return line;
    }
}

TEST_F (TextFit, LongNamesNarrowThenEndWithAnEllipsisInsideTheirBoxes)
{
    const Case cases[] =
    {
        { "channel button", [] (TextFit& f) -> juce::Component&
          {
              f.channelButton.setSize (58, 44);
              f.channelButton.setTexts ("0070", "Synth Brightstrings");
              f.shownText = "Brightstrings";
              return f.channelButton;
          }, { 2.0f, 27.0f, 54.0f, 13.0f }, narrowed },
        { "channel button, very long", [] (TextFit& f) -> juce::Component&
          {
              f.channelButton.setSize (58, 44);
              f.channelButton.setTexts ("0070", "Grand Brightness Vintage Studio");
              f.shownText = "Brightness Vintage Studio";
              return f.channelButton;
          }, { 2.0f, 27.0f, 54.0f, 13.0f }, cut },
        { "strip category", [] (TextFit& f) -> juce::Component&
          {
              f.categorySlot.setSize (58, 18);
              f.categorySlot.setShortText ("STRINGS/PAD");
              f.shownText = "STRINGS/PAD";
              return f.categorySlot;
          }, { 1.0f, 0.0f, 56.0f, 18.0f }, narrowed },
        { "program page FX box", [] (TextFit& f) -> juce::Component& { return f.fxBox (StsCont::typeValueBox, "192 Chorus Dly Rv Wide Long"); },
          { 0.0f, 16.0f, 126.0f, 16.0f }, narrowed },      // left of the box's arrow
        { "program page FX box, very long", [] (TextFit& f) -> juce::Component& { return f.fxBox (StsCont::typeValueBox, "1192 Chorus Delay Reverb Wide Long Bright Deep"); },
          { 0.0f, 16.0f, 126.0f, 16.0f }, cut },
        { "mixer FX box", [] (TextFit& f) -> juce::Component& { return f.fxBox (StsCont::typeValueDisplay, "192 Chorus Dly Rv Wide Long Bright"); },
          { 3.0f, 13.0f, 48.0f, 13.0f }, cut },         // inside the box's frame, as the other boxes
        { "mixer FX box, ending in Short", [] (TextFit& f) -> juce::Component& { return f.fxBox (StsCont::typeValueDisplay, "142 Tape Echo Short"); },
          { 3.0f, 13.0f, 48.0f, 13.0f }, either },
        { "mixer FX box, ending in Soft", [] (TextFit& f) -> juce::Component& { return f.fxBox (StsCont::typeValueDisplay, "61 Chamber Soft"); },
          { 3.0f, 13.0f, 48.0f, 13.0f }, narrowed },
        { "chain chooser display", [] (TextFit& f) -> juce::Component&
          {
              f.chainDisplay.setObjectInfo (192, 0, 0, "Chorus Dly Rv Vintage", "Chorus", "Ch. 16   Insert", {});
              f.shownText = f.chainDisplay.getShownNumberText() + f.chainDisplay.getName();
              return f.chainDisplay;
          }, { 0.0f, 26.0f, 212.0f, 26.0f }, narrowed },      // the name band
        { "zone program box", [] (TextFit& f) -> juce::Component& { return f.zoneProgramBox(); },
          { 0.0f, 0.0f, 140.0f, 22.0f }, either },
        { "keyboard channel", [] (TextFit& f) -> juce::Component&
          {
              f.engine().setCurrentMidiChannel (16);
              auto& keys = *f.main().getKeyboard();
              keys.setSize (1024, keys.getHeight());
              keys.showChannel();
              f.shownText = keys.getChannelText();
              return keys;
          }, { 97.0f, 0.0f, 300.0f, 20.0f }, either },      // right of the top bar's grip, 40-96
    };

    for (const auto& c : cases)
    {
        auto& component = c.show (*this);
        const auto line = lineIn (component, c.box);
        ASSERT_FALSE (line.empty()) << c.what;

        for (const auto& glyph : line)
        {
            EXPECT_GE (glyph.ink.getX(), c.box.getX() - 0.5f) << c.what;
            EXPECT_LE (glyph.ink.getRight(), c.box.getRight() + 0.5f) << c.what;
            EXPECT_GE (glyph.font.getHorizontalScale(), minimumFittedTextScale - 0.01f) << c.what;
            EXPECT_GE (glyph.font.getHeight(), 9.0f) << c.what;
        }

        // A cut text ends in three full stops; a narrowed one keeps its end.
        const auto dot = GlyphRecorder::fullStopOf (line.back().font);
        const auto endsInEllipsis = line.size() >= 3 && line[line.size() - 1].number == dot
                                     && line[line.size() - 2].number == dot && line[line.size() - 3].number == dot;

        // Nothing is dropped unmarked: the whole text is drawn, or it ends in the ellipsis.
        if (! endsInEllipsis)
        {
            EXPECT_EQ ((int) line.size(), shownText.removeCharacters (" ").length()) << c.what;
        }

        if (c.ending == cut)
        {
            EXPECT_TRUE (endsInEllipsis) << c.what;
        }

        if (c.ending == narrowed)
        {
            EXPECT_FALSE (endsInEllipsis) << c.what;
            EXPECT_LT (line.back().font.getHorizontalScale(), 1.0f) << c.what;
        }
    }
}
