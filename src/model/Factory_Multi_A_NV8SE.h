#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Holder of piece A of the embedded factory setup image (the image is carried in two
    pieces joined A then B): made by a bank load (600 x 400, never shown) and deleted after it.
*/
class Factory_Multi_A_NV8SE  : public juce::Component
{
public:
    Factory_Multi_A_NV8SE();
    ~Factory_Multi_A_NV8SE() override = default;

    static const void* getImagePiece() noexcept;
    static size_t getImagePieceSize() noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Factory_Multi_A_NV8SE)
};
