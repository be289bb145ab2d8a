#pragma once

#include "arrangements/LibraryWindowPage.h"
#include "arrangements/StsFile.h"

/** The LIBRARY page of the library window: the arrangement library as a list, a preview
    of the selected entry, and the buttons that load, save and clear the library, apply,
    rename and delete an entry, and add the current arrangement as a new one.

    The library itself is kept by the plug-in object (LibraryStore): the page shows it and
    changes it, and every change of the default library is written at once.
*/
class LibClass  : public LibraryWindowPage
{
public:
    enum
    {
        idLoad       = 1211,
        idSave       = 1209,
        idClearAll   = 1205,
        idApply      = 1206,
        idRename     = 1203,
        idDelete     = 1204,
        idAddCurrent = 1207,

        requestClearAll = 1292,     // CLEAR ALL with nothing unsaved: only asks to clear
        requestKeptCutShort = 1293  // the notice that kept changes came back cut short
    };

    LibClass (VendraAudioProcessor& plugin, const juce::String& defaultLibraryPath);
    ~LibClass() override;

    void resized() override;
    void libButtonClicked (LibBut* button, int id) override;
    void textMessageAnswered (int requestId, int answerId) override;

    void updateButtons() override;
    void updatePreview() override;
    void showPrompt (const juce::String& message, const juce::String& cancelLabel,
                     const juce::String& okLabel, const juce::String& noLabel, int requestId);
    void loadLibrary (bool saveFirst);
    void askRename();
    void askDelete();
    void renameSelected (const juce::String& name);

    //==============================================================================
    StsFile& getList() noexcept                         { return *list; }

private:
    /** Shows the message of a write that failed, if there is one. */
    void reportWriteFailure();
    /** Tells how many entries of the library's file could not be read, if any. */
    void reportDamagedEntries();
    /** Tells how many entries the kept unsaved changes just taken back had lost, if any.
        True when it told. */
    bool reportDamagedKeptChanges();
    /** The save chooser that YES asks for; then runs only when the save happened. */
    void saveBeforeGoingOn (std::function<void()> then);
    void chooseLibraryToLoad();
    void clearLibrary();

    std::unique_ptr<StsFile> list;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibClass)
};
