/*
 * Binds the base bank to the song object type and adds no members of its own.
 */
#pragma once

#include "model/ObjBankClass.h"
#include "model/ObjectTypes.h"

/** The bank of songs. */
class ObjSongClass  : public ObjBankClass
{
public:
    ObjSongClass() : ObjBankClass (ObjectType::song) {}
    ~ObjSongClass() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjSongClass)
};
