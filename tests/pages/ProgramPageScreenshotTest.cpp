/*
 * Captures screenshots of the program page for an organ program and a synthesis program, of its
 * browser, and of the organ page in a wide editor, and writes each as a PNG. The fixture opens the
 * editor, loads a program on a channel and runs the page's queued messages and timer by hand, so
 * each snapshot shows a settled page. The organ case first replaces a stored record with a built
 * organ spec and sets the channel's drawbar controllers. It then checks that the panel's artwork
 * is drawn, not just a plain fill.
 */
#include "editor/EditorFixture.h"
#include "model/EngineParameter.h"
#include "model/ObjectTypes.h"
#include "pages/PrgSelClass.h"
#include "support/ModelFixtures.h"
#include "widgets/WidgetInput.h"

namespace
{
    /** Where the pictures go: build/screenshots, beside the test programs' folder. */
    juce::File screenshotFolder()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                   .getParentDirectory().getParentDirectory().getChildFile ("screenshots");
    }

    bool writePng (const juce::Image& image, const juce::String& name)
    {
        auto folder = screenshotFolder();
        folder.createDirectory();
        auto file = folder.getChildFile (name);
        // juce::FileOutputStream appends to an existing file, so an earlier picture is deleted
        // first; otherwise the new PNG would be written after the old bytes.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        // False when the file could not be opened or the PNG encoder failed.
        return out.openedOk() && png.writeImageToStream (image, out);
    }

    // The eight descriptions and eight table rows are numbered 1 to 8 in step, so each described
    // controller has one table row.
    RecordBuilders::ProgramSpec stageOrgan()
    {
        RecordBuilders::ProgramSpec p;
        p.name = "B3 Full";
        p.category = 4;
        p.subcategory = 1;
        p.organ = true;
        p.descriptions = { { 1, -1, "Drawbar 16'" }, { 2, -1, "Rotor Speed" }, { 3, -1, "Overdrive" },
                           { 4, -1, "Reverb Send" }, { 5, -1, "Perc Level" }, { 6, -1, "Expression" },
                           { 7, -1, "Sustain" }, { 8, -1, "Vibrato" } };
        p.table = { { 1, 1, 127, 12 }, { 1, 2, 64, 1 }, { 1, 3, 30, 17 }, { 1, 4, 40, 14 },
                    { 1, 5, 90, 18 }, { 1, 6, 100, 11 }, { 1, 7, 0, 64 }, { 1, 8, 20, 2 } };
        return p;
    }

    struct ProgramPageScreenshot  : public EditorFixture
    {
        ProgramPageScreenshot()
        {
            open();
            update();

            // The about panel of the first opening would cover the page.
            if (main().isAboutShown())
                main().showPanel (MainComp::panelAbout, false, 0, 0, 0);
        }

        PrgSelClass& show (int channel, int program)
        {
            // A different program goes on the channel first (3 when 2 is asked for, else 2), so
            // the second call always changes the channel's program.
            engine().putProgramOnChannel (program == 2 ? 3 : 2, channel);
            engine().putProgramOnChannel (program, channel);
            main().showProgramPage (true, channel, program);
            auto& page = *main().getProgramPage();
            // The browser list's queued messages, an update and one timer tick run here, so the
            // page is settled before any snapshot.
            page.getBrowser().getList().dispatchPendingMessages();
            update();
            page.timerCallback();
            return page;
        }

        juce::Image snapshot()
        {
            // Snapshots the whole editor, child components included, at scale 1.
            return main().createComponentSnapshot (main().getLocalBounds(), true, 1.0f);
        }

        int firstProgramOfCategory (int category)
        {
            for (auto slot : engine().getModel().getProgramBank().getStore().listSlots (2, category))
                if (slot > 0)
                    return slot;

            // Slot 1 when the category has no slot above zero.
            return 1;
        }
    };
}

TEST_F (ProgramPageScreenshot, OrganAndSynthesisPanelsAndTheBrowser)
{
    // An organ with controllers of its own, drawbars pulled to a registration.
    const auto organ = firstProgramOfCategory (4);
    engine().getModel().getProgramBank().getStore().replaceRecord (organ, ModelFixtures::toBlock (RecordBuilders::makeProgramRecord (stageOrgan())));

    auto& organPage = show (0, organ);

    const int registration[] = { 127, 110, 127, 64, 20, 90, 0, 40, 127 };
    const int drawbars[] = { 12, 13, 22, 23, 24, 25, 26, 27, 28 };

    // The two arrays pair by index: controller 12 gets 127, 13 gets 110, and so on to 28, which
    // gets 127.
    for (int i = 0; i < 9; ++i)
        engine().getParameterMap().setValue (EngineParameter::controllerParameter (0, drawbars[i]), registration[i]);

    for (auto cc : { 81, 85, 89 })
        engine().getParameterMap().setValue (EngineParameter::controllerParameter (0, cc), 127);

    for (auto cc : { 80, 82, 83, 86, 87, 90 })
        engine().getParameterMap().setValue (EngineParameter::controllerParameter (0, cc), 0);

    // Re-reads the program info so the page shows the controller values just set.
    organPage.showProgramInfo (0, organ);
    ASSERT_EQ (organPage.getPanelMode(), PrgSelClass::organPanelMode);
    auto organShot = snapshot();
    EXPECT_TRUE (writePng (organShot, "program-page-organ.png"));

    // The page's panel is drawn: the drawbar rail under the first drawbar is not the plain fill.
    const auto rail = organShot.getPixelAt (16 + 377, 126 + 226);
    EXPECT_NE (rail, juce::Colour (0xff131313));

    // Program 1 must open a panel other than the organ one, with at least 20 active controls.
    auto& synthPage = show (0, 1);
    ASSERT_NE (synthPage.getPanelMode(), PrgSelClass::organPanelMode);
    EXPECT_GE (synthPage.getNumActiveControls(), 20);
    EXPECT_TRUE (writePng (snapshot(), "program-page-synth.png"));

    auto& display = synthPage.getDisplay();
    // A press on the display opens the browser, checked by the assert below.
    display.mouseDown (WidgetInput::mouseAt (display, 20, 20));
    display.dispatchPendingMessages();
    ASSERT_TRUE (synthPage.isBrowserOpen());
    EXPECT_TRUE (writePng (snapshot(), "program-page-browser.png"));

    // A wide editor stretches the organ strip to the right edge.
    display.mouseDown (WidgetInput::mouseAt (display, 20, 20));
    display.dispatchPendingMessages();
    // The resize comes before the organ is shown again, so the page lays out for 1300 pixels.
    main().setSize (1300, 760);
    show (0, organ);
    EXPECT_TRUE (writePng (snapshot(), "program-page-organ-wide.png"));
}
