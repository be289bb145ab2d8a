/*
 * Builds the program browser's children once, then places and paints them on request. The
 * constructor creates the list over the program bank's store, the CLOSE button, the pad keys, the
 * bank buttons and the category buttons. Each button remembers a home position. Bank buttons and
 * placed category buttons start shifted to the right. The layoutContent call made by showAt moves
 * every button that has a width back to its home plus contentX. setBank loads the list and lights
 * the bank and category lamps as one radio group. paint draws the outlines and the framed BANK and
 * CATEGORY groups from wherever those buttons stand at that moment.
 */
#include "pages/ProgPanel.h"

#include "model/CategoryNames.h"
#include "plugin/MidiCntrState.h"
#include "widgets/EditorColours.h"
#include "widgets/FeelAndLook.h"

namespace
{
    // The panel's geometry, in its own namespace: the sources are compiled in batches.
    namespace ProgPanelLayout
    {
        constexpr juce::uint32 white = 0xffffffff;
        // Text colour used only for the button of organCategory.
        constexpr juce::uint32 organBlue = 0xff00abdf;

        // Bank and category buttons stand this far right of their homes until the first show.
        constexpr int constructionShift = 17;

        // One pad key or bank button: its ButtonId, its label and its home position in panel
        // pixels.
        struct ButtonPlace
        {
            int id;
            const char* label;
            int x, y;
        };

        // The digit keys form a 3 by 4 grid, 46 px apart across and 36 px down, and "-" and "+"
        // stand left of the bottom row. These ids reuse values that bank and category buttons also
        // use: 200 is both padPrevious and allButton, and 100 is both padEnter and category 0's
        // button. For that reason each id is looked up only in its own array.
        const ButtonPlace padPlaces[] =
        {
            { 1, "1", 760, 17 },    { 2, "2", 806, 17 },    { 3, "3", 852, 17 },
            { 4, "4", 760, 53 },    { 5, "5", 806, 53 },    { 6, "6", 852, 53 },
            { 7, "7", 760, 89 },    { 8, "8", 806, 89 },    { 9, "9", 852, 89 },
            { ProgPanel::padClear, "Clear", 760, 125 }, { 0, "0", 806, 125 }, { ProgPanel::padEnter, "Enter", 852, 125 },
            { ProgPanel::padNext, "+", 696, 125 }, { ProgPanel::padPrevious, "-", 640, 125 }
        };

        // ALL stands topmost, at y 220, so paint takes the top of the BANK frame from ALL and its
        // left edge from USER.
        const ButtonPlace bankPlaces[] =
        {
            { ProgPanel::factoryButton, "FACTORY", 380, 268 }, { ProgPanel::userButton, "USER", 380, 316 },
            { ProgPanel::allButton, "ALL", 380, 220 }
        };

        // Home positions of categories 0-14; categories without a place are never shown.
        constexpr int numCategoryPlaces = 15;
        constexpr int organCategory = 4;

        // A placed button gets a real size. An unplaced one is built 0 by 0, and layoutContent
        // then leaves it where it is. visible sets the button's first visibility.
        struct CategoryPlace
        {
            int x, y;
            bool placed, visible;
        };

        // Category 0 sits far off the left edge and starts hidden, category 11 has a place but
        // starts hidden, and categories 12-14 have no place at all, so only categories 1-10 show.
        const CategoryPlace categoryPlaces[numCategoryPlaces] =
        {
            { -1000, 208, true, false },
            { 490, 218, true, true }, { 592, 218, true, true }, { 694, 218, true, true },
            { 490, 266, true, true }, { 592, 266, true, true }, { 694, 266, true, true },
            { 490, 314, true, true }, { 592, 314, true, true }, { 694, 314, true, true },
            { 592, 362, true, true },
            { 694, 362, true, false },
            { 0, 0, false, false }, { 0, 0, false, false }, { 0, 0, false, false }
        };

        constexpr int buttonCornerSize = 20;
        constexpr float padFontHeight = 12.0f, padStepFontHeight = 15.0f, buttonFontHeight = 11.0f;
        constexpr int padKeyWidth = 44, bankButtonWidth = 74, categoryButtonWidth = 86, buttonHeight = 34;

        constexpr float closeFontHeight = 12.0f;
        // CLOSE is the one button that never follows contentX, because layoutContent does not move
        // it.
        const juce::Rectangle<int> closeButtonHome { 838, 518, 60, 36 };

        // The list: its columns, and where it stands in the content area.
        constexpr int listNumberColumn = 50, listNameColumn = 180;
        // These offsets are added to contentX/contentY and to the list's home; with showAt's zero
        // origin the list stands at (30, 26).
        constexpr int listOffsetX = 30, listOffsetY = 26;

        // The outlines round the pad keys and bank buttons.
        constexpr float outlineThickness = 2.0f, outlineCornerSize = 3.0f;

