#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The pop-up menu a component shows, on the black look and without a nested loop.

    The pick arrives later, through a callback that never runs once the owner is gone;
    deleting this object (as the owner does when it is deleted) dismisses a menu still open.
    Message thread only.
*/
class OwnedPopupMenu
{
public:
    explicit OwnedPopupMenu (juce::Component& owner);
    ~OwnedPopupMenu();

    /** Opens the menu beside the area (in the owner's coordinates), replacing one still open.
        chosen gets the picked item id, or 0 when the menu is dismissed. A menu without items
        opens nothing and reports nothing.
    */
    void show (const juce::PopupMenu& menu, juce::Rectangle<int> areaInOwner, std::function<void (int)> chosen);

    /** Closes an open menu without a pick; its callback is not called. */
    void dismiss();

private:
    juce::Component& owner;
    juce::Component::SafePointer<juce::Component> window;
    // Counts the menus shown: a pick of a menu since replaced or dismissed is ignored.
    int shownCount = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (OwnedPopupMenu)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OwnedPopupMenu)
};
