#pragma once

#include "support/MessagePump.h"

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
            runMessagesFor (5);

            if (done())
                return true;
        }

        return done();
    }

    /** Lets pending window-system events (focus in and out) arrive. */
    inline void settle()                                { settleUntil ([] { return false; }, 150); }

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

    /** A left click in the middle of the component, through its window as the window system
        delivers it: the click moves the keyboard focus as a real one does. */
    inline void click (juce::Component& c)
    {
        auto* peer = c.getPeer();

        if (peer == nullptr)
            return;

        const auto at = peer->globalToLocal (c.localPointToGlobal (c.getLocalBounds().getCentre()).toFloat());
        const auto send = [peer, at] (juce::ModifierKeys mods)
        {
            juce::ModifierKeys::currentModifiers = mods;
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
        };

        send (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
        send (juce::ModifierKeys());
    }

    /** One key press typed into the window of the component. Other programs on the same
        display (tests running beside this one) may take the X focus away: the window is made
        active again first, as the user would with a click on it, and the window then puts
        the focus back where it was. False when the window cannot get the focus. */
    inline bool press (juce::Component& window, const juce::KeyPress& key)
    {
        if (! activate (window))
            return false;

        window.getPeer()->handleKeyPress (key);
        return true;
    }

    inline bool press (juce::Component& window, int keyCode, juce::ModifierKeys modifiers = {}, juce::juce_wchar character = 0)
    {
        return press (window, juce::KeyPress (keyCode, modifiers, character));
    }

    /** Types the text into the window, one key a character; "\t" is the Tab key. */
    inline bool type (juce::Component& window, const juce::String& text)
    {
        for (auto c : text)
        {
            const auto ok = c == '\t' ? press (window, juce::KeyPress::tabKey, {}, '\t')
                                      : press (window, (int) juce::CharacterFunctions::toUpperCase (c), {}, c);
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
