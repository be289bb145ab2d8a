/*
 * Tests the library widgets on their own, without a window. The tests cover the category icon cell
 * lookup, LibPreview's row data and painting, TextInputCont's button layout and answers, and how
 * LibBut notifies its listeners. Recorder collects button clicks and prompt answers as pairs to
 * compare against expected lists. Painting is checked by drawing into images and sampling pixels.
 * The icon test also writes PNG renders into a folder beside the build output.
 */
#include "arrangements/LibPreview.h"
#include "arrangements/TextInputCont.h"
#include "model/ObjProgramBankClass.h"
#include "support/MessagePump.h"
#include "widgets/WidgetInput.h"

#include <gtest/gtest.h>

namespace
{
    // Listens to both buttons and prompts. name tags each click, so two recorders on one button
    // can be told apart. answers keeps (request id, answer id) pairs.
    struct Recorder  : public LibButListener, public textmsgListener
    {
        void libButtonClicked (LibBut*, int id) override           { events.push_back ({ name, id }); }
        void textMessageAnswered (int request, int answer) override { answers.push_back ({ request, answer }); }

        juce::String name;
        std::vector<std::pair<juce::String, int>> events;
        std::vector<std::pair<int, int>> answers;
    };
}

TEST (LibWidgets, CategoryIconCellsFollowTheCategoryTable)
{
    struct Case { int category, subcategory, column, row; };

    // A cell packs column * 128 + row, which the loop splits with / and %. For example { 5, 7 }
    // expects column 9, row 0, i.e. cell 1152. The last case expects 11 * 128 + 127 = 1535.
    const Case cases[] =
    {
        { 0, 5, 0, 0 },   { 1, 1, 1, 0 },   { 1, 3, 1, 2 },   { 2, 3, 2, 3 },   { 3, 2, 3, 1 },
        { 4, 4, 4, 3 },   { 5, 2, 6, 0 },   { 5, 7, 9, 0 },   { 6, 2, 11, 0 },  { 7, 3, 8, 0 },
        { 8, 2, 14, 1 },  { 9, 1, 15, 0 },  { 10, 4, 20, 0 }, { 12, 3, 12, 3 }, { 30, 0, 30, 0 },
        // A subcategory byte of 128 or more stays in its column, on a row past the strip.
        { 11, 200, 11, 127 }
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.category) + "/" + juce::String (c.subcategory));
        const auto cell = categoryIconCell (c.category, c.subcategory);
        EXPECT_EQ (cell / 128, c.column);
        EXPECT_EQ (cell % 128, c.row);
    }
}

TEST (LibWidgets, PreviewRowsComeOnlyFromProgramsTheBankCanHold)
{
    ObjProgramBankClass programs;
    LibPreview preview;
    // Six numbers are given, but the preview keeps a fixed row count. The numbers include ones
    // beyond any bank slot and a negative one.
    preview.setPrograms ({ 5, 54, 999, 1000, 60000, -3 }, programs);

    // Numbers are zero-padded to four digits. 60000 keeps all five, but the name and category
    // checks show it takes nothing from the bank.
    EXPECT_EQ (preview.programNumbers[0], "0005");
    EXPECT_EQ (preview.programNumbers[2], "0999");
    EXPECT_EQ (preview.programNumbers[3], "1000");
    EXPECT_EQ (preview.programNumbers[4], "60000");
    EXPECT_EQ (preview.programNumbers[6], "0000");       // missing channels count as 0
    EXPECT_TRUE (preview.programNames[4].isEmpty());
    EXPECT_EQ (preview.categories[4], 0);
    EXPECT_EQ (preview.categories[5], 0);
    // The row arrays hold 16 entries whatever count was passed in.
    EXPECT_EQ (preview.programNumbers.size(), 16);

    // Hidden, the preview is a plain area even while visible.
    preview.setBounds (0, 0, 280, 520);
    // The second argument hides the preview. The next call forces it visible to show that the
    // hidden state, not visibility, makes paint draw only the plain background.
    preview.showArrangement ("X", true);
    EXPECT_FALSE (preview.isVisible());
    preview.setVisible (true);

    juce::Image image (juce::Image::ARGB, 280, 520, true);
    juce::Graphics g (image);
    preview.paint (g);
    // The point lies where the first row would be drawn, so it must show the background fill.
    EXPECT_EQ (image.getPixelAt (50, 45).getARGB(), 0xff373535u);

    preview.showArrangement ("Shown", false);
    EXPECT_EQ (preview.title, "Shown");
    preview.paint (g);
    // Once shown, x 0 at the same height falls on the row's frame.
    EXPECT_EQ (image.getPixelAt (0, 45).getARGB(), 0xff7b7f94u);  // the row's outline
}

