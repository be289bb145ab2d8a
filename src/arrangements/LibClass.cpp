#include "arrangements/LibClass.h"

#include "arrangements/LibraryItem.h"
#include "plugin/VendraAudioProcessor.h"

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
    list = std::make_unique<StsFile> (libraryPath);
    addAndMakeVisible (*list);
    list->addChangeListener (this);

    preview = std::make_unique<LibPreview>();
    addChildComponent (*preview);

    list->setColumnWidths ({ 50, 180, 0, 0 });
    list->setRowMetrics (34, 14.0f, 15.0f, 2);
    list->setColours (0xffaaaaaa, 0xffeeeeee, 0xffcccccc, 0xffffffff);
    list->setVisible (true);
    list->setBackgroundColour (juce::Colour (0xff373535));

    if (! list->loadLibraryFile (juce::File (libraryPath)))
    {
        list->parseLibraryBlob (defaultLibraryImage());
        list->setModified (false);
        list->rebuildRows();
    }

    for (auto& place : buttonPlaces)
    {
        auto* button = buttons.add (new LibBut (place.label, place.id, 12.0f));
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    setSize (500, 600);
    updateButtons();
}

LibClass::~LibClass()
{
    // Written whether or not anything changed; an emptied library is written as such.
    list->saveLibraryFile (juce::File (libraryPath));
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
    g.fillAll (juce::Colour (0xff373535));
    g.setColour (juce::Colour (0xff0a0a0a));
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
            if (list->saveLibraryAs() == FileMan::Outcome::failed)
                reportWriteFailure (list->getFailedFile());

            updateButtons();
            break;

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

bool LibClass::saveBeforeGoingOn()
{
    const auto outcome = list->saveLibraryAs();

    if (outcome == FileMan::Outcome::failed)
        reportWriteFailure (list->getFailedFile());

    return outcome == FileMan::Outcome::done;
}

void LibClass::loadLibrary (bool saveFirst)
{
    // Without the save the user asked for, the changes would be lost: no load.
    if (! saveFirst || saveBeforeGoingOn())
        list->openLibrary();

    updateButtons();
}

void LibClass::clearLibrary()
{
    list->removeAllItems();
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
    list->renameSelectedItem (name);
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

void LibClass::reportWriteFailure (const juce::File& file)
{
    preparePrompt (false).setPrompt ("Could not write \"" + file.getFileName() + "\"", {}, {}, "OK", {},
                                     requestWriteFailed);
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
            if (yes && ! saveBeforeGoingOn())
            {
                updateButtons();
                break;
            }

            if (yes || no)
            {
                clearLibrary();
                updateButtons();
            }
            break;

        case idDelete:
            if (yes && list->getNumItems() > 0 && list->hasSelectedItem())
            {
                list->removeSelectedItem();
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
                list->addItem (text.isEmpty() ? "Untitled" : text, chunk);
                updateButtons();
                updatePreview();
            }
            break;

        default:
            break;
    }
}
