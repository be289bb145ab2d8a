#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The pop-up menu on the screen, driven as a user would: its items read and picked through the
// menu's own accessibility actions (a pick goes the way of a click on the item).
namespace OpenMenus
{
    /** The menu window showing now, or nullptr. */
    inline juce::Component* findWindow()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* c = desktop.getComponent (i); c != nullptr && c->isVisible())
                if (auto* h = c->getAccessibilityHandler(); h != nullptr && h->getRole() == juce::AccessibilityRole::popupMenu)
                    return c;

        return nullptr;
    }

    inline bool isShowing()     { return findWindow() != nullptr; }

    /** The items of the menu showing, in order: handlers of the item components. */
    inline juce::Array<juce::AccessibilityHandler*> items()
    {
        juce::Array<juce::AccessibilityHandler*> result;

        if (auto* window = findWindow())
            for (auto* child : window->getChildren())
                if (auto* h = child->getAccessibilityHandler(); h != nullptr && h->getRole() == juce::AccessibilityRole::menuItem)
                    result.add (h);

        return result;
    }

    inline juce::StringArray itemTexts()
    {
        juce::StringArray texts;

        for (auto* h : items())
            texts.add (h->getTitle());

        return texts;
    }

    /** Picks the first item with the text; false when no menu shows or it has no such item. */
    inline bool pick (const juce::String& text)
    {
        for (auto* h : items())
            if (h->getTitle() == text)
                return h->getActions().invoke (juce::AccessibilityActionType::press);

        return false;
    }

    /** Escape on the menu showing; false when none shows. */
    inline bool dismiss()
    {
        if (auto* window = findWindow())
            return window->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));

        return false;
    }
}
