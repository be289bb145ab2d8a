#include "widgets/ValueMenu.h"

#include "widgets/PopupLookAndFeel.h"

#include "model/FixedObjectNames.h"

#include <gtest/gtest.h>

namespace
{
    // Turns items into (id, text) pairs, so that whole lists compare with EXPECT_EQ and print
    // readably when they differ.
    std::vector<std::pair<int, std::string>> asPairs (const std::vector<ValueMenuItem>& items)
    {
        std::vector<std::pair<int, std::string>> pairs;

        for (auto& item : items)
            pairs.emplace_back (item.itemId, item.text.toStdString());

        return pairs;
    }
}

TEST (ValueMenu, GivesEveryValueItsOwnItem)
{
    const FixedObjectNames noNames;
    // Values -3 to 1 give five items, each with an id 1000 above its value: -3 gives 997 and 1
    // gives 1001.
    const auto items = ValueMenu::buildItems (379, -3, 1, noNames);

    const std::vector<std::pair<int, std::string>> expected
    {
        { 997, "PER KEY" }, { 998, "PER KEY" }, { 999, "NONE" }, { 1000, "OFF" }, { 1001, "ON" }
    };

    EXPECT_EQ (asPairs (items), expected);

    // choosing the second item
    EXPECT_EQ (ValueMenu::valueForResult (items[1].itemId), -2);
    // Id 0 is what a dismissed menu returns, so it maps to dismissed and not to the value -1000.
    EXPECT_EQ (ValueMenu::valueForResult (0), ValueMenu::dismissed);
    EXPECT_EQ (ValueMenu::dismissed, -1000);
}

TEST (ValueMenu, MenuHoldsTheItemsInOrder)
{
    const FixedObjectNames noNames;
    // makeMenu must keep the ids, the texts and the order of buildItems.
    const auto menu = ValueMenu::makeMenu (ValueMenu::buildItems (379, -3, 1, noNames));

    std::vector<std::pair<int, std::string>> shown;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        shown.emplace_back (it.getItem().itemID, it.getItem().text.toStdString());

    const std::vector<std::pair<int, std::string>> expected
    {
        { 997, "PER KEY" }, { 998, "PER KEY" }, { 999, "NONE" }, { 1000, "OFF" }, { 1001, "ON" }
    };

    EXPECT_EQ (shown, expected);
}

TEST (ValueMenu, SkipsPlaceholderTextsAndTheDismissalId)
{
    const FixedObjectNames names { { { 138, 2 }, "*/*" }, { { 138, 3 }, "Grand" } };

    const std::vector<std::pair<int, std::string>> placeholderSkipped { { 1001, "" }, { 1003, "Grand" } };
    EXPECT_EQ (asPairs (ValueMenu::buildItems (2101, 1, 3, names)), placeholderSkipped);

    // -1000 would get id 0, which reads as a dismissed menu
    const std::vector<std::pair<int, std::string>> aroundZero { { -1, "-1001" }, { 1, "-999" } };
    // Of -1001 to -999, the value -1000 is dropped, so the ids are -1 and 1.
    EXPECT_EQ (asPairs (ValueMenu::buildItems (0, -1001, -999, names)), aroundZero);

    // A minimum above the maximum gives no items.
    EXPECT_TRUE (ValueMenu::buildItems (0, 5, 4, names).empty());
    // Both ends count, so 0 to 8192 gives 8193 items.
    EXPECT_EQ (ValueMenu::buildItems (0, 0, 8192, names).size(), 8193u);
}

TEST (ValueMenu, RangeEndingAtTheLargestIntEnds)
{
    const FixedObjectNames noNames;
    const int top = std::numeric_limits<int>::max();

    // ids past the int range cannot be offered; the loop still ends
    EXPECT_TRUE (ValueMenu::buildItems (0, top - 2, top, noNames).empty());

    // top - 1000 plus 1000 is exactly top, the largest id that still fits in an int.
    const auto items = ValueMenu::buildItems (0, top - 1002, top - 1000, noNames);
    ASSERT_EQ (items.size(), 3u);
    EXPECT_EQ (items.back().itemId, top);
}

TEST (PopupLookAndFeel, IsBlackWithWhiteText)
{
    const auto lookAndFeel = createPopupLookAndFeel();
    using Menu = juce::PopupMenu;

    // The expected colours are an opaque black background, white for all three text colours and
    // mid grey behind the highlighted item.
    EXPECT_EQ (lookAndFeel->findColour (Menu::backgroundColourId).getARGB(), 0xff000000u);
    EXPECT_EQ (lookAndFeel->findColour (Menu::textColourId).getARGB(), 0xffffffffu);
    EXPECT_EQ (lookAndFeel->findColour (Menu::headerTextColourId).getARGB(), 0xffffffffu);
    EXPECT_EQ (lookAndFeel->findColour (Menu::highlightedBackgroundColourId).getARGB(), 0xff808080u);
    EXPECT_EQ (lookAndFeel->findColour (Menu::highlightedTextColourId).getARGB(), 0xffffffffu);
    EXPECT_NE (dynamic_cast<juce::LookAndFeel_V2*> (lookAndFeel.get()), nullptr);
}
