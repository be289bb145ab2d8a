#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class ObjectNameSource;
class OwnedPopupMenu;

/** One entry of a value menu: the menu item id (value + 1000) and its text. */
struct ValueMenuItem
{
    int itemId;
    juce::String text;
};

/** The pop-up menu that offers every value of a range with its value text.

    Building the item list needs no display, so it is kept apart from showing the menu.
*/
class ValueMenu
{
public:
    /** Item ids are the value plus this offset, so that negative values get positive ids. */
    static constexpr int idOffset = 1000;

    /** What `show` reports when the menu is dismissed (item id 0 minus the offset). */
    static constexpr int dismissed = -idOffset;

    // One item per value from minimum to maximum inclusive, in order. A value whose text
    // is the placeholder "*/*" gets no item, nor does -1000, whose id 0 reads as a dismissal.
    static std::vector<ValueMenuItem> buildItems (int formatId, int minimum, int maximum,
                                                  const ObjectNameSource& names);

    /** The value a menu result stands for: -1000 for a dismissed menu. */
    static int valueForResult (int menuResult) noexcept   { return menuResult - idOffset; }

    /** A pop-up menu holding the items in their order. */
    static juce::PopupMenu makeMenu (const std::vector<ValueMenuItem>& items);

    /** Opens the menu of the range as the owner's menu, beside the area; chosen gets the
        picked value, or `dismissed`, later and only while the owner's menu lives.
        Message thread only.
    */
    static void show (OwnedPopupMenu& menu, juce::Rectangle<int> area, int formatId, int minimum, int maximum,
                      const ObjectNameSource& names, std::function<void (int)> chosen);
};
