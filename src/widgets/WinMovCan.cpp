/*
 * Tracks the mouse over a row of window tools, lights the one under the pointer and tells
 * listeners which tool was clicked. The three-tool strip splits its width at x 20 and 37, and a
 * click needs the press and the release on the same tool inside the bounds, while the close-only
 * strip reports close on every release. Listeners are called from a copy of the list taken under
 * the lock, last added first.
 */
#include "widgets/WinMovCan.h"
#include "widgets/EmbeddedPictures.h"

WinMovCan::WinMovCan (bool withMinimise, bool withMaximise)
    : threeTools (withMinimise && withMaximise)
{
    picture = EmbeddedPictures::load (PictureNames::winMovCanTools);
    // paint covers only the top 16 rows of the 30-pixel height.
    setSize (threeTools ? 54 : 17, 30);
}

WinMovCan::~WinMovCan() = default;

void WinMovCan::addListener (winToolListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

bool WinMovCan::isHighlighted (int tool) const noexcept
{
    switch (tool)
    {
        case toolMinimise:  return minimiseLit;
        case toolMaximise:  return maximiseLit;
        case toolClose:     return closeLit;
        default:            return false;
    }
}

int WinMovCan::toolAt (int x) const noexcept
{
    if (! threeTools)
        return toolClose;

    if (x < minimiseEnd)
        return toolMinimise;

    // x 19 is minimise, x 20 to 37 maximise, and x 38 onwards close.
    return x > maximiseEnd ? toolClose : toolMaximise;
}

void WinMovCan::setHighlight (int tool)
{
    // Skips the repaint while the pointer stays over the tool that is already lit.
    if (isHighlighted (tool))
        return;

    minimiseLit = tool == toolMinimise;
    maximiseLit = tool == toolMaximise;
    closeLit = tool == toolClose;
    repaint();
}

void WinMovCan::mouseMove (const juce::MouseEvent& event)
{
    setHighlight (toolAt (event.x));
}

void WinMovCan::mouseExit (const juce::MouseEvent&)
{
    minimiseLit = maximiseLit = closeLit = false;
    repaint();
}

void WinMovCan::mouseDown (const juce::MouseEvent& event)
{
    pressedTool = toolAt (event.x);
}

void WinMovCan::mouseUp (const juce::MouseEvent& event)
{
    if (! threeTools)
    {
        releasedTool = toolClose;
        notifyListeners (toolClose);
        return;
    }

    // A release off the strip or over another tool cancels the press.
    if (event.x < 0 || event.x > getWidth() || event.y < 0 || event.y > getHeight())
        return;

    releasedTool = toolAt (event.x);

    if (releasedTool == pressedTool)
        notifyListeners (releasedTool);
}

void WinMovCan::notifyListeners (int tool)
{
    // The copy lets listener calls run without the lock held; a listener added during the calls is
    // first told on the next click.
    juce::Array<winToolListener*> copy;

    {
        const juce::ScopedLock sl (listenerLock);
        copy = listeners;
    }

    for (int i = copy.size(); --i >= 0;)
        copy.getUnchecked (i)->winToolClicked (tool);
}

void WinMovCan::paint (juce::Graphics& g)
{
    if (! picture.isValid())
        return;

    if (! threeTools)
    {
        g.drawImage (picture, 0, 0, 17, 15, 36, 0, 17, 15);
        return;
    }

    g.drawImage (picture, 0, 0, 54, 15, 0, 0, 54, 15);

    // The lit versions sit 16 rows lower in the picture and are drawn over their own columns.
    if (minimiseLit)
        g.drawImage (picture, 0, 0, 20, 16, 0, 16, 20, 16);

    if (maximiseLit)
        g.drawImage (picture, 20, 0, 15, 16, 20, 16, 15, 16);

    if (closeLit)
        g.drawImage (picture, 37, 0, 17, 16, 37, 16, 17, 16);
}
