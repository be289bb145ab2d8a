/*
 * Builds a popup menu listing each value of a range with its formatted text, and hands the chosen
 * entry back as a value. A value's item id is the value plus idOffset.
 */
#include "widgets/ValueMenu.h"

#include "model/ObjectNameSource.h"
#include "model/ParDes.h"
#include "widgets/OwnedPopupMenu.h"

#include <limits>

std::vector<ValueMenuItem> ValueMenu::buildItems (int formatId, int minimum, int maximum,
                                                  const ObjectNameSource& names)
{
    std::vector<ValueMenuItem> items;

    if (maximum >= minimum)
        items.reserve ((size_t) ((juce::int64) maximum - minimum + 1));

    // 64-bit counter: a range ending at the largest int must still end
    for (auto value = (juce::int64) minimum; value <= maximum; ++value)
    {
        const auto id = value + idOffset;

        // JUCE popup menus take no item id of 0, so the value that maps to 0 is left out, as are
        // ids beyond the int range.
        if (id == 0 || id > std::numeric_limits<int>::max())
            continue;

        auto text = ParDes::getValueText (formatId, (int) value, names);

        if (text == "*/*")
            continue;

        items.push_back ({ (int) id, std::move (text) });
    }

    return items;
}

juce::PopupMenu ValueMenu::makeMenu (const std::vector<ValueMenuItem>& items)
{
    juce::PopupMenu menu;

    for (auto& item : items)
        menu.addItem (item.itemId, item.text);

    return menu;
}

void ValueMenu::show (OwnedPopupMenu& menu, juce::Rectangle<int> area, int formatId, int minimum, int maximum,
                      const ObjectNameSource& names, std::function<void (int)> chosen)
{
    menu.show (makeMenu (buildItems (formatId, minimum, maximum, names)), area,
               [chosen = std::move (chosen)] (int itemId)
               {
                   // The callback may be empty. When it is set, it receives valueForResult of the
                   // chosen item id.
                   if (chosen != nullptr)
                       chosen (valueForResult (itemId));
               });
}
