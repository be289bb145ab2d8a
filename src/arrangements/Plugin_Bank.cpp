/*
 * Builds the bank page of the library window. Its list shows the 64 slots of the plug-in's
 * PlugBank, and its buttons load and save whole bank files, make a slot the current program,
 * rename a slot, store the current parameters into a slot, and load or save one slot as a preset.
 * File dialogs answer later through callbacks guarded by a SafePointer, so nothing runs on a page
 * already deleted. Questions go through the shared prompt with a button id as request id, and
 * textMessageAnswered carries out each answer by that id. Every change to the bank tells the host
 * its programs changed.
 */
#include "arrangements/Plugin_Bank.h"

#include "arrangements/PlugBank.h"
#include "plugin/VendraAudioProcessor.h"

namespace
{
    // The page's geometry, in its own namespace: the sources are compiled in batches.
    namespace PluginBankLayout
    {
        // The buttons down the right edge: from the top, or (true) up from the bottom.
        constexpr LibraryWindowPage::ButtonPlace bankButtonPlaces[] =
        {
            { "LOAD BANK",   Plugin_Bank::idLoadBank,   false, 10 },
            { "SAVE BANK",   Plugin_Bank::idSaveBank,   false, 50 },
            { "APPLY",       Plugin_Bank::idApply,      true,  80 },
            { "RENAME",      Plugin_Bank::idRename,     true,  140 },
            { "SET CURRENT", Plugin_Bank::idSetCurrent, true,  180 },
            { "LOAD PRESET", Plugin_Bank::idLoadPreset, false, 90 },
            { "SAVE PRESET", Plugin_Bank::idSavePreset, false, 130 }
        };

        constexpr int slotColumnWidths[] = { 50, 180, 0, 0 };
        // The size set in the constructor; the change from no size makes the first layout through
        // resized.
        constexpr int initialWidth = 500, initialHeight = 600;
        // Width of the preview beside the list; its height comes from the shared layout.
        constexpr int previewWidth = 340;
    }
}

Plugin_Bank::Plugin_Bank (VendraAudioProcessor& p, const juce::String& defaultLibraryPath)
    : LibraryWindowPage (p, defaultLibraryPath)
{
    using namespace PluginBankLayout;

    // The list is owned here and is built before attachList, which needs it; the base keeps only
    // its address.
    list = std::make_unique<Plugin_File> (plugin, libraryPath);
    attachList (*list);
    list->setSlotRows ({ slotColumnWidths[0], slotColumnWidths[1], slotColumnWidths[2], slotColumnWidths[3] });
    styleList();

    // All buttons start hidden; updateButtons shows the ones that fit the list's state.
    addButtons (bankButtonPlaces, (int) std::size (bankButtonPlaces), false);

    setSize (initialWidth, initialHeight);
    updateButtons();

    // A write that failed after the window closed is told at the next opening.
    const auto failure = plugin.getLibraryStore().takeFailureMessage();

    // A failure message is shown as a notice that is answered with OK.
    if (failure.isNotEmpty())
        showNotice (failure, requestNotice);
}

Plugin_Bank::~Plugin_Bank()
{
    // The list is a member destroyed after this body runs, so the listener is removed first and
    // its broadcasts no longer reach the page while it is taken apart.
    list->removeChangeListener (this);
}

int Plugin_Bank::selectedSlot() const noexcept
{
    const auto slot = list->getSelectedItem();
    // -1 both for no selection and for any row outside 0-63.
    return juce::isPositiveAndBelow (slot, (int) PlugBank::numSlots) ? slot : -1;
}

//==============================================================================
void Plugin_Bank::resized()
{
    layOutPage();
    updateButtons();
}

void Plugin_Bank::updateButtons()
{
    // LOAD BANK is always shown; SAVE BANK needs rows, and the slot buttons also need a selected
    // slot.
    juce::Array<int> shown { idLoadBank };

    if (list->getRowCount() > 0)
    {
        shown.add (idSaveBank);

        if (selectedSlot() >= 0)
            shown.addArray ({ idApply, idRename, idSetCurrent, idLoadPreset, idSavePreset });
    }

    showButtons ([&shown] (int id) { return shown.contains (id); });
}