        // The framed groups behind the bank and category buttons, from their first buttons.
        constexpr int groupMarginX = 12, groupMarginY = 20;
        constexpr int bankGroupWidth = 98, categoryGroupWidth = 314;
    }
}

//==============================================================================
ProgPanel::ProgPanel (MidiCntrState& e)
    : engine (e)
{
    using namespace ProgPanelLayout;

    setOpaque (true);

    // The list reads the program bank's store through a pointer; the engine is used for nothing
    // else in this file.
    list = std::make_unique<StsGrid> (&engine.getModel().getProgramBank().getStore());
    addAndMakeVisible (*list);

    closeButton = std::make_unique<StsBut> ("CLOSE", 0, 0, false, closeFontHeight, buttonCornerSize);
    closeButton->setTextColour (juce::Colour (white));
    closeButton->setLampShown (false);
    closeButton->homeX = closeButtonHome.getX();
    closeButton->homeY = closeButtonHome.getY();
    closeButton->placeButton (closeButtonHome.getX(), closeButtonHome.getY(), closeButtonHome.getWidth(), closeButtonHome.getHeight());
    addAndMakeVisible (*closeButton);

    // Children added later paint over earlier ones, so the pad keys, bank buttons and category
    // buttons lie above the list and CLOSE.
    buildPad();
    buildBankButtons();
    buildCategoryButtons();

    list->setColumnWidths ({ listNumberColumn, listNameColumn, 0, 0 });
    list->setDefaultMetrics();
    list->setDefaultColours();
    // These base bounds match the size that layoutContent gives the list, 274 by 510.
    list->setBaseBounds (listHomeX, listHomeY, listWidth, listHeight);
    list->setVisible (true);
}

ProgPanel::~ProgPanel()
{
    // Children are released in a fixed order, buttons first and the list last.
    bankButtons.clear();
    categoryButtons.clear();
    padKeys.clear();
    closeButton.reset();
    list.reset();
}

StsBut* ProgPanel::makeButton (juce::OwnedArray<StsBut>& array, const juce::String& label, int id, float textHeight,
                               int x, int y, int w, int h)
{
    using namespace ProgPanelLayout;

    // The array owns the button. addChildComponent adds it hidden, so each builder sets its
    // visibility itself. homeX and homeY hold the position that layoutContent returns the button
    // to.
    auto* b = array.add (new StsBut (label, id, 0, false, textHeight, buttonCornerSize));
    b->setTextColour (juce::Colour (white));
    b->homeX = x;
    b->homeY = y;
    b->placeButton (x, y, w, h);
    addChildComponent (b);
    return b;
}

void ProgPanel::buildPad()
{
    using namespace ProgPanelLayout;

    for (const auto& p : padPlaces)
    {
        // Only "-" and "+" get the larger step font, 15 against 12.
        const auto textHeight = (p.id == padPrevious || p.id == padNext) ? padStepFontHeight : padFontHeight;
        auto* key = makeButton (padKeys, p.label, p.id, textHeight, p.x, p.y, padKeyWidth, buttonHeight);
        key->setLampShown (false);
        // Pad keys are not shifted, so they stand at their homes from the start.
        key->setVisible (true);
    }
}

void ProgPanel::buildBankButtons()
{
    using namespace ProgPanelLayout;

    for (const auto& p : bankPlaces)
    {
        auto* b = makeButton (bankButtons, p.label, p.id, buttonFontHeight, p.x, p.y, bankButtonWidth, buttonHeight);
        // Moved constructionShift px to the right: FACTORY stands at x 397 until the first showAt,
        // whose layoutContent puts it back at 380.
        b->moveTo (p.x + constructionShift, p.y);
        b->setVisible (true);
    }
}

void ProgPanel::buildCategoryButtons()
{
    using namespace ProgPanelLayout;

    for (int category = 0; category < numCategoryPlaces; ++category)
    {
        const auto& place = categoryPlaces[category];
        // Category 0 shows dashes instead of a name.
        const auto label = category == 0 ? juce::String ("- - - - -") : getCategoryName (category);
        // Unplaced categories are built 0 by 0, and that zero width is the test layoutContent uses
        // to skip them.
        auto* b = makeButton (categoryButtons, label, firstCategoryButton + category, buttonFontHeight, place.x, place.y,
                              place.placed ? categoryButtonWidth : 0, place.placed ? buttonHeight : 0);

        // the one category label in its own colour
        if (category == organCategory)
            b->setTextColour (juce::Colour (organBlue));

        // Only buttons with a size are shifted, which matches layoutContent moving only buttons
        // with a width.
        if (place.placed)
            b->moveTo (place.x + constructionShift, place.y);

        // Category 11 stays hidden although it has a place, and so do categories 0 and 12-14.
        b->setVisible (place.visible);
    }
}