TEST (LibWidgets, PromptsLayTheirButtonsOutByTheLabelsGiven)
{
    TextInputCont prompt;
    prompt.setBounds (0, 0, 900, 528);

    // The arguments are message, starting text, cancel, OK and NO labels, then the request id. Two
    // 100-wide buttons with a 20 gap span 220, so they are centred at x 340 and 460, at y 116.
    prompt.setPrompt ("Rename EDM:", "EDM", "CANCEL", "OK", {}, 1203);
    EXPECT_EQ (prompt.cancelButton.getBounds(), juce::Rectangle<int> ((900 - 220) / 2, 116, 100, 34));
    EXPECT_EQ (prompt.okButton.getBounds(), juce::Rectangle<int> ((900 - 220) / 2 + 120, 116, 100, 34));
    EXPECT_FALSE (prompt.noButton.isVisible());
    EXPECT_EQ (prompt.textEntry.getText(), "EDM");

    prompt.setPrompt ("Save changes?", {}, "CANCEL", "YES", "NO", 1211);
    // Three buttons span 340: starting at 280, NO sits at 400 and OK at 520.
    const auto b = (900 - 340) / 2;
    EXPECT_EQ (prompt.cancelButton.getX(), b);
    EXPECT_EQ (prompt.noButton.getX(), b + 120);
    EXPECT_EQ (prompt.okButton.getX(), b + 240);
    EXPECT_EQ (prompt.okButton.label, "YES");

    // An empty OK label hides the OK button. Only CANCEL remains.
    prompt.setPrompt ("Only cancel", {}, "CANCEL", {}, {}, 7);
    EXPECT_FALSE (prompt.okButton.isVisible());
    EXPECT_TRUE (prompt.cancelButton.isVisible());

    Recorder first, second;
    prompt.addListener (&first);
    prompt.addListener (&second);
    // first is added twice, yet below it records one answer, so a repeated listener is kept once.
    // Cancel answers request 7 with 1202.
    prompt.addListener (&first);
    prompt.cancelButton.mouseDown (WidgetInput::mouseAt (prompt.cancelButton, 5, 5));
    EXPECT_EQ (first.answers, (std::vector<std::pair<int, int>> { { 7, 1202 } }));
    EXPECT_EQ (second.answers, (std::vector<std::pair<int, int>> { { 7, 1202 } }));

    // Return in the entry answers as OK would, so nothing while OK is not offered.
    prompt.textEntry.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Pumps the message loop so that any answer posted by the key press would arrive before the
    // count is checked.
    runMessagesFor (20);
    EXPECT_EQ (first.answers.size(), 1u);

    prompt.hidePrompt();
    EXPECT_FALSE (prompt.isVisible());
    // Hiding also parks the prompt at a small off-screen rectangle.
    EXPECT_EQ (prompt.getBounds(), juce::Rectangle<int> (-100, -100, 50, 50));
}