void Plugin_Bank::updatePreview()
{
    const auto slot = selectedSlot();

    // Without a selected slot the preview stays as showButtons left it.
    if (slot < 0)
        return;

    auto& bank = plugin.getPlugBank();
    juce::MemoryBlock record;
    juce::Array<int> programs;
    bank.copyRecord (slot, record);
    // applyRecord decodes the slot's programs for the preview and also makes this record the
    // bank's working copy, which a later captureRecord writes over.
    bank.applyRecord (record, programs);

    showPreview (PluginBankLayout::previewWidth, programs, bank.getRecordName (slot));
}

void Plugin_Bank::libButtonClicked (LibBut*, int id)
{
    // Read once before the switch; a value of -1 makes the slot buttons do nothing.
    const auto slot = selectedSlot();

    // One file dialog at a time: the buttons wait until it is answered.
    if (list->getChooser().isBrowsing())
        return;

    // Guards the callbacks below, which may run after the page is gone.
    juce::Component::SafePointer<Plugin_Bank> self (this);

    switch (id)
    {
        case idLoadBank:
            // Unsaved bank changes ask first: YES saves and then loads, NO loads without saving,
            // and CANCEL does nothing (see textMessageAnswered).
            if (list->isModified())
            {
                showPrompt ("Save changes?", "CANCEL", "YES", "NO");
                updateButtons();
            }
            else
            {
                loadBank (false);
            }
            break;

        case idSaveBank:
            // Only a failed write is reported; a cancelled dialog changes nothing but the buttons.
            list->saveBankAs ([self] (FileMan::Outcome outcome)
            {
                if (self == nullptr)
                    return;

                if (outcome == FileMan::Outcome::failed)
                    self->reportWriteFailure (self->list->getFailedFile());

                self->updateButtons();
            });
            break;

        case idApply:
            // Makes the slot the host's current program through the plug-in.
            if (slot >= 0)
                plugin.setCurrentProgram (slot);
            break;

        case idRename:
            if (slot >= 0)
                askRename();
            break;

        case idSetCurrent:
            if (slot >= 0)
                askSetCurrent();
            break;

        case idLoadPreset:
            if (slot >= 0)
            {
                // Done tells the host; a file of the wrong kind or one cut short gets a notice;
                // the preview is refreshed whatever the outcome, as long as the page still exists.
                list->loadPresetIntoSlot (slot, [self] (FileMan::Outcome outcome)
                {
                    if (self == nullptr)
                        return;

                    if (outcome == FileMan::Outcome::done)
                        self->plugin.tellHostProgramsChanged();
                    else if (outcome == FileMan::Outcome::wrongKind)
                        self->showNotice ("Not a program file", requestNotice);
                    else if (outcome == FileMan::Outcome::cutShort)
                        self->showNotice ("The file is cut short: nothing was read", requestNotice);

                    self->updatePreview();
                });
            }
            break;

        case idSavePreset:
            if (slot >= 0)
            {
                // Only a failed write is reported; nothing else changes on this page.
                list->savePresetAs (slot, [self] (FileMan::Outcome outcome)
                {
                    if (self != nullptr && outcome == FileMan::Outcome::failed)
                        self->reportWriteFailure (self->list->getFailedFile());
                });
            }
            break;

        default:
            break;
    }
}

void Plugin_Bank::loadBank (bool saveFirst)
{
    // Reached through NO, or when nothing is unsaved: go straight to choosing the file.
    if (! saveFirst)
    {
        chooseBankToLoad();
        return;
    }

    juce::Component::SafePointer<Plugin_Bank> self (this);

    list->saveBankAs ([self] (FileMan::Outcome outcome)
    {
        if (self == nullptr)
            return;

        // Without the save the user asked for, the changes would be lost: no load.
        if (outcome != FileMan::Outcome::done)
        {
            if (outcome == FileMan::Outcome::failed)
                self->reportWriteFailure (self->list->getFailedFile());

            self->updateButtons();
            return;
        }

        // The save finished, so the chosen bank file may now replace the bank.
        self->chooseBankToLoad();
    });
}

