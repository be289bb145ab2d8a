#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The common part of the current multi: the record's first 462 bytes and its format flag. */
class subObjMltCommon : public juce::Component
{
public:
    subObjMltCommon() = default;
    ~subObjMltCommon() override = default;

    /** Takes the first 462 bytes of a record; a shorter record is padded with zeros. */
    void load (const juce::MemoryBlock& record, juce::uint8 newFormatFlag);

    /** Overwrites bytes from position on; bytes that would lie past the common part are not written. */
    void writeBytes (int position, const juce::MemoryBlock& bytes);

    const juce::MemoryBlock& getCommonBytes() const noexcept  { return commonBytes; }
    juce::uint8 getFormatFlag() const noexcept                { return formatFlag; }

private:
    juce::uint8 formatFlag = 0;
    juce::MemoryBlock commonBytes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (subObjMltCommon)
};
