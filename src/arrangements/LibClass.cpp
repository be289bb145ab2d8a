#include "arrangements/LibClass.h"

#include "arrangements/LibraryItem.h"
#include "plugin/VendraAudioProcessor.h"
#include "widgets/EditorColours.h"

namespace
{
    struct ButtonPlace
    {
        const char* label;
        int id;
        bool fromBottom;
        int y;
    };

    constexpr ButtonPlace buttonPlaces[] =
    {
        { "LOAD",        LibClass::idLoad,       false, 10 },
        { "SAVE",        LibClass::idSave,       false, 90 },
        { "CLEAR ALL",   LibClass::idClearAll,   false, 170 },
        { "APPLY",       LibClass::idApply,      true,  100 },
        { "RENAME",      LibClass::idRename,     true,  200 },
        { "DELETE",      LibClass::idDelete,     true,  280 },
        { "ADD CURRENT", LibClass::idAddCurrent, true,  360 }
    };

    constexpr int buttonHeight = 34;
}

LibClass::LibClass (VendraAudioProcessor& p, const juce::String& defaultLibraryPath)
    : plugin (p), libraryPath (defaultLibraryPath)
{
    auto& store = plugin.getLibraryStore();
    store.refresh();

    list = std::make_unique<StsFile> (store);
    addAndMakeVisible (*list);
    list->addChangeListener (this);

    preview = std::make_unique<LibPreview>();
    addChildComponent (*preview);

    list->setColumnWidths ({ 50, 180, 0, 0 });
    list->setRowMetrics (34, 14.0f, 15.0f, 2);
    list->setColours (EditorColours::textDim, EditorColours::textBright, EditorColours::textSoft, 0xffffffff);
    list->setVisible (true);
    list->setBackgroundColour (juce::Colour (EditorColours::libraryBackground));

    list->rebuildRows();

    for (auto& place : buttonPlaces)
    {
        auto* button = buttons.add (new LibBut (place.label, place.id, 12.0f));
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    setSize (500, 600);
    updateButtons();
    reportWriteFailure();
}

LibClass::~LibClass()
{
    // Nothing to write: every change went to its file (or stays with the plug-in) at once.
    list->removeChangeListener (this);
}

LibBut* LibClass::getButton (int id) const noexcept
{
    for (auto* b : buttons)
        if (b->id == id)
            return b;

    return nullptr;
}

//==============================================================================
void LibClass::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (EditorColours::libraryBackground));
    g.setColour (juce::Colour (EditorColours::libraryRule));
    g.fillRect (0, 4, getWidth(), 2);
}

void LibClass::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto rowHeight = list->getRowHeight();

    list->placeList (juce::jmax (0, (h - 20) - (h - 20) % rowHeight));

    for (int i = 0; i < buttons.size(); ++i)
    {
        const auto& place = buttonPlaces[i];
        buttons[i]->setBounds (w - 120, place.fromBottom ? h - place.y : place.y, 100, buttonHeight);
    }

    // In a short page ADD CURRENT would cover CLEAR ALL: it moves up just above it.
    auto* add = getButton (idAddCurrent);
    const auto clearAll = getButton (idClearAll)->getBounds();

    if (add->getBounds().intersects (clearAll))
        add->setTopLeftPosition (w - 120, clearAll.getY() - buttonHeight);

    for (auto* b : buttons)
        b->repaint();

    if (prompt != nullptr && prompt->isVisible())
        prompt->setBounds (getLocalBounds());

    updateButtons();
}

void LibClass::updateButtons()
{
    const auto hasItems = list->getNumItems() > 0;
    const auto hasSelection = hasItems && list->hasSelectedItem();

    for (auto* b : buttons)
    {
        bool show = true;

        switch (b->id)
        {
            case idSave:
            case idClearAll:    show = hasItems; break;
            case idApply:
            case idRename:
            case idDelete:      show = hasSelection; break;
            default:            break;
        }

        if (b->isVisible() != show)
            b->setVisible (show);
    }

    if (hasItems)
        preview->showArrangement ({}, true);
}

void LibClass::updatePreview()
{
    if (! list->hasSelectedItem())
        return;

    preview->setBounds (list->getRight() + 10, list->getY(), 280, 520);

    const auto& item = list->getItem (list->getSelectedItem());
    const auto chunk = libraryItemChunk (item);

    preview->setPrograms (programsOfSettingsChunk (chunk.getData(), (int) chunk.getSize()),
                          plugin.getEngine().getModel().getProgramBank());
    preview->showArrangement (libraryItemName (item), false);
}

//==============================================================================
void LibClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != list.get())
        return;

    list->getEventQueue().clearQuick();
    updateButtons();
    updatePreview();
}

void LibClass::libButtonClicked (LibBut*, int id)
{
    // One file dialog at a time: the buttons wait until it is answered.
    if (list->getChooser().isBrowsing())
        return;

    switch (id)
    {
        case idLoad:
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
            if (list->getNumItems() == 0)
                clearLibrary();
            else
                showPrompt ("Save changes?", "CANCEL", "YES", "NO", idClearAll);

            updateButtons();
            break;

        case idApply:
            if (list->hasSelectedItem())
            {
                const auto chunk = libraryItemChunk (list->getItem (list->getSelectedItem()));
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
        saveBeforeGoingOn ([self] { if (self != nullptr) self->chooseLibraryToLoad(); });
    }
    else
    {
        chooseLibraryToLoad();
    }

    updateButtons();
}

void LibClass::chooseLibraryToLoad()
{
    juce::Component::SafePointer<LibClass> self (this);

    list->openLibrary ([self] (FileMan::Outcome outcome)
    {
        if (self == nullptr)
            return;

        if (outcome == FileMan::Outcome::wrongKind)
            self->showNotice ("Not a library file");

        self->updateButtons();
    });
}

void LibClass::clearLibrary()
{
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
}

//==============================================================================
TextInputCont& LibClass::preparePrompt (bool withText)
{
    if (prompt == nullptr)
    {
        prompt = std::make_unique<TextInputCont>();
        addChildComponent (*prompt);
        prompt->addListener (this);
    }

    prompt->showOverParent (withText);
    return *prompt;
}

void LibClass::showPrompt (const juce::String& message, const juce::String& cancelLabel,
                           const juce::String& okLabel, const juce::String& noLabel, int requestId)
{
    preparePrompt (false).setPrompt (message, {}, cancelLabel, okLabel, noLabel, requestId);
}

void LibClass::showTextPrompt (const juce::String& message, const juce::String& text,
                               const juce::String& cancelLabel, const juce::String& okLabel, int requestId)
{
    preparePrompt (true).setPrompt (message, text, cancelLabel, okLabel, {}, requestId);
}

void LibClass::reportWriteFailure()
{
    const auto message = list->getStore().takeFailureMessage();

    if (message.isNotEmpty())
        preparePrompt (false).setPrompt (message, {}, {}, "OK", {}, requestWriteFailed);
}

void LibClass::showNotice (const juce::String& message)
{
    preparePrompt (false).setPrompt (message, {}, {}, "OK", {}, requestNotice);
}

void LibClass::textMessageAnswered (int requestId, int answerId)
{
    const auto text = prompt != nullptr ? prompt->textEntry.getText() : juce::String();

    if (prompt != nullptr)
        prompt->hidePrompt();

    const auto yes = answerId == TextInputCont::answerOk;
    const auto no = answerId == TextInputCont::answerNo;

    switch (requestId)
    {
        case idLoad:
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

        case idDelete:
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
