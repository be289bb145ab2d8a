#include "arrangements/Plugin_File.h"

#include "arrangements/PlugBank.h"
#include "arrangements/ProgramBankFiles.h"
#include "plugin/VendraAudioProcessor.h"

Plugin_File::Plugin_File (VendraAudioProcessor& p, const juce::String& defaultLibraryPath)
    : plugin (p), libraryPath (defaultLibraryPath)
{
}

Plugin_File::~Plugin_File() = default;

PlugBank& Plugin_File::bank() const noexcept
{
    return plugin.getPlugBank();
}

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
    const juce::File file (path);

    if (ProgramBankFiles::writeFxpFile (file, bank(), slot))
        return true;

    failedFile = file;
    return false;
}

bool Plugin_File::writeBankFile (const juce::String& path, int format)
{
    if (format != 0)
        return false;

    const juce::File file (path);

    if (! ProgramBankFiles::writeBankFile (file, plugin))
    {
        failedFile = file;
        return false;
    }

    modified = false;
    return true;
}

bool Plugin_File::loadBankFile (const juce::String& path)
{
    if (! ProgramBankFiles::loadBankFile (juce::File (path), plugin))
        return false;

    modified = false;
    repaint();
    return true;
}

FileMan::Outcome Plugin_File::saveBankAs()
{
    FileMan chooser;

    if (! chooser.browse (FileMan::browseSave, 110, "Untitled"))
        return FileMan::Outcome::cancelled;

    return writeBankFile (chooser.chosenPath, 0) ? FileMan::Outcome::done : FileMan::Outcome::failed;
}

bool Plugin_File::loadPresetIntoSlot (int slot)
{
    FileMan chooser;

    if (! chooser.browse (FileMan::browseOpen, 11, {}))
        return false;

    if (! ProgramBankFiles::loadPresetIntoSlot (juce::File (chooser.chosenPath), bank(), slot))
        return false;

    modified = true;
    repaint();
    return true;
}

FileMan::Outcome Plugin_File::savePresetAs (int slot)
{
    FileMan chooser;

    if (! chooser.browse (FileMan::browseSave, 111, ProgramBankFiles::presetFileDefaultName (bank(), slot)))
        return FileMan::Outcome::cancelled;

    return writeFxpFile (chooser.chosenPath, slot) ? FileMan::Outcome::done : FileMan::Outcome::failed;
}
