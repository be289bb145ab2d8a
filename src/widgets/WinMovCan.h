#pragma once

#include "widgets/winToolListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The window-tool strip: minimise, maximise and close side by side (54 x 30), or close only
    (17 x 30). A tool is reported when the press and the release are on the same tool; the
    close-only strip reports on any release.
*/
class WinMovCan  : public juce::Component
{
public:
    enum { toolMinimise = 120, toolMaximise = 121, toolClose = 122 };

    /** Both true: the three-tool strip; both false: the close-only strip. */
    WinMovCan (bool withMinimise, bool withMaximise);
    ~WinMovCan() override;

    /** Appends the listener (not owned) unless it is already there. There is no removal. */
    void addListener (winToolListener* listener);

    void paint (juce::Graphics& g) override;
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    bool isHighlighted (int tool) const noexcept;

private:
    int toolAt (int x) const noexcept;
    void setHighlight (int tool);
    void notifyListeners (int tool);

    juce::Array<winToolListener*> listeners;
    juce::CriticalSection listenerLock;

    juce::Image picture;
    const bool threeTools;
    const int minimiseEnd = 20, maximiseEnd = 37;
    bool minimiseLit = false, maximiseLit = false, closeLit = false;
    int pressedTool = 0, releasedTool = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WinMovCan)
};