TEST (LibWidgets, ButtonsTellTheirListenersLastAddedFirstAndOnce)
{
    LibBut button ("LOAD", 1211, 12.0f);
    Recorder a, b;
    a.name = "a";
    b.name = "b";
    button.addListener (&a);
    button.addListener (&b);
    // a is added twice but gets one event per click, as the size checks below show.
    button.addListener (&a);

    std::vector<juce::String> order;
    struct Order  : public LibButListener
    {
        Order (std::vector<juce::String>& o, juce::String n) : out (o), name (n) {}
        void libButtonClicked (LibBut*, int) override   { out.push_back (name); }
        std::vector<juce::String>& out;
        juce::String name;
    } first (order, "first"), last (order, "last");

    LibBut ordered ({}, 5, 12.0f);
    ordered.addListener (&first);
    ordered.addListener (&last);
    ordered.mouseDown (WidgetInput::mouseAt (ordered, 1, 1));
    // Listeners hear the click in reverse order of adding.
    EXPECT_EQ (order, (std::vector<juce::String> { "last", "first" }));

    button.mouseDown (WidgetInput::mouseAt (button, 1, 1));
    EXPECT_EQ (a.events.size(), 1u);
    EXPECT_EQ (b.events.size(), 1u);
    EXPECT_EQ (a.events[0].second, 1211);

    // An empty label draws the pictures only.
    ordered.setSize (100, 34);
    juce::Image image (juce::Image::ARGB, 100, 34, true);
    juce::Graphics g (image);
    ordered.paint (g);
    // With no label, the button's centre still has ink from its pictures.
    EXPECT_GT (image.getPixelAt (50, 17).getAlpha(), 0);
}

TEST (LibWidgets, CategoryIconsAreDrawnFromTheirOwnCellsOnly)
{
    LibPreview preview;
    preview.setBounds (0, 0, 280, 520);
    preview.setVisible (true);
    preview.showArrangement ("Icons", false);

    // Every column of the strip on its last row (most dots), one icon per preview row.
    const std::pair<int, int> icons[] = { { 1, 4 }, { 2, 3 }, { 3, 2 }, { 4, 4 }, { 5, 2 }, { 6, 2 }, { 7, 3 },
                                          { 8, 2 }, { 9, 2 }, { 10, 0 }, { 11, 4 }, { 12, 4 }, { 13, 4 },
                                          { 14, 4 }, { 16, 4 }, { 19, 4 } };

    for (int k = 0; k < 16; ++k)
    {
        preview.categories.set (k, icons[k].first);
        preview.subcategories.set (k, icons[k].second);
    }

    for (auto scale : { 1.0f, 1.5f })
    {
        SCOPED_TRACE (scale);
        const auto image = preview.createComponentSnapshot (preview.getLocalBounds(), true, scale);

        // Left of each icon (x 33-35) and right of it (x 85-87) only the row's background shows:
        // nothing of a neighbouring cell.
        for (int k = 0; k < 16; ++k)
        {
            // The columns just left and right of each icon must show only the row's background.
            for (auto x : { 33, 34, 35, 86, 87, 88 })
            {
                for (int y = 34 + 30 * k; y < 56 + 30 * k; ++y)
                {
                    // At scale 1.5 the snapshot is larger, so the logical coordinates are
                    // multiplied before sampling.
                    const auto p = image.getPixelAt ((int) ((float) x * scale), (int) ((float) y * scale));
                    // A gap under 40 between the strongest and weakest colour channel means a
                    // near-grey pixel. Any coloured edge bleeding in from a neighbouring cell
                    // would fail it, at both scales.
                    EXPECT_LT (juce::jmax (p.getRed(), p.getGreen(), p.getBlue()) - juce::jmin (p.getRed(), p.getGreen(), p.getBlue()), 40)
                        << "row " << k << " at " << x << ", " << y;
                }
            }
        }

        const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                .getParentDirectory().getParentDirectory().getChildFile ("renders");
        folder.createDirectory();
        auto file = folder.getChildFile ("library-preview-icons-" + juce::String (scale) + ".png");
        // The file is deleted first, since a juce::FileOutputStream opened on an existing file
        // writes after its old contents.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
}
