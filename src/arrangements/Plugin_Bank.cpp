#include "arrangements/Plugin_Bank.h"

#include "arrangements/PlugBank.h"
#include "plugin/VendraAudioProcessor.h"
#include "widgets/EditorColours.h"

namespace
{
    struct BankButtonPlace
    {
        const char* label;
        int id;
        bool fromBottom;
        int y;
    };

    // Positions right of the list: y from the top, or from the bottom edge.
    constexpr BankButtonPlace bankButtonPlaces[] =
    {
        { "LOAD BANK",   Plugin_Bank::idLoadBank,   false, 10 },
        { "SAVE BANK",   Plugin_Bank::idSaveBank,   false, 50 },
        { "APPLY",       Plugin_Bank::idApply,      true,  80 },
        { "RENAME",      Plugin_Bank::idRename,     true,  140 },
        { "SET CURRENT", Plugin_Bank::idSetCurrent, true,  180 },
        { "LOAD PRESET", Plugin_Bank::idLoadPreset, false, 90 },
        { "SAVE PRESET", Plugin_Bank::idSavePreset, false, 130 }
    };
}

Plugin_Bank::Plugin_Bank (VendraAudioProcessor& p, const juce::String& defaultLibraryPath)
    : plugin (p), libraryPath (defaultLibraryPath)
{
    list = std::make_unique<Plugin_File> (plugin, libraryPath);
    addAndMakeVisible (*list);
    list->addChangeListener (this);

    preview = std::make_unique<LibPreview>();
    addChildComponent (*preview);

    list->setSlotRows ({ 50, 180, 0, 0 });
    list->setRowMetrics (34, 14.0f, 15.0f, 2);
    list->setColours (EditorColours::textDim, EditorColours::textBright, EditorColours::textSoft, 0xffffffff);
    list->setVisible (true);
    list->setBackgroundColour (juce::Colour (EditorColours::libraryBackground));

    for (auto& place : bankButtonPlaces)
    {
        auto* button = buttons.add (new LibBut (place.label, place.id, 12.0f));
        addChildComponent (*button);
    }

    for (auto* button : buttons)
        button->addListener (this);

    setSize (500, 600);
    updateButtons();

    // A write that failed after the window closed is told at the next opening.
    const auto failure = plugin.getLibraryStore().takeFailureMessage();

    if (failure.isNotEmpty())
        showNotice (failure);
}

Plugin_Bank::~Plugin_Bank()
{
    list->removeChangeListener (this);
}

LibBut* Plugin_Bank::getButton (int id) const noexcept
{
    for (auto* b : buttons)
        if (b->id == id)
            return b;

    return nullptr;
}

int Plugin_Bank::selectedSlot() const noexcept
{
    const auto slot = list->getSelectedItem();
    return juce::isPositiveAndBelow (slot, (int) PlugBank::numSlots) ? slot : -1;
}

//==============================================================================
void Plugin_Bank::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (EditorColours::libraryBackground));
    g.setColour (juce::Colour (EditorColours::libraryRule));
    g.fillRect (0, 4, getWidth(), 2);
}

void Plugin_Bank::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto rowHeight = list->getRowHeight();
    const auto listHeight = juce::jmax (0, (h - 20) - (h - 20) % rowHeight);

    list->placeList (listHeight);

    for (int i = 0; i < buttons.size(); ++i)
    {
        const auto& place = bankButtonPlaces[i];
        buttons[i]->setBounds (w - 120, place.fromBottom ? h - place.y : place.y, 100, 34);
        buttons[i]->repaint();
    }

    if (prompt != nullptr && prompt->isVisible())
        prompt->setBounds (getLocalBounds());

    updateButtons();
}

void Plugin_Bank::updateButtons()
{
    juce::Array<int> shown { idLoadBank };

    if (list->getRowCount() > 0)
    {
        shown.add (idSaveBank);

        if (selectedSlot() >= 0)
            shown.addArray ({ idApply, idRename, idSetCurrent, idLoadPreset, idSavePreset });

        preview->showArrangement ({}, true);
    }

    for (auto* b : buttons)
        if (b->isVisible() != shown.contains (b->id))
            b->setVisible (shown.contains (b->id));
}

