#pragma once

#include "arrangements/LibraryWindowPage.h"
#include "arrangements/Plugin_File.h"

/** The PRESET BANK page of the library window: the 64 arrangements of the host's bank as a
    list, a preview of the selected slot, and the buttons that load and save bank and
    program files, apply a slot, rename it, and store the current settings into it.
*/
class Plugin_Bank  : public LibraryWindowPage
{
public:
    enum
    {
        idLoadBank   = 1211,
        idSaveBank   = 1209,
        idApply      = 1206,
        idRename     = 1203,
        idSetCurrent = 1216,
        idLoadPreset = 1222,
        idSavePreset = 1220
    };

    Plugin_Bank (VendraAudioProcessor& plugin, const juce::String& defaultLibraryPath);
    ~Plugin_Bank() override;

    void resized() override;
    void libButtonClicked (LibBut* button, int id) override;
    void textMessageAnswered (int requestId, int answerId) override;

    void updateButtons() override;
    void updatePreview() override;
    void showPrompt (const juce::String& message, const juce::String& cancelLabel,
                     const juce::String& okLabel, const juce::String& noLabel);
    void loadBank (bool saveFirst);
    void askRename();
    void askSetCurrent();
    void storeCurrentArrangement (const juce::String& name);

    //==============================================================================
    Plugin_File& getList() noexcept                     { return *list; }

private:
    int selectedSlot() const noexcept;
    void reportWriteFailure (const juce::File& file);
    void chooseBankToLoad();

    std::unique_ptr<Plugin_File> list;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_Bank)
};