//==============================================================================
StsBut* ProgPanel::findBankButton (int id) const noexcept
{
    // Searches the bank buttons only, so a pad key with the same id is never returned.
    for (auto* b : bankButtons)
        if (b->getId() == id)
            return b;

    return nullptr;
}

StsBut* ProgPanel::findCategoryButton (int id) const noexcept
{
    // For category n pass firstCategoryButton + n, for example 105 for category 5. Ids below 100
    // or above 114 find nothing.
    for (auto* b : categoryButtons)
        if (b->getId() == id)
            return b;

    return nullptr;
}

StsBut* ProgPanel::findPadKey (int id) const noexcept
{
    // Searching padKeys alone keeps padEnter (100) apart from category 0's button, which is also
    // 100.
    for (auto* b : padKeys)
        if (b->getId() == id)
            return b;

    return nullptr;
}

//==============================================================================
void ProgPanel::showAt (int newChannel, int, int, int width, int height)
{
    // The x and y arguments are not read; the content origin is always reset to 0, 0.
    channel = newChannel;
    shown = true;
    // Clearing the flag first makes the second call a real change, even when the panel is already
    // on top.
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);

    contentWidth = width;
    contentX = 0;
    contentY = 0;
    // contentHeight returns to its default of 598 on every show, while contentWidth follows the
    // width passed in.
    contentHeight = contentHeightDefault;
    // Layout runs before the panel is made visible, so the first frame shown already has the
    // buttons at home, not 17 px to the right.
    layoutContent();

    setVisible (shown);
    setBounds (0, 0, width, height);
    repaint();
}

void ProgPanel::layoutContent()
{
    using namespace ProgPanelLayout;

    // With contentX and contentY at 0, this puts the list at (30, 26), 274 wide and 510 high.
    list->setBounds (contentX + listOffsetX + listHomeX, contentY + listOffsetY + listHomeY, listWidth, listHeight);

    auto place = [this] (StsBut* b)
    {
        // A zero-width (unplaced category) button keeps its build position. Every other button
        // returns to homeX plus contentX, and its y stays homeY whatever contentY is.
        if (b->getWidth() > 0)
            b->moveTo (b->homeX + contentX, b->homeY);
    };

    for (auto* b : bankButtons)       place (b);
    for (auto* b : padKeys)           place (b);
    for (auto* b : categoryButtons)   place (b);
}

void ProgPanel::setBank (int mode, int argument)
{
    // Mode and argument are stored before loading, so getListMode and getListArgument describe the
    // list being shown.
    listMode = mode;
    listArgument = argument;
    list->loadObjectList (mode, argument);

    // The lamps are one radio group over the bank and category buttons.
    const auto* lit = mode == listOfAll        ? findBankButton (allButton)
                    : mode == listOfBank       ? findBankButton (argument)
                    : mode == listOfCategory   ? findCategoryButton (firstCategoryButton + argument)
                                               : nullptr;

    // Every bank and category button is set, and only the one equal to lit stays on. Mode 1 with
    // argument 1 lights USER, and mode 2 with argument 5 lights id 105. Any other mode gives
    // nullptr, which turns every lamp off.
    for (auto* array : { &bankButtons, &categoryButtons })
        for (auto* b : *array)
            b->setToggleState (b == lit);
}

//==============================================================================
void ProgPanel::paint (juce::Graphics& g)
{
    using namespace ProgPanelLayout;

    // Nothing is drawn while the panel is hidden.
    if (! shown)
        return;

    g.fillAll (juce::Colour (EditorColours::programPageBackground));

    // Only the pad keys and bank buttons get outlines, drawn with zero offsets.
    for (auto* key : padKeys)
        key->drawSelectionOutline (g, 0, 0, outlineThickness, outlineCornerSize);

    for (auto* b : bankButtons)
        b->drawSelectionOutline (g, 0, 0, outlineThickness, outlineCornerSize);

    // The BANK frame's corner comes from the buttons' current positions. With USER at x 380 and
    // ALL at y 220, the frame starts at (368, 200) and is 98 wide. If either button is missing, no
    // frame is drawn.
    if (auto* user = findBankButton (userButton))
        if (auto* all = findBankButton (allButton))
            drawProgPanelBackground (g, user->getX() - groupMarginX, all->getY() - groupMarginY, bankGroupWidth, "BANK");

    // The CATEGORY frame starts 12 px left of and 20 px above category 1's button, which puts it
    // at (478, 198) when that button is at home, and it spans 314 px.
    if (auto* piano = findCategoryButton (firstCategoryButton + 1))
        drawProgPanelBackground (g, piano->getX() - groupMarginX, piano->getY() - groupMarginY, categoryGroupWidth, "CATEGORY");
}
