/*
 * Builds and drives the LIBRARY page. The constructor refreshes the plug-in's library store, wraps
 * it in a StsFile list, places the buttons and reports lost entries or a pending write failure. A
 * button press either acts at once or shows a prompt tagged with a request id; textMessageAnswered
 * later reads that id with the answer and carries the action out. Save and load run through the
 * list's asynchronous chooser, and their callbacks hold a SafePointer, so a closed page ignores
 * them. After each change, updateButtons shows only the buttons the list's state allows.
 */
#include "arrangements/LibClass.h"

#include "arrangements/LibraryItem.h"
#include "plugin/VendraAudioProcessor.h"

namespace
{
    // The page's geometry, in its own namespace: the sources are compiled in batches.
    namespace LibClassLayout
    {
        // The buttons down the right edge: from the top, or (true) up from the bottom.
        constexpr LibraryWindowPage::ButtonPlace buttonPlaces[] =
        {
            { "LOAD",        LibClass::idLoad,       false, 10 },
            { "SAVE",        LibClass::idSave,       false, 90 },
            { "CLEAR ALL",   LibClass::idClearAll,   false, 170 },
            { "APPLY",       LibClass::idApply,      true,  100 },
            { "RENAME",      LibClass::idRename,     true,  200 },
            { "DELETE",      LibClass::idDelete,     true,  280 },
            { "ADD CURRENT", LibClass::idAddCurrent, true,  360 }
        };
        // When resized moves ADD CURRENT, it places the button this far in from the page's right
        // edge.
        constexpr int buttonRightInset = 120;

        constexpr int listColumnWidths[] = { 50, 180, 0, 0 };
        constexpr int initialWidth = 500, initialHeight = 600;
        constexpr int previewWidth = 280;
    }

    namespace LibClassText
    {
        juce::String entries (int n)
        {
            // For example, 1 gives "1 entry" and 3 gives "3 entries".
            return n == 1 ? juce::String ("1 entry") : juce::String (n) + " entries";
        }
    }
}

LibClass::LibClass (VendraAudioProcessor& p, const juce::String& defaultLibraryPath)
    : LibraryWindowPage (p, defaultLibraryPath)
{
    using namespace LibClassLayout;

    auto& store = plugin.getLibraryStore();
    // The store is refreshed before the list is built, so the first rows show its current library.
    store.refresh();

    list = std::make_unique<StsFile> (store);
    attachList (*list);
    list->setColumnWidths ({ listColumnWidths[0], listColumnWidths[1], listColumnWidths[2], listColumnWidths[3] });
    styleList();
    list->rebuildRows();

    addButtons (buttonPlaces, (int) std::size (buttonPlaces), true);

    setSize (initialWidth, initialHeight);
    updateButtons();

    // Damaged entries are told at start only when the default library is shown.
    if (store.showsDefaultLibrary())
        reportDamagedEntries();

    // Lost entries of kept changes are told first; a write failure waits for their OK.
    if (! reportDamagedKeptChanges())
        reportWriteFailure();
}

LibClass::~LibClass()
{
    // Nothing to write: every change went to its file (or stays with the plug-in) at once.
    list->removeChangeListener (this);
}

//==============================================================================
void LibClass::resized()
{
    layOutPage();

    // In a short page ADD CURRENT would cover CLEAR ALL: it moves up just above it.
    auto* add = getButton (idAddCurrent);
    const auto clearAll = getButton (idClearAll)->getBounds();

    // A button is moved only on overlap: its top goes one button height above CLEAR ALL's top.
    if (add->getBounds().intersects (clearAll))
        add->setTopLeftPosition (getWidth() - LibClassLayout::buttonRightInset, clearAll.getY() - buttonHeight);

    updateButtons();
}

void LibClass::updateButtons()
{
    const auto hasItems = list->getNumItems() > 0;
    // A selection counts only when there are items, so an empty list hides APPLY, RENAME and
    // DELETE.
    const auto hasSelection = hasItems && list->hasSelectedItem();

    showButtons ([hasItems, hasSelection] (int id)
    {
        switch (id)
        {
            case idSave:
            case idClearAll:    return hasItems;
            case idApply:
            case idRename:
            case idDelete:      return hasSelection;
            // LOAD and ADD CURRENT always show.
            default:            return true;
        }
    });

    // The window's title tells the library's file and whether it is saved.
    if (auto* window = getParentComponent())
        window->repaint();
}

