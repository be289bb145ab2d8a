#pragma once

#include "arrangements/LibPreview.h"
#include "arrangements/Plugin_File.h"
#include "arrangements/TextInputCont.h"

/** The PRESET BANK page of the library window: the 64 arrangements of the host's bank as a
    list, a preview of the selected slot, and the buttons that load and save bank and
    program files, apply a slot, rename it, and store the current settings into it.
*/
class Plugin_Bank  : public juce::Component,
                     public LibButListener,
                     public textmsgListener,
                     public juce::ChangeListener,
                     public juce::ChangeBroadcaster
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
        idSavePreset = 1220,
        requestWriteFailed = 1290,
        requestNotice      = 1291
    };

    Plugin_Bank (VendraAudioProcessor& plugin, const juce::String& defaultLibraryPath);
    ~Plugin_Bank() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void libButtonClicked (LibBut* button, int id) override;
    void textMessageAnswered (int requestId, int answerId) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void updateButtons();
    void updatePreview();
    void showPrompt (const juce::String& message, const juce::String& cancelLabel,
                     const juce::String& okLabel, const juce::String& noLabel);
    void showTextPrompt (const juce::String& message, const juce::String& text,
                         const juce::String& cancelLabel, const juce::String& okLabel, int requestId);
    void loadBank (bool saveFirst);
    void askRename();
    void askSetCurrent();
    void storeCurrentArrangement (const juce::String& name);

    //==============================================================================
    Plugin_File& getList() noexcept                     { return *list; }
    LibPreview& getPreview() noexcept                   { return *preview; }
    /** The prompt, or nullptr before the first question. */
    TextInputCont* getPrompt() noexcept                 { return prompt.get(); }
    /** The button of an id, or nullptr. */
    LibBut* getButton (int id) const noexcept;

private:
    int selectedSlot() const noexcept;
    TextInputCont& preparePrompt (bool withText);
    void reportWriteFailure (const juce::File& file);
    /** A short message in the page's prompt, answered with OK. */
    void showNotice (const juce::String& message);
    void chooseBankToLoad();

    VendraAudioProcessor& plugin;
    juce::String libraryPath;
    std::unique_ptr<Plugin_File> list;
    std::unique_ptr<LibPreview> preview;
    std::unique_ptr<TextInputCont> prompt;
    juce::OwnedArray<LibBut> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_Bank)
};
