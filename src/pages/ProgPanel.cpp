#include "pages/ProgPanel.h"

#include "model/CategoryNames.h"
#include "plugin/MidiCntrState.h"
#include "widgets/EditorColours.h"
#include "widgets/FeelAndLook.h"

namespace
{
    constexpr juce::uint32 white = 0xffffffff;

    // Bank and category buttons stand this far right of their homes until the first show.
    constexpr int constructionShift = 17;

    struct ButtonPlace
    {
        int id;
        const char* label;
        int x, y;
    };

    const ButtonPlace padPlaces[] =
    {
        { 1, "1", 760, 17 },    { 2, "2", 806, 17 },    { 3, "3", 852, 17 },
        { 4, "4", 760, 53 },    { 5, "5", 806, 53 },    { 6, "6", 852, 53 },
        { 7, "7", 760, 89 },    { 8, "8", 806, 89 },    { 9, "9", 852, 89 },
        { ProgPanel::padClear, "Clear", 760, 125 }, { 0, "0", 806, 125 }, { ProgPanel::padEnter, "Enter", 852, 125 },
        { ProgPanel::padNext, "+", 696, 125 }, { ProgPanel::padPrevious, "-", 640, 125 }
    };

    const ButtonPlace bankPlaces[] =
    {
        { ProgPanel::factoryButton, "FACTORY", 380, 268 }, { ProgPanel::userButton, "USER", 380, 316 },
        { ProgPanel::allButton, "ALL", 380, 220 }
    };

    // Home positions of categories 0-14; categories without a place are never shown.
    struct CategoryPlace
    {
        int x, y;
        bool placed, visible;
    };

    const CategoryPlace categoryPlaces[15] =
    {
        { -1000, 208, true, false },
        { 490, 218, true, true }, { 592, 218, true, true }, { 694, 218, true, true },
        { 490, 266, true, true }, { 592, 266, true, true }, { 694, 266, true, true },
        { 490, 314, true, true }, { 592, 314, true, true }, { 694, 314, true, true },
        { 592, 362, true, true },
        { 694, 362, true, false },
        { 0, 0, false, false }, { 0, 0, false, false }, { 0, 0, false, false }
    };
}

//==============================================================================
ProgPanel::ProgPanel (MidiCntrState& e)
    : engine (e)
{
    setOpaque (true);

    list = std::make_unique<StsGrid> (&engine.getModel().getProgramBank().getStore());
    addAndMakeVisible (*list);

    closeButton = std::make_unique<StsBut> ("CLOSE", 0, 0, false, 12.0f, 20);
    closeButton->setTextColour (juce::Colour (white));
    closeButton->setLampShown (false);
    closeButton->homeX = 838;
    closeButton->homeY = 518;
    closeButton->placeButton (838, 518, 60, 36);
    addAndMakeVisible (*closeButton);

    buildPad();
    buildBankButtons();
    buildCategoryButtons();

    list->setColumnWidths ({ 50, 180, 0, 0 });
    list->setDefaultMetrics();
    list->setDefaultColours();
    list->setBaseBounds (listHomeX, listHomeY, listWidth, listHeight);
    list->setVisible (true);
}

ProgPanel::~ProgPanel()
{
    bankButtons.clear();
    categoryButtons.clear();
    padKeys.clear();
    closeButton.reset();
    list.reset();
}

StsBut* ProgPanel::makeButton (juce::OwnedArray<StsBut>& array, const juce::String& label, int id, float textHeight,
                               int x, int y, int w, int h)
{
    auto* b = array.add (new StsBut (label, id, 0, false, textHeight, 20));
    b->setTextColour (juce::Colour (white));
    b->homeX = x;
    b->homeY = y;
    b->placeButton (x, y, w, h);
    addChildComponent (b);
    return b;
}

void ProgPanel::buildPad()
{
    for (const auto& p : padPlaces)
    {
        const auto textHeight = (p.id == padPrevious || p.id == padNext) ? 15.0f : 12.0f;
        auto* key = makeButton (padKeys, p.label, p.id, textHeight, p.x, p.y, 44, 34);
        key->setLampShown (false);
        key->setVisible (true);
    }
}

void ProgPanel::buildBankButtons()
{
    for (const auto& p : bankPlaces)
    {
        auto* b = makeButton (bankButtons, p.label, p.id, 11.0f, p.x, p.y, 74, 34);
        b->moveTo (p.x + constructionShift, p.y);
        b->setVisible (true);
    }
}

void ProgPanel::buildCategoryButtons()
{
    for (int category = 0; category < 15; ++category)
    {
        const auto& place = categoryPlaces[category];
        const auto label = category == 0 ? juce::String ("- - - - -") : getCategoryName (category);
        auto* b = makeButton (categoryButtons, label, firstCategoryButton + category, 11.0f, place.x, place.y,
                              place.placed ? 86 : 0, place.placed ? 34 : 0);

        if (place.placed)
            b->moveTo (place.x + constructionShift, place.y);

        b->setVisible (place.visible);
    }
}

//==============================================================================
StsBut* ProgPanel::findBankButton (int id) const noexcept
{
    for (auto* b : bankButtons)
        if (b->getId() == id)
            return b;

    return nullptr;
}

StsBut* ProgPanel::findCategoryButton (int id) const noexcept
{
    for (auto* b : categoryButtons)
        if (b->getId() == id)
            return b;

    return nullptr;
}

StsBut* ProgPanel::findPadKey (int id) const noexcept
{
    for (auto* b : padKeys)
        if (b->getId() == id)
            return b;

    return nullptr;
}

//==============================================================================
void ProgPanel::showAt (int newChannel, int, int, int width, int height)
{
    channel = newChannel;
    shown = true;
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);

    contentWidth = width;
    contentX = 0;
    contentY = 0;
    contentHeight = contentHeightDefault;
    layoutContent();

    setVisible (shown);
    setBounds (0, 0, width, height);
    repaint();
}

void ProgPanel::layoutContent()
{
    list->setBounds (contentX + 30 + listHomeX, contentY + 26 + listHomeY, listWidth, listHeight);

    auto place = [this] (StsBut* b)
    {
        if (b->getWidth() > 0)
            b->moveTo (b->homeX + contentX, b->homeY);
    };

    for (auto* b : bankButtons)       place (b);
    for (auto* b : padKeys)           place (b);
    for (auto* b : categoryButtons)   place (b);
}

void ProgPanel::setBank (int mode, int argument)
{
    listMode = mode;
    listArgument = argument;
    list->loadObjectList (mode, argument);
}

//==============================================================================
void ProgPanel::paint (juce::Graphics& g)
{
    if (! shown)
        return;

    g.fillAll (juce::Colour (EditorColours::programPageBackground));

    for (auto* key : padKeys)
        key->drawSelectionOutline (g, 0, 0, 2.0f, 3.0f);

    for (auto* b : bankButtons)
        b->drawSelectionOutline (g, 0, 0, 2.0f, 3.0f);

    if (auto* user = findBankButton (userButton))
        if (auto* all = findBankButton (allButton))
            drawProgPanelBackground (g, user->getX() - 12, all->getY() - 20, 98, "BANK");

    if (auto* piano = findCategoryButton (firstCategoryButton + 1))
        drawProgPanelBackground (g, piano->getX() - 12, piano->getY() - 20, 314, "CATEGORY");
}
