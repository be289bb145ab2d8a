#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Holder of the embedded factory program and FX-chain images: made by a bank load
    (600 x 400, never shown) and deleted when the load ends.
*/
class Factory_Banks_NV8SE  : public juce::Component
{
public:
    Factory_Banks_NV8SE();
    ~Factory_Banks_NV8SE() override = default;

    static const void* getProgramImage() noexcept;
    static size_t getProgramImageSize() noexcept;
    static const void* getFxChainImage() noexcept;
    static size_t getFxChainImageSize() noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Factory_Banks_NV8SE)
};
