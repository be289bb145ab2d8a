#pragma once

#include "arrangements/ArrangementList.h"
#include "arrangements/FileMan.h"

class VendraAudioProcessor;
class PlugBank;

/** The PRESET BANK page's list of the 64 bank slots, with the VST program and bank files
    of the slots. The modified flag says whether a slot changed since the bank was last
    loaded from or written to a bank file; the plug-in object keeps it (LibraryStore), so it
    outlives the page and the window.
*/
class Plugin_File  : public ArrangementList
{
public:
    Plugin_File (VendraAudioProcessor& plugin, const juce::String& defaultLibraryPath);
    ~Plugin_File() override;

    /** The column widths, then 64 rows, row r showing slot r, nothing selected. */
    void setSlotRows (const juce::Array<int>& widths);

    bool isModified() const noexcept;
    /** Every change of a slot (rename, store, a program file loaded into it) marks it. */
    void markModified() noexcept;

    //==============================================================================
    /** Writes a program file of the slot's stored record; false when it was not written. */
    bool writeFxpFile (const juce::String& path, int slot);

    /** Format 0: a bank file of the 64 slots, which clears the modified flag once written.
        No other format is offered. */
    bool writeBankFile (const juce::String& path, int format);

    /** Loads a bank file's 64 records into the bank (nothing applied): done, wrongKind for
        a file that holds no bank, cutShort for one that ends before its last record (the
        bank is loaded whole or not at all). */
    FileMan::Outcome loadBankFile (const juce::String& path);

    /** The save chooser, then a bank file. */
    void saveBankAs (std::function<void (FileMan::Outcome)> done);

    /** The open chooser, then the program file's record into the slot (wrongKind for a
        file that holds none, cutShort for one that ends before its record). */
    void loadPresetIntoSlot (int slot, std::function<void (FileMan::Outcome)> done);

    /** The save chooser (named after the slot), then a program file of the slot. */
    void savePresetAs (int slot, std::function<void (FileMan::Outcome)> done);

    /** The chooser of the page's files; one dialog at a time. */
    FileMan& getChooser() noexcept                      { return chooser; }

    /** The file that the last failed write aimed at. */
    const juce::File& getFailedFile() const noexcept    { return failedFile; }

protected:
    juce::String entryName (int entry) const override;

private:
    PlugBank& bank() const noexcept;

    VendraAudioProcessor& plugin;
    juce::String libraryPath;
    juce::File failedFile;
    FileMan chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_File)
};