void Plugin_Bank::updatePreview()
{
    const auto slot = selectedSlot();

    if (slot < 0)
        return;

    preview->setBounds (list->getRight() + 10, list->getY(), 340, 520);

    auto& bank = plugin.getPlugBank();
    juce::MemoryBlock record;
    juce::Array<int> programs;
    bank.copyRecord (slot, record);
    bank.applyRecord (record, programs);

    preview->setPrograms (programs, plugin.getEngine().getModel().getProgramBank());
    preview->showArrangement (bank.getRecordName (slot), false);
}

//==============================================================================
void Plugin_Bank::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != list.get())
        return;

    list->getEventQueue().clearQuick();
    updateButtons();
    updatePreview();
}

void Plugin_Bank::libButtonClicked (LibBut*, int id)
{
    const auto slot = selectedSlot();

    // One file dialog at a time: the buttons wait until it is answered.
    if (list->getChooser().isBrowsing())
        return;

    juce::Component::SafePointer<Plugin_Bank> self (this);

    switch (id)
    {
        case idLoadBank:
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
                list->loadPresetIntoSlot (slot, [self] (FileMan::Outcome outcome)
                {
                    if (self == nullptr)
                        return;

                    if (outcome == FileMan::Outcome::done)
                        self->plugin.tellHostProgramsChanged();
                    else if (outcome == FileMan::Outcome::wrongKind)
                        self->showNotice ("Not a program file");

                    self->updatePreview();
                });
            }
            break;

        case idSavePreset:
            if (slot >= 0)
            {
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

        self->chooseBankToLoad();
    });
}

void Plugin_Bank::chooseBankToLoad()
{
    juce::Component::SafePointer<Plugin_Bank> self (this);
    auto& chooser = list->getChooser();

    chooser.browseAsync (FileMan::browseOpen, 10, {}, [self] (bool chosen)
    {
        if (self == nullptr)
            return;

        if (chosen)
        {
            if (self->list->loadBankFile (self->list->getChooser().chosenPath))
                self->plugin.tellHostProgramsChanged();
            else
                self->showNotice ("Not a bank file");
        }

        self->updateButtons();
    });
}

void Plugin_Bank::askRename()
{
    const auto name = plugin.getPlugBank().getRecordName (selectedSlot()).trim();
    showTextPrompt ("Rename " + name + ":", name, "CANCEL", "OK", idRename);
}

void Plugin_Bank::askSetCurrent()
{
    auto name = plugin.getPlugBank().getRecordName (selectedSlot());

    if (name.isEmpty() || name.startsWith ("---"))
        name = "Untitled";

    showTextPrompt ("Arrangement name: ", name, "CANCEL", "OK", idSetCurrent);
}

void Plugin_Bank::storeCurrentArrangement (const juce::String& name)
{
    const auto slot = selectedSlot();

    if (slot < 0)
        return;

    auto& engine = plugin.getEngine();
    juce::MemoryBlock record;
    plugin.getPlugBank().captureRecord (record, engine.getParameterMap(), name.isEmpty() ? "Untitled" : name, slot);
    plugin.getPlugBank().storeRecord (slot, record);
    plugin.tellHostProgramsChanged();

    list->markModified();
    list->repaint();
    updateButtons();
    updatePreview();
}

//==============================================================================
TextInputCont& Plugin_Bank::preparePrompt (bool withText)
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

void Plugin_Bank::showPrompt (const juce::String& message, const juce::String& cancelLabel,
                              const juce::String& okLabel, const juce::String& noLabel)
{
    preparePrompt (false).setPrompt (message, {}, cancelLabel, okLabel, noLabel, idLoadBank);
}

void Plugin_Bank::showTextPrompt (const juce::String& message, const juce::String& text,
                                  const juce::String& cancelLabel, const juce::String& okLabel, int requestId)
{
    preparePrompt (true).setPrompt (message, text, cancelLabel, okLabel, {}, requestId);
}

void Plugin_Bank::reportWriteFailure (const juce::File& file)
{
    preparePrompt (false).setPrompt ("Could not write \"" + file.getFileName() + "\"", {}, {}, "OK", {},
                                     requestWriteFailed);
}

void Plugin_Bank::showNotice (const juce::String& message)
{
    preparePrompt (false).setPrompt (message, {}, {}, "OK", {}, requestNotice);
}

void Plugin_Bank::textMessageAnswered (int requestId, int answerId)
{
    const auto text = prompt != nullptr ? prompt->textEntry.getText() : juce::String();

    if (prompt != nullptr)
        prompt->hidePrompt();

    if (answerId == TextInputCont::answerOk)
    {
        switch (requestId)
        {
            case idRename:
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
