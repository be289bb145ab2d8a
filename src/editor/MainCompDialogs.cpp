/*
 * Opens and closes the editor's dialogs: the MIDI setup panel, the info panel, the transfer and
 * write dialogs, the library window, and the arrangement file menu. Each dialog is created on
 * first show and registered with addPage, and the hooks route its change notifications back to a
 * handler here. Most dialogs are removed from the page list before they go through
 * deferredDeletion, so no hook reaches them while they wait to be deleted. The MIDI setup and
 * write dialogs can open the transfer dialog or the MIDI setup panel as they close. The
 * arrangement menu loads and saves the plug-in's program state through asynchronous file choosers.
 */
#include "editor/MainComp.h"
#include "arrangements/StateChunks.h"
#include "editor/MidiSetupHandler.h"
#include "model/DataFiles.h"
#include "plugin/VendraAudioProcessor.h"

namespace
{
    // The dialogs' geometry, in its own namespace: the sources are compiled in batches. The
    // dialogs over the editor take their places from the content and page areas.
    namespace MainCompDialogsLayout
    {
        // One size serves both the library content component and the window centred around it.
        constexpr int libraryWindowWidth = 900, libraryWindowHeight = 620;
    }
}

//==============================================================================
void MainComp::midiSetupChanged (int code, int value)
{
    // Changes that arrive while the panel is not shown are ignored.
    if (isMidiSetupShown())
        applyMidiSetupChange (code, value);
}

void MainComp::applyMidiSetupChange (int code, int value)
{
    // A handler is built over the engine for each change; it keeps nothing between calls.
    MidiSetupHandler handler (getEngine());

    // The handler has already saved the port choice for the closing codes.
    switch (handler.applyChange (code, value, midiSetupPanel.get()))
    {
        case MidiSetupHandler::Next::closePanel:
            removeMidiSetupPanel();
            break;

        case MidiSetupHandler::Next::openReceiveDialog:
        case MidiSetupHandler::Next::openTransmitDialog:
            removeMidiSetupPanel();
            // The setup code that asked for the dialog becomes the transfer dialog's mode, so
            // receive and transmit open in the matching mode.
            showTransferDialog (true, code);
            break;

        case MidiSetupHandler::Next::keepPanel:
            if (midiSetupPanel != nullptr)
                midiSetupPanel->repaint();

            break;
    }
}

void MainComp::toggleMidiSetupPanel (bool show)
{
    if (! show)
    {
        closeMidiSetupPanel();
        return;
    }

    if (midiSetupPanel == nullptr)
    {
        // The panel is built once and filled from the engine; later shows reuse it as it is.
        midiSetupPanel = std::make_unique<MIDI_Setup>();
        midiSetupPanel->addListener (this);
        MidiSetupHandler (getEngine()).fillPanel (*midiSetupPanel);

        addChildComponent (*midiSetupPanel);
        // Turning always-on-top off and on again makes the flag actually change, so the panel is
        // put back in front even though it was already flagged.
        midiSetupPanel->setAlwaysOnTop (false);
        midiSetupPanel->setAlwaysOnTop (true);
        midiSetupPanel->setBounds (0, 0, getWidth(), getHeight());
        midiSetupPanel->setAlwaysOnTop (false);
        midiSetupPanel->setAlwaysOnTop (true);
        midiSetupPanel->setVisible (true);

        // laid out again on a resize; its choices come through MIDI_SetupListener
        PageHooks hooks;
        hooks.isShown = [this] { return isMidiSetupShown(); };
        // Relayout keeps the full editor width but takes its height from the page area.
        hooks.relayout = [this] { midiSetupPanel->setSize (getWidth(), pageArea().getHeight()); };
        addPage (*midiSetupPanel, std::move (hooks));
    }

    // An identity request goes out on every show, including when the panel already existed.
    getEngine().sendIdentityRequest();
}

void MainComp::closeMidiSetupPanel()
{
    // Saves the port choice before removing the panel; removeMidiSetupPanel alone is used where
    // the handler has already saved it.
    MidiSetupHandler (getEngine()).savePortChoice();
    removeMidiSetupPanel();
}

