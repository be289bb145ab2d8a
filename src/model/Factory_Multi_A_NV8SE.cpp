/*
 * Exposes piece A of the setup image linked into the binary as a static pointer and size. The
 * constructor only sizes the holder component to 600 by 400.
 */
#include "model/Factory_Multi_A_NV8SE.h"

// Generated at build time and embedded with .incbin (cmake/Resources.cmake).
extern "C" const unsigned char nv8FactorySetupImageA[];
extern "C" const unsigned long long nv8FactorySetupImageASize;

Factory_Multi_A_NV8SE::Factory_Multi_A_NV8SE()
{
    setSize (600, 400);
}

const void* Factory_Multi_A_NV8SE::getImagePiece() noexcept     { return nv8FactorySetupImageA; }
size_t Factory_Multi_A_NV8SE::getImagePieceSize() noexcept      { return (size_t) nv8FactorySetupImageASize; }