void LibClass::updatePreview()
{
    // With no selection, the preview already shown stays.
    if (! list->hasSelectedItem())
        return;

    const auto& item = list->getItem (list->getSelectedItem());
    const auto chunk = libraryItemChunk (item);

    showPreview (LibClassLayout::previewWidth, programsOfSettingsChunk (chunk.getData(), (int) chunk.getSize()), libraryItemName (item));
}

void LibClass::libButtonClicked (LibBut*, int id)
{
    // One file dialog at a time: the buttons wait until it is answered.
    if (list->getChooser().isBrowsing())
        return;

    switch (id)
    {
        case idLoad:
            // Loads at once when nothing would be lost; otherwise the prompt's YES saves first and
            // NO discards the changes.
            if (list->getNumItems() == 0 || ! list->isModified())
            {
                loadLibrary (false);
            }
            else
            {
                showPrompt ("Save changes?", "CANCEL", "YES", "NO", idLoad);
                updateButtons();
            }
            break;

        case idSave:
        {
            juce::Component::SafePointer<LibClass> self (this);
            // Only a failed write shows a notice; a cancel just refreshes the buttons.
            list->saveLibraryAs ([self] (FileMan::Outcome outcome)
            {
                if (self == nullptr)
                    return;

                if (outcome == FileMan::Outcome::failed)
                    self->reportWriteFailure();

                self->updateButtons();
            });
            break;
        }

        case idClearAll:
            // Clears an empty list directly. With unsaved changes it asks to save first (answered
            // as idClearAll); otherwise it asks for a plain confirmation (answered as
            // requestClearAll).
            if (list->getNumItems() == 0)
                clearLibrary();
            else if (list->isModified())
                showPrompt ("Save changes?", "CANCEL", "YES", "NO", idClearAll);
            else
                showPrompt ("Clear all entries?", "CANCEL", "OK", {}, requestClearAll);

            updateButtons();
            break;

        case idApply:
            if (list->hasSelectedItem())
            {
                const auto chunk = libraryItemChunk (list->getItem (list->getSelectedItem()));
                // Loads the entry's stored chunk as the plug-in's current program; the list itself
                // does not change.
                plugin.setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());
                updateButtons();
            }
            break;

        case idRename:
            askRename();
            break;

        case idDelete:
            askDelete();
            updateButtons();
            break;

        case idAddCurrent:
            // The plug-in's state is captured only when OK is answered, in textMessageAnswered.
            showTextPrompt ("Arrangement name:", "Untitled", "CANCEL", "OK", idAddCurrent);
            break;

        default:
            break;
    }
}

void LibClass::saveBeforeGoingOn (std::function<void()> then)
{
    juce::Component::SafePointer<LibClass> self (this);

    list->saveLibraryAs ([self, then] (FileMan::Outcome outcome)
    {
        if (self == nullptr)
            return;

        if (outcome == FileMan::Outcome::failed)
            self->reportWriteFailure();

        // Without the save the user asked for, the changes would be lost: nothing goes on.
        if (outcome == FileMan::Outcome::done)
            then();

        self->updateButtons();
    });
}

void LibClass::loadLibrary (bool saveFirst)
{
    if (saveFirst)
    {
        juce::Component::SafePointer<LibClass> self (this);
        // The follow-up checks the page again, because the save's chooser answers later.
        saveBeforeGoingOn ([self] { if (self != nullptr) self->chooseLibraryToLoad(); });
    }
    else
    {
        chooseLibraryToLoad();
    }

    // Runs while the chooser may still be open; the callbacks refresh the buttons again when it
    // ends.
    updateButtons();
}

void LibClass::chooseLibraryToLoad()
{
    juce::Component::SafePointer<LibClass> self (this);

    list->openLibrary ([self] (FileMan::Outcome outcome)
    {
        if (self == nullptr)
            return;

        // A successful load also reports damaged entries of the new file; cancelled and failed
        // show nothing here.
        if (outcome == FileMan::Outcome::wrongKind)
            self->showNotice ("Not a library file", requestNotice);
        else if (outcome == FileMan::Outcome::cutShort)
            self->showNotice ("The file is cut short: no entry could be read", requestNotice);
        else if (outcome == FileMan::Outcome::done)
            self->reportDamagedEntries();

        self->updateButtons();
    });
}