void MainComp::removeMidiSetupPanel()
{
    // A closed panel reports nothing more, even from a callback still running.
    if (midiSetupPanel != nullptr)
    {
        midiSetupPanel->removeListener (this);
        removePage (*midiSetupPanel);
    }

    deferredDeletion.deleteLater (std::move (midiSetupPanel));
}

void MainComp::showInfoPanel (bool show, int channel)
{
    if (! show)
    {
        // Hiding only hides; the panel object stays for the next show.
        if (infoPanel != nullptr)
            infoPanel->hide();

        return;
    }

    if (infoPanel == nullptr)
    {
        infoPanel = std::make_unique<VinfoPclass> (getEngine());
        addChildComponent (*infoPanel);

        PageHooks hooks;
        hooks.isShown = [this] { return infoPanel->isShown(); };
        hooks.broadcaster = infoPanel.get();
        hooks.changed = [this] { handleInfoPanelEvents(); };
        addPage (*infoPanel, std::move (hooks));
    }

    const auto area = contentArea();
    // Every show places the panel over the content area for the given channel.
    infoPanel->showForChannel (channel, area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

void MainComp::showTransferDialog (bool show, int mode)
{
    if (! show)
    {
        if (transferDialog != nullptr)
        {
            removePage (*transferDialog);
            deferredDeletion.deleteLater (std::move (transferDialog));
        }

        return;
    }

    // A second show while the dialog exists does nothing, and the mode passed is then not applied.
    if (transferDialog != nullptr)
        return;

    transferDialog = std::make_unique<RecTrn> (getEngine());
    addChildComponent (*transferDialog);

    PageHooks hooks;
    hooks.isShown = [this] { return isTransferShown(); };
    hooks.broadcaster = transferDialog.get();
    hooks.changed = [this]
    {
        // The result is read into a local first, because closing moves the dialog out of
        // transferDialog.
        const auto result = transferDialog->getResultCode();

        if (result == RecTrn::resultClose || result == RecTrn::resultMidiSetup)
            showTransferDialog (false, 0);

        if (result == RecTrn::resultMidiSetup)
            toggleMidiSetupPanel (true);
    };
    addPage (*transferDialog, std::move (hooks));

    transferDialog->setAlwaysOnTop (false);
    transferDialog->setAlwaysOnTop (true);
    transferDialog->setMode (mode);
    // The dialog starts at the top of the content area and spans the full editor width.
    transferDialog->setBounds (0, contentArea().getY(), getWidth(), getHeight());
    transferDialog->setVisible (true);
}

void MainComp::showWriteDialog (bool show, int kind, int channel, int number, int command)
{
    if (show)
    {
        if (writeDialog == nullptr)
        {
            // Kind, number and channel are fixed when the dialog is built; later shows pass only
            // the command.
            writeDialog = std::make_unique<WriteSnd> (getEngine(), kind, number, channel);
            addChildComponent (*writeDialog);

            PageHooks hooks;
            // The dialog counts as shown for as long as it exists.
            hooks.isShown = [this] { return writeDialog != nullptr; };
            hooks.broadcaster = writeDialog.get();
            hooks.changed = [this] { handleWriteDialogEvents(); };
            addPage (*writeDialog, std::move (hooks));
        }

        const auto area = contentArea();
        writeDialog->showFor (area.getX(), area.getWidth(), command);
        return;
    }

    if (writeDialog != nullptr)
    {
        removePage (*writeDialog);
        deferredDeletion.deleteLater (std::move (writeDialog));
    }

    // When the write dialog closes, the multi-mode switch and the selection below run only for
    // setup writes.
    if (kind == typeSetup)
    {
        // The instrument answers a written multi with messages that must not change the editor:
        // the mode switch opens the input-suppression window.
        plugin.switchPlayMode (EngineParameter::multiMode);
        modeShown = EngineParameter::multiMode;
        refreshModeButtons();

        // A number of zero or less leaves the current multi and the chooser's selection as they
        // are.
        if (number > 0)
            getEngine().getModel().setCurrentMultiNumber (number);

        // The multi just written and read back is the one the chooser shows.
        if (setupChooser != nullptr && number > 0)
            setupChooser->getList().selectById (number, false);
    }
}

void MainComp::openLibraryWindow (bool open)
{
    if (! open)
    {
        if (libraryContent != nullptr)
            removePage (*libraryContent);

        // The raw content pointer is cleared before the window is reset; the window owns the
        // content through setContentOwned and deletes it with itself.
        libraryContent = nullptr;
        libraryWindow.reset();
        return;
    }

    if (libraryWindow != nullptr)
    {
        libraryWindow->toFront (true);
        // Hiding and showing the existing window again brings it forward instead of building a
        // second one.
        libraryWindow->setVisible (false);
        libraryWindow->setVisible (true);
        return;
    }

    libraryWindow = std::make_unique<Lib_Manager_Win>();

    auto content = std::make_unique<Lib_Manager_Comp> (plugin);
    libraryContent = content.get();
    libraryWindow->setContentOwned (content.release(), true);
    // The content gets a pointer back to its window, which stays valid until the window is reset.
    libraryContent->window = libraryWindow.get();

    using namespace MainCompDialogsLayout;

    libraryContent->setSize (libraryWindowWidth, libraryWindowHeight);
    libraryWindow->centreWithSize (libraryWindowWidth, libraryWindowHeight);

    // Delivered after the closing click is over, so the window can go now.
    PageHooks hooks;
    hooks.isShown = [this] { return libraryWindow != nullptr; };
    hooks.broadcaster = libraryContent;
    hooks.changed = [this]
    {
        if (libraryContent->eventCode == Lib_Manager_Comp::closeRequest)
            openLibraryWindow (false);
    };
    addPage (*libraryContent, std::move (hooks));

    libraryWindow->toFront (true);
    libraryWindow->setVisible (true);
}

void MainComp::chooseArrangementFile()
{
    juce::PopupMenu menu;
    menu.addSectionHeader (plugin.getProgramName (plugin.getCurrentProgram()).trim());
    menu.addItem (arrangementFileLoad, "Load Arrangement...");
    menu.addItem (arrangementFileSave, "Save Arrangement...");

    // SafePointer makes the menu callback do nothing if the editor is deleted before a choice is
    // made.
    juce::Component::SafePointer<MainComp> self (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this), [self] (int choice)
    {
        if (self != nullptr)
            self->chooseArrangementFile (choice);
    });
}

// Returns what browseAsync returns for a load or save; any other choice, including a dismissed
// menu, returns false and never calls whenDone.
bool MainComp::chooseArrangementFile (int choice, std::function<void (bool)> whenDone)
{
    // Wraps the optional completion callback, so the code paths below need no null checks.
    auto tell = [whenDone] (bool done)
    {
        if (whenDone != nullptr)
            whenDone (done);
    };

    // The dialog answers through fileMan, which goes with this component: the callbacks
    // never run once the editor is closed.
    if (choice == arrangementFileLoad)
    {
        return fileMan.browseAsync (FileMan::browseOpen, 8, {}, [this, tell] (bool chosen)
        {
            // A cancelled dialog gives an empty block, and it goes through the same chunk check as
            // a file.
            const auto data = chosen ? loadFileToMemoryBlock (juce::File (fileMan.chosenPath)) : juce::MemoryBlock();

            // A file cut short or of another kind applies nothing, and says so.
            if (! StateChunks::isSettingsChunk (data.getData(), (int) data.getSize()))
            {
                tell (false);
                return;
            }

            plugin.setCurrentProgramStateInformation (data.getData(), (int) data.getSize());
            tell (true);
        });
    }

    if (choice == arrangementFileSave)
    {
        return fileMan.browseAsync (FileMan::browseSave, 108, "Untitled", [this, tell] (bool chosen)
        {
            if (! chosen)
            {
                tell (false);
                return;
            }

            juce::MemoryBlock chunk;
            plugin.getCurrentProgramStateInformation (chunk);
            // Reports whether the save succeeded rather than just that a path was chosen.
            tell (saveMemoryBlockToFile (chunk, juce::File (fileMan.chosenPath)));
        });
    }

    return false;
}
