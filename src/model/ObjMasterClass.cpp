/*
 * Keeps the master object's four blocks under one lock and reads big-endian words from them;
 * setBlock announces each change with its block number as the change code.
 */
#include "model/ObjMasterClass.h"

// Reads outside the block answer 0, so an unset or short block gives 0 values.
static int wordAt (const juce::MemoryBlock& block, juce::int64 position)
{
    if (position < 0 || position + 2 > (juce::int64) block.getSize())
        return 0;

    auto* b = static_cast<const juce::uint8*> (block.getData()) + position;
    return (b[0] << 8) | b[1];
}

ObjMasterClass::ObjMasterClass()
{
    for (auto& b : blocks)
        b.setSize (200, true);
}

ObjMasterClass::~ObjMasterClass() = default;

void ObjMasterClass::setBlock (int k, const juce::MemoryBlock& bytes)
{
    if (k < 1 || k > 4)
        return;

    {
        const juce::ScopedLock sl (lock);
        blocks[k - 1] = bytes;
        changeCode = k;
    }

    // The change message is sent after the lock is released.
    sendChangeMessage();
}

juce::MemoryBlock ObjMasterClass::getBlock (int k) const
{
    const juce::ScopedLock sl (lock);
    return (k >= 1 && k <= 4) ? blocks[k - 1] : juce::MemoryBlock();
}

int ObjMasterClass::getChangeCode() const
{
    const juce::ScopedLock sl (lock);
    return changeCode;
}

int ObjMasterClass::getTempo() const
{
    const juce::ScopedLock sl (lock);
    // Bytes 0x2E 0xE0 give 12000, a tempo of 120.
    return wordAt (blocks[2], 23) / 100;
}

int ObjMasterClass::getBlock4EntryValue (int entry) const
{
    const juce::ScopedLock sl (lock);
    // Entry 1 reads bytes 10-11.
    return entry < 0 ? 0 : wordAt (blocks[3], (juce::int64) entry * 8 + 2);
}

int ObjMasterClass::getBlock4EntryCount() const
{
    const juce::ScopedLock sl (lock);
    return (int) (blocks[3].getSize() / 8);
}
