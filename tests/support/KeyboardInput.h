#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Keys and keyboard focus as a user's typing reaches them under a real X server: a key goes
    to the window that holds the X input focus, whose peer hands it to its focused component
    and up through the parents (and turns an unused Tab into a focus move), as the window
    system's key events do. Needs a display.
*/
namespace KeyboardInput
{
    /** Runs the message loop (the X events with it) until done() holds, or for timeoutMs. */
    inline bool settleUntil (std::function<bool()> done, int timeoutMs = 3000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (juce::Time::getMillisecondCounter() < end)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

            if (done())
                return true;
        }

        return done();
    }

    /** Lets pending window-system events (focus in and out) arrive. */
    inline void settle()                                { settleUntil ([] { return false; }, 150); }

    /** The window that holds the X input focus, or nullptr. */
    inline juce::ComponentPeer* focusedWindow()
    {
        for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
            if (auto* peer = juce::ComponentPeer::getPeer (i); peer != nullptr && peer->isFocused())
                return peer;

        return nullptr;
    }

    /** Makes the component's window the active one, as a click on its frame would. */
    inline bool activate (juce::Component& c)
    {
        return settleUntil ([&c]
        {
            if (auto* peer = c.getPeer())
            {
                if (peer->isFocused())
                    return true;

                peer->grabFocus();
            }

            return false;
        });
    }

    /** One key press into the focused window; false when no window has the focus. */
    inline bool press (const juce::KeyPress& key)
    {
        auto* peer = focusedWindow();

        if (peer == nullptr)
            return false;

        peer->handleKeyPress (key);
        return true;
    }

    inline bool press (int keyCode, juce::ModifierKeys modifiers = {}, juce::juce_wchar character = 0)
    {
        return press (juce::KeyPress (keyCode, modifiers, character));
    }

    /** Types the text, one key a character; "\t" is the Tab key. */
    inline bool type (const juce::String& text)
    {
        for (auto c : text)
        {
            const auto ok = c == '\t' ? press (juce::KeyPress::tabKey, {}, '\t')
                                      : press ((int) juce::CharacterFunctions::toUpperCase (c), {}, c);
            if (! ok)
                return false;
        }

        return true;
    }

    /** A window of its own that holds the keyboard focus while it lives, as a file dialog does:
        the window it covers loses the focus and gets it back once the dialog has gone. */
    struct StandInDialog  : public juce::Component
    {
        StandInDialog()
        {
            setWantsKeyboardFocus (true);
            setBounds (100, 100, 300, 200);
            addToDesktop (0);
            setVisible (true);
            taken = activate (*this);
        }

        ~StandInDialog() override
        {
            removeFromDesktop();
            settle();
        }

        bool taken = false;
    };
}
