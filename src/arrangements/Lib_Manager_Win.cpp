/*
 * Makes the library window bare: no title bar, black background, not resizable.
 */
#include "arrangements/Lib_Manager_Win.h"

Lib_Manager_Win::Lib_Manager_Win()
    : DocumentWindow ({}, juce::Colour (0xff000000), 0, true)
{
    setUsingNativeTitleBar (false);
    setTitleBarHeight (0);
    setResizable (false, false);
}

Lib_Manager_Win::~Lib_Manager_Win()
{
    clearContentComponent();
}
