#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the editor's pages share: whether the page is shown, where it waits while hidden, the
    bounds it had when it was hidden, and how it comes to the front.

    A hidden page is parked: invisible, 50 x 50 at its parking position, out of sight. A page
    brought forward is placed in front of the other pages but never kept on top, so that the
    dialogs its owner raises (and raises again after a resize) stay above it.
    Message thread only.
*/
class PageComponent  : public juce::Component
{
public:
    /** parkingPosition: the top-left corner the page waits at while it is hidden. */
    explicit PageComponent (juce::Point<int> parkingPosition) noexcept;
    ~PageComponent() override;

    bool isShown() const noexcept                               { return shown; }
    juce::Point<int> getParkingPosition() const noexcept        { return parking; }
    juce::Rectangle<int> getParkingBounds() const noexcept      { return { parking.x, parking.y, 50, 50 }; }

    /** The bounds the page had when it was last parked. */
    juce::Rectangle<int> getRememberedBounds() const noexcept   { return remembered; }
    void rememberBounds (juce::Rectangle<int> b) noexcept       { remembered = b; }

    /** Remembers the bounds, marks the page hidden, hides it and moves it to its parking place. */
    void park();

    /** Brought forward (see bringForward) into the area of its owner. */
    void showInBounds (juce::Rectangle<int> area);

    /** Back to the bounds the page had when it was parked. */
    void restoreBounds()                                        { setBounds (remembered); }

protected:
    /** Marks the page shown and visible, in front of the other pages without being kept on top. */
    void bringForward();

    /** Marks the page shown and visible where it is, leaving the order of the pages alone. */
    void showInPlace();

private:
    const juce::Point<int> parking;
    juce::Rectangle<int> remembered;
    bool shown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageComponent)
};
