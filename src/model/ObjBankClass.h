#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/ObjectBankStore.h"

/** One bank of instrument objects of one type: a hidden component holding an ObjectBankStore.
    The store guards itself, so a bank can be read from any thread while the transfer writes.
*/
class ObjBankClass  : public juce::Component,
                      public juce::ChangeBroadcaster
{
public:
    explicit ObjBankClass (int objectTypeCode);
    ~ObjBankClass() override;

    /** The type this bank holds (the store's own code stays 0 until an image is indexed). */
    int getObjectType() const noexcept              { return objectType; }

    ObjectBankStore& getStore() noexcept            { return store; }
    const ObjectBankStore& getStore() const noexcept { return store; }

    ObjectBankStore store;

private:
    const int objectType;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjBankClass)
};
