/*
 * Exposes the program and FX-chain bank images that are linked into the binary, each as a static
 * pointer and size pair. The constructor only sizes the holder component to 600 by 400, and none
 * of the getters needs an instance.
 */
#include "model/Factory_Banks_NV8SE.h"

// Generated at build time and embedded with .incbin (cmake/Resources.cmake).
extern "C" const unsigned char nv8FactoryProgramImage[];
extern "C" const unsigned long long nv8FactoryProgramImageSize;
extern "C" const unsigned char nv8FactoryFxChainImage[];
extern "C" const unsigned long long nv8FactoryFxChainImageSize;

Factory_Banks_NV8SE::Factory_Banks_NV8SE()
{
    setSize (600, 400);
}

const void* Factory_Banks_NV8SE::getProgramImage() noexcept      { return nv8FactoryProgramImage; }
size_t Factory_Banks_NV8SE::getProgramImageSize() noexcept       { return (size_t) nv8FactoryProgramImageSize; }
const void* Factory_Banks_NV8SE::getFxChainImage() noexcept      { return nv8FactoryFxChainImage; }
size_t Factory_Banks_NV8SE::getFxChainImageSize() noexcept       { return (size_t) nv8FactoryFxChainImageSize; }
