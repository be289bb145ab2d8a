#include "editor/EditorFixture.h"
#include "editor/EditorScreenshots.h"

using EditorLook = EditorFixture;

TEST_F (EditorLook, TheLogoAboutPictureAndSetupPanelAreFinishedArt)
{
    open();
    update();

    // the first opening shows the about panel with the picture of the instrument
    const auto about = saveScreenshot (*editor, "editor-about");
    const auto left = 16 + (main().getWidth() - 500) / 2;
    EXPECT_GT (countDetail (about, { left + 60, 200 + 30, 380, 70 }), 1000);      // the lettered name
    EXPECT_GT (countDetail (about, { left + 60, 200 + 250, 380, 80 }), 1000);     // the keys

    main().showPanel (MainComp::panelAbout, false, 0, 0, 0);
    const auto shot = saveScreenshot (*editor, "editor");

    // the logo badge carries lettering: many changes of brightness along its middle row
    const juce::Rectangle<int> logo (16 + main().getWidth() - 261, 23, 225, 24);
    int edges = 0;

    for (int x = logo.getX() + 1; x < logo.getRight(); ++x)
        if (std::abs (brightness (shot.getPixelAt (x, logo.getCentreY())) - brightness (shot.getPixelAt (x - 1, logo.getCentreY()))) > 90)
            ++edges;

    EXPECT_GT (edges, 16);

    main().showPanel (MainComp::panelMidiSetup, true, 0, 0, 0);
    saveScreenshot (*editor, "editor-midi-setup");
}

TEST_F (EditorLook, TheAboutPanelIsOpaqueAndPaintsEveryPixel)
{
    open();
    update();
    auto* about = main().getAboutPanel();
    ASSERT_NE (about, nullptr);
    EXPECT_TRUE (about->isOpaque());

    // painted alone into a transparent picture: an opaque component leaves nothing see-through
    auto canvas = makeCanvas (about->getWidth(), about->getHeight());
    {
        juce::Graphics g (canvas);
        about->paint (g);
    }

    for (auto p : { juce::Point<int> (3, 3), juce::Point<int> (about->getWidth() - 3, about->getHeight() - 3), juce::Point<int> (500, 100) })
        EXPECT_EQ (canvas.getPixelAt (p.x, p.y).getAlpha(), 255) << p.toString();
}