void LibClass::clearLibrary()
{
    // A false result means a failed write, whose message the store keeps for reportWriteFailure.
    if (! list->removeAllItems())
        reportWriteFailure();
}

void LibClass::askRename()
{
    if (! list->hasSelectedItem())
        return;

    const auto name = libraryItemName (list->getItem (list->getSelectedItem()));
    showTextPrompt ("Rename " + name + ":", name, "CANCEL", "OK", idRename);
}

void LibClass::askDelete()
{
    if (! list->hasSelectedItem())
        return;

    const auto name = libraryItemName (list->getItem (list->getSelectedItem()));
    showPrompt ("Delete " + name + " ?", "CANCEL", "OK", {}, idDelete);
}

void LibClass::renameSelected (const juce::String& name)
{
    if (! list->renameSelectedItem (name))
        reportWriteFailure();

    updateButtons();
    updatePreview();
}

//==============================================================================
void LibClass::showPrompt (const juce::String& message, const juce::String& cancelLabel,
                           const juce::String& okLabel, const juce::String& noLabel, int requestId)
{
    showPromptFor (message, cancelLabel, okLabel, noLabel, requestId);
}

void LibClass::reportWriteFailure()
{
    const auto message = list->getStore().takeFailureMessage();

    if (message.isNotEmpty())
        showNotice (message, requestWriteFailed);
}

void LibClass::reportDamagedEntries()
{
    const auto n = list->getStore().getLibrary().getNumDamagedItems();

    if (n > 0)
        showNotice ("The file is cut short: " + LibClassText::entries (n) + " could not be read", requestNotice);
}

bool LibClass::reportDamagedKeptChanges()
{
    auto& store = list->getStore();
    const auto n = store.takeNumDamagedKeptItems();

    // False when nothing was lost, so the constructor goes straight on to the write failure;
    // otherwise that report waits for this notice's answer.
    if (n <= 0)
        return false;

    showNotice ("The kept unsaved changes of " + store.getSourceFile().getFileName() + " are cut short: "
                  + LibClassText::entries (n) + " could not be read", requestKeptCutShort);
    return true;
}

void LibClass::textMessageAnswered (int requestId, int answerId)
{
    auto* question = getPrompt();
    // The text is read before the prompt is hidden, because RENAME and ADD CURRENT need it.
    const auto text = question != nullptr ? question->textEntry.getText() : juce::String();

    if (question != nullptr)
        question->hidePrompt();

    // CANCEL, and any answer other than OK or NO, counts as neither.
    const auto yes = answerId == TextInputCont::answerOk;
    const auto no = answerId == TextInputCont::answerNo;

    switch (requestId)
    {
        case idLoad:
            // YES saves and then loads, NO loads without saving, and CANCEL keeps the library.
            if (yes || no)
                loadLibrary (yes);
            break;

        case idClearAll:
            if (yes)
            {
                juce::Component::SafePointer<LibClass> self (this);
                saveBeforeGoingOn ([self] { if (self != nullptr) self->clearLibrary(); });
            }
            else if (no)
            {
                clearLibrary();
            }

            updateButtons();
            break;

        case requestClearAll:
            if (yes)
                clearLibrary();

            updateButtons();
            break;

        case requestKeptCutShort:
            // Answering this notice releases the write-failure report that the constructor held
            // back.
            reportWriteFailure();
            break;

        case idDelete:
            // The list may have changed while the prompt was open, so items and selection are
            // checked again.
            if (yes && list->getNumItems() > 0 && list->hasSelectedItem())
            {
                if (! list->removeSelectedItem())
                    reportWriteFailure();

                updateButtons();
            }
            break;

        case idRename:
            if (yes)
                renameSelected (text);
            break;

        case idAddCurrent:
            if (yes)
            {
                juce::MemoryBlock chunk;
                plugin.getCurrentProgramStateInformation (chunk);
                // An empty name falls back to "Untitled"; the entry holds the state captured at
                // this OK.
                if (! list->addItem (text.isEmpty() ? "Untitled" : text, chunk))
                    reportWriteFailure();

                updateButtons();
                updatePreview();
            }
            break;

        default:
            break;
    }
}
