/*
 * Backs the bank page's 64-row slot list with the processor's bank, and reads and writes program
 * and bank files for it. The list keeps no slot data of its own: names, records and the modified
 * flag come from the processor on each call, so they stay current whatever window shows them. A
 * failed write remembers its target file for the page to report. A failed load tells a cut-short
 * file from a file of the wrong kind by reading the file's bytes. Each chooser method opens one
 * async dialog and reports its result through done.
 */
#include "arrangements/Plugin_File.h"

#include "arrangements/PlugBank.h"
#include "arrangements/ProgramBankFiles.h"
#include "plugin/DataFolder.h"
#include "plugin/VendraAudioProcessor.h"

Plugin_File::Plugin_File (VendraAudioProcessor& p, const juce::String& defaultLibraryPath)
    : plugin (p), libraryPath (defaultLibraryPath)
{
}

Plugin_File::~Plugin_File() = default;

bool Plugin_File::isModified() const noexcept
{
    return plugin.getLibraryStore().isBankModified();
}

void Plugin_File::markModified() noexcept
{
    plugin.getLibraryStore().setBankModified (true);
}

PlugBank& Plugin_File::bank() const noexcept
{
    return plugin.getPlugBank();
}

// Row r names slot r, read live from the bank, so a rename or a load shows after a repaint with no
// copy kept here.
juce::String Plugin_File::entryName (int entry) const
{
    return bank().getRecordName (entry);
}

void Plugin_File::setSlotRows (const juce::Array<int>& widths)
{
    setColumnWidths (widths);
    setRows (PlugBank::numSlots);
}

//==============================================================================
bool Plugin_File::writeFxpFile (const juce::String& path, int slot)
{
    // Only a failed write sets failedFile; a success leaves an older failure's file in place, so
    // read it right after a false return.
    const juce::File file (path);

    if (ProgramBankFiles::writeFxpFile (file, bank(), slot))
        return true;

    failedFile = file;
    return false;
}

bool Plugin_File::writeBankFile (const juce::String& path, int format)
{
    // Any format but 0 returns false before a file is made, and leaves failedFile unchanged.
    if (format != 0)
        return false;

    const juce::File file (path);

    if (! ProgramBankFiles::writeBankFile (file, plugin))
    {
        failedFile = file;
        return false;
    }

    // The flag is cleared only after the write succeeded, so a failed save still counts as
    // unsaved.
    plugin.getLibraryStore().setBankModified (false);
    return true;
}

FileMan::Outcome Plugin_File::loadBankFile (const juce::String& path)
{
    const juce::File file (path);

    // The file is read a second time only on failure, to tell a truncated bank (cutShort) from a
    // file that holds no bank (wrongKind).
    if (! ProgramBankFiles::loadBankFile (file, plugin))
        return ProgramBankFiles::isCutFxbFile (loadFileToMemoryBlock (file)) ? FileMan::Outcome::cutShort
                                                                              : FileMan::Outcome::wrongKind;

    // A freshly loaded bank matches its file, so it counts as unmodified; the repaint shows the
    // new names.
    plugin.getLibraryStore().setBankModified (false);
    repaint();
    return FileMan::Outcome::done;
}

void Plugin_File::saveBankAs (std::function<void (FileMan::Outcome)> done)
{
    // The dialog outlives this call; if the list is deleted first, the SafePointer makes the
    // callback return at once and done is never called.
    juce::Component::SafePointer<Plugin_File> self (this);

    const auto started = chooser.browseAsync (FileMan::browseSave, 110, "Untitled", [self, done] (bool chosen)
    {
        if (self == nullptr)
            return;

        const auto outcome = ! chosen ? FileMan::Outcome::cancelled
                           : self->writeBankFile (self->chooser.chosenPath, 0) ? FileMan::Outcome::done
                                                                               : FileMan::Outcome::failed;
        if (done != nullptr)
            done (outcome);
    });

    // When no dialog could be opened, the caller still hears back, at once and inside this call.
    if (! started && done != nullptr)
        done (FileMan::Outcome::cancelled);
}

void Plugin_File::loadPresetIntoSlot (int slot, std::function<void (FileMan::Outcome)> done)
{
    juce::Component::SafePointer<Plugin_File> self (this);

    // The slot is captured when the method is called, so a later change of selection does not
    // redirect the load.
    const auto started = chooser.browseAsync (FileMan::browseOpen, 11, {}, [self, slot, done] (bool chosen)
    {
        if (self == nullptr)
            return;

        auto outcome = FileMan::Outcome::cancelled;

        if (chosen)
        {
            const juce::File file (self->chooser.chosenPath);

            // A slot loaded from a program file no longer matches the last bank file, hence the
            // mark.
            if (ProgramBankFiles::loadPresetIntoSlot (file, self->bank(), slot))
            {
                self->markModified();
                self->repaint();
                outcome = FileMan::Outcome::done;
            }
            else
            {
                outcome = ProgramBankFiles::isCutFxpFile (loadFileToMemoryBlock (file)) ? FileMan::Outcome::cutShort
                                                                                         : FileMan::Outcome::wrongKind;
            }
        }

        if (done != nullptr)
            done (outcome);
    });

    if (! started && done != nullptr)
        done (FileMan::Outcome::cancelled);
}

void Plugin_File::savePresetAs (int slot, std::function<void (FileMan::Outcome)> done)
{
    juce::Component::SafePointer<Plugin_File> self (this);

    // The suggested file name is taken from the slot now, before the dialog opens.
    const auto started = chooser.browseAsync (FileMan::browseSave, 111, ProgramBankFiles::presetFileDefaultName (bank(), slot),
                                              [self, slot, done] (bool chosen)
    {
        if (self == nullptr)
            return;

        const auto outcome = ! chosen ? FileMan::Outcome::cancelled
                           : self->writeFxpFile (self->chooser.chosenPath, slot) ? FileMan::Outcome::done
                                                                                 : FileMan::Outcome::failed;
        if (done != nullptr)
            done (outcome);
    });

    if (! started && done != nullptr)
        done (FileMan::Outcome::cancelled);
}
