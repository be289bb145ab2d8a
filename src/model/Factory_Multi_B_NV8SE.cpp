/*
 * Exposes piece B of the setup image, which a load joins after piece A, as a static pointer and
 * size. The constructor only sets a 600 by 400 size.
 */
#include "model/Factory_Multi_B_NV8SE.h"

// Generated at build time and embedded with .incbin (cmake/Resources.cmake).
extern "C" const unsigned char nv8FactorySetupImageB[];
extern "C" const unsigned long long nv8FactorySetupImageBSize;

Factory_Multi_B_NV8SE::Factory_Multi_B_NV8SE()
{
    setSize (600, 400);
}

const void* Factory_Multi_B_NV8SE::getImagePiece() noexcept     { return nv8FactorySetupImageB; }
size_t Factory_Multi_B_NV8SE::getImagePieceSize() noexcept      { return (size_t) nv8FactorySetupImageBSize; }