void Plugin_Bank::chooseBankToLoad()
{
    juce::Component::SafePointer<Plugin_Bank> self (this);
    auto& chooser = list->getChooser();

    // browseAsync returns at once, and chosen tells the callback whether a file was picked.
    chooser.browseAsync (FileMan::browseOpen, 10, {}, [self] (bool chosen)
    {
        if (self == nullptr)
            return;

        if (chosen)
        {
            // A done outcome tells the host its programs changed; cutShort and every other outcome
            // get their own notice.
            const auto outcome = self->list->loadBankFile (self->list->getChooser().chosenPath);

            if (outcome == FileMan::Outcome::done)
                self->plugin.tellHostProgramsChanged();
            else
                self->showNotice (outcome == FileMan::Outcome::cutShort ? "The file is cut short: nothing was read"
                                                                        : "Not a bank file", requestNotice);
        }

        // The buttons follow the list whether or not a file was chosen.
        self->updateButtons();
    });
}

void Plugin_Bank::askRename()
{
    // Trimmed of the trailing spaces its 24-byte field pads it with, both in the question and in
    // the text to edit.
    const auto name = plugin.getPlugBank().getRecordName (selectedSlot()).trim();
    // idRename doubles as the request id, so textMessageAnswered knows which question was
    // answered.
    showTextPrompt ("Rename " + name + ":", name, "CANCEL", "OK", idRename);
}

void Plugin_Bank::askSetCurrent()
{
    auto name = plugin.getPlugBank().getRecordName (selectedSlot());

    // Empty slots and the blank default's row of dashes are offered as "Untitled".
    if (name.isEmpty() || name.startsWith ("---"))
        name = "Untitled";

    showTextPrompt ("Arrangement name: ", name, "CANCEL", "OK", idSetCurrent);
}

void Plugin_Bank::storeCurrentArrangement (const juce::String& name)
{
    // The slot is read again when the answer comes, and nothing is stored if none is selected
    // then.
    const auto slot = selectedSlot();

    if (slot < 0)
        return;

    auto& engine = plugin.getEngine();
    juce::MemoryBlock record;
    // The current parameter values and the name are written over the working copy; an empty answer
    // becomes "Untitled".
    plugin.getPlugBank().captureRecord (record, engine.getParameterMap(), name.isEmpty() ? "Untitled" : name, slot);
    plugin.getPlugBank().storeRecord (slot, record);
    plugin.tellHostProgramsChanged();

    // The bank now differs from its file, so loading another bank asks to save first.
    list->markModified();
    list->repaint();
    updateButtons();
    updatePreview();
}

//==============================================================================
void Plugin_Bank::showPrompt (const juce::String& message, const juce::String& cancelLabel,
                              const juce::String& okLabel, const juce::String& noLabel)
{
    // Only the load-bank question uses this, so its answer arrives with idLoadBank.
    showPromptFor (message, cancelLabel, okLabel, noLabel, idLoadBank);
}

void Plugin_Bank::reportWriteFailure (const juce::File& file)
{
    showNotice ("Could not write \"" + file.getFileName() + "\"", requestWriteFailed);
}

void Plugin_Bank::textMessageAnswered (int requestId, int answerId)
{
    auto* question = getPrompt();
    // The text is read before the prompt is hidden.
    const auto text = question != nullptr ? question->textEntry.getText() : juce::String();

    if (question != nullptr)
        question->hidePrompt();

    // Only OK acts, and NO acts for the load question; CANCEL just closes the prompt, and notices
    // (requestNotice, requestWriteFailed) fall through to default.
    if (answerId == TextInputCont::answerOk)
    {
        switch (requestId)
        {
            case idRename:
                // An empty name is refused; setRecordName pads the name with spaces and cuts it at
                // 24 characters.
                if (selectedSlot() >= 0 && text.isNotEmpty())
                {
                    plugin.getPlugBank().setRecordName (selectedSlot(), text);
                    plugin.tellHostProgramsChanged();
                    list->markModified();
                    list->repaint();
                }

                updateButtons();
                updatePreview();
                break;

            case idLoadBank:
                // YES: save the bank first, then load.
                loadBank (true);
                break;

            case idSetCurrent:
                storeCurrentArrangement (text);
                break;

            default:
                break;
        }
    }
    else if (answerId == TextInputCont::answerNo && requestId == idLoadBank)
    {
        loadBank (false);
    }
}
