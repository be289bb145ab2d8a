#pragma once

#include "arrangements/FileMan.h"
#include "arrangements/Lib_Manager_Comp.h"
#include "arrangements/Lib_Manager_Win.h"
#include "arrangements/RecTrn.h"
#include "arrangements/VinfoPclass.h"
#include "arrangements/WriteSnd.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "editor/AppFoot.h"
#include "editor/WoodSide.h"
#include "editor/MIDI_Setup.h"
#include "model/EditorEvent.h"
#include "model/EngineParameter.h"
#include "plugin/stateListener.h"
#include "pages/ChMixerComp.h"
#include "pages/FxcSelClass.h"
#include "pages/KeyBrd.h"
#include "pages/ModWheelView.h"
#include "pages/NoteLevelView.h"
#include "pages/ObjectChooserFamily.h"
#include "pages/ParameterView.h"
#include "pages/PitchWheelView.h"
#include "pages/PrgSelClass.h"
#include "pages/PrgSelListener.h"
#include "pages/StpSelClass.h"
#include "pages/StpSelListener.h"
#include "pages/kontrols.h"
#include "widgets/DeferredDeletion.h"
#include "widgets/stsbutListener.h"
#include "widgets/winToolListener.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class VendraAudioProcessor;
class MidiCntrState;

/** The whole user interface: top bar, footer, side strips and the pages over the content
    area. It is the engine's state listener: posts only trigger an asynchronous update, which
    drains the engine's status and event queues on the message thread.

    Pages. A page over the content area is created by its opener on first use, added as a hidden
    child and kept; hiding parks it out of sight. Only an opener records the engine's page code:
    laying out again on a resize never does, so a close after a resize still returns to the page
    shown before. Whether a page is shown is the page's own state: the main component keeps no
    flag of its own and asks the page (a dialog counts as shown while it exists).

    Adding a page:
    1. a member `std::unique_ptr<YourPage>` below, created by the page's opener on first use;
    2. in the opener (showMixerPage, showControlsPage, ...): call addPage() once with its hooks:
       isShown asking the page, how it is laid out again on a resize, its change broadcaster with
       the callback that empties its queue, what it re-reads after a mode change, and the views
       it implements (ParameterView for parameter group 15 and/or 17, NoteLevelView,
       ModWheelView, PitchWheelView);
    3. show it with engine.enterPage (its code) and hide it by parking it; add it to
       closeAllPanels and, when it has a page code, to restorePanel.
    The main component then lays it out on every resize, routes its change messages and hands
    it the engine's updates while it is shown. The top bar and the dialogs register the same
    way, with only their broadcaster and callback. A page or dialog deleted when closed calls
    removePage() first and goes through deferredDeletion, never deleted inside its own callback.
*/
class MainComp  : public juce::AudioProcessorEditor,
                  public juce::ChangeListener,
                  public stsbutListener,
                  public juce::ChangeBroadcaster,
                  public stateListener,
                  public winToolListener,
                  public juce::Timer,
                  public juce::AsyncUpdater,
                  public MIDI_SetupListener,
                  public PrgSelListener,
                  public StpSelListener
{
public:
    explicit MainComp (VendraAudioProcessor& processor);
    ~MainComp() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void stsButtonClicked (StsBut*, int) override      {}
    void stateChanged() override;
    void winToolClicked (int) override                  {}
    void timerCallback() override;
    void handleAsyncUpdate() override;

    /** The program page's and the setup chooser's events. */
    void prgSelEvent (juce::int64 word) override;
    void stpSelEvent (juce::int64 word) override;

    /** The MIDI setup panel's choices; dropped while the panel is not shown. */
    void midiSetupChanged (int code, int value) override;

    //==============================================================================
    /** What the main component needs of a page to lay it out and feed it. */
    struct PageHooks
    {
        std::function<bool()> isShown;
        /** Lays the shown page out again for the current size; never changes page codes. */
        std::function<void()> relayout;
        juce::ChangeBroadcaster* broadcaster = nullptr;
        std::function<void()> changed;
        /** After the play mode or an arrangement changed (shown or not: the page decides). */
        std::function<void()> refresh;

        ParameterView* channelParameters = nullptr;         // group 15
        ParameterView* controllerParameters = nullptr;      // group 17
        NoteLevelView* noteLevels = nullptr;
        ModWheelView* modWheel = nullptr;
        PitchWheelView* pitchWheel = nullptr;
    };

    /** Registers a page (added as a hidden child when it is not one yet) and listens to its
        broadcaster; pages are laid out and fed in the order they were added. */
    void addPage (juce::Component& page, PageHooks hooks);
    void removePage (juce::Component& page);

    //==============================================================================
    void handleStatusWord (juce::uint32 word);
    /** One code-1 event of the engine: parameter id changed to value. */
    void handleParameterEvent (int id, int value);

    void refreshModeButtons();
    void layoutChildren();
    void placeSideStrips();
    juce::Rectangle<int> contentArea() const;
    /** The area of the full-height pages: the content area above the footer. */
    juce::Rectangle<int> pageArea() const;

    //==============================================================================
    void appBarCommand (int id);
    void setPlayMode (int mode);
    void programChosen (int channel, int program, bool sending);
    void setupChosen (int setup, bool sending);
    void applyMidiSetupChange (int code, int value);

    /** The kinds of showPanel: the panels it opens by name; with panelByObjectType it opens the
        page of objectType (the program page, the multi chooser, an FX chain or object chooser). */
    enum PanelKind
    {
        panelByObjectType = 0,
        panelAbout = 102,
        panelMidiSetup = 104,
        panelKeyboard = 105,
        panelControls = 111,
        panelMixer = 113
    };

    void showPanel (int kind, bool show, int objectType, int channel, int value);
    /** Shows again the page of a page code, as it was when it was hidden. */
    void restorePanel (int pageCode);
    void closeAllPanels();

    /** The object choosers: with show opened for the channel on the object, without hidden and
        the previous page shown again. */
    void showPatVlSelector (bool show, int channel, int objectNumber);
    void showPatShSelector (bool show, int channel, int objectNumber);
    void showPatInSelector (bool show, int channel, int objectNumber);
    void showKmpSelector (bool show, int channel, int objectNumber);
    void showSngSelector (bool show, int channel, int objectNumber);
    void showAlgSelector (bool show, int channel, int objectNumber);
    void showObjectChooser (ChooserKind kind, bool show, int channel, int objectNumber);

    /** The FX chain chooser page for a channel's slot (0 Insert, 3 Aux 1, 6 Aux 2); closing
        deletes it and shows the previous page again. */
    void showFxcSelector (bool show, int slotKind, int channel, int chain);
    /** One event of the FX chain chooser: 7 sets the slot's chain, 14 shows it, 13 closes. */
    void handleFxcEvent (juce::int64 word);

    void showMixerPage (bool show);
    void showControlsPage (bool show);
    /** The multi chooser over the page area, listing every used multi with the current one
        shown; without show it is parked. */
    /** keepListFilter: the list keeps its FACTORY/USER choice, as when the page is restored. */
    void showStpSelector (bool show, int channel, bool keepListFilter = false);

    /** The keyboard's wheels: sent on the current channel (the modulation also to the host,
        the pitch bend to the instrument and the host) and shown on the pages with wheels. */
    void sendModWheel (int value);
    void sendPitchBend (int value);
    void showProgramPage (bool show, int channel, int program);
    void showPrgSelector (bool show, int channel, int program, juce::Rectangle<int> area);
    void toggleMidiSetupPanel (bool show);
    void showInfoPanel (bool show, int channel);
    void showTransferDialog (bool show, int mode);
    void showWriteDialog (bool show, int kind, int channel, int number, int command);
    void openLibraryWindow (bool show);

    /** The single-arrangement file commands: a menu, then load or save a ".nv8searr" file.
        Neither the menu nor the file dialog runs a nested modal loop. */
    void chooseArrangementFile();
    enum { arrangementFileLoad = 1, arrangementFileSave = 2 };
    /** One menu choice: opens the file dialog (false when it could not be opened); whenDone
        then learns whether a file was loaded or written (false for a cancel or a failure). */
    bool chooseArrangementFile (int choice, std::function<void (bool)> whenDone = nullptr);

    /** The open library window, or nullptr. */
    Lib_Manager_Win* getLibraryWindow() const noexcept  { return libraryWindow.get(); }
    Lib_Manager_Comp* getLibraryContent() const noexcept { return libraryContent; }

    //==============================================================================
    AppBar* getAppBar() const noexcept                  { return appBar.get(); }
    AppFoot* getFooter() const noexcept                 { return footer.get(); }
    AboutPanel* getAboutPanel() const noexcept          { return aboutPanel.get(); }
    MIDI_Setup* getMidiSetupPanel() const noexcept      { return midiSetupPanel.get(); }
    WoodSide* getLeftSide() const noexcept              { return leftSide.get(); }
    WoodSide* getRightSide() const noexcept             { return rightSide.get(); }
    ObjectChooser* getObjectChooser (ChooserKind kind) const noexcept { return objectChoosers[(size_t) kind].get(); }
    FxcSelClass* getFxcSelector() const noexcept        { return fxcSelector.get(); }
    ChMixerComp* getMixer() const noexcept              { return mixer.get(); }
    kontrols* getControlsPage() const noexcept          { return controlsPage.get(); }
    StpSelClass* getSetupChooser() const noexcept       { return setupChooser.get(); }
    KeyBrd* getKeyboard() const noexcept                { return keyboard.get(); }

    int getModeShown() const noexcept                   { return modeShown; }
    RecTrn* getTransferDialog() const noexcept          { return transferDialog.get(); }
    WriteSnd* getWriteDialog() const noexcept           { return writeDialog.get(); }
    VinfoPclass* getInfoPanel() const noexcept          { return infoPanel.get(); }
    bool isInfoShown() const noexcept                   { return infoPanel != nullptr && infoPanel->isShown(); }
    bool isTransferShown() const noexcept               { return transferDialog != nullptr; }
    int getPendingParameter() const noexcept            { return pendingParameter; }
    bool isAboutShown() const noexcept                  { return aboutPanel != nullptr; }
    bool isMixerShown() const noexcept                  { return mixer != nullptr && mixer->isShown(); }
    bool isControlsShown() const noexcept               { return controlsPage != nullptr && controlsPage->isShown(); }
    bool isProgramPageShown() const noexcept            { return programPage != nullptr && programPage->isShown(); }
    PrgSelClass* getProgramPage() const noexcept        { return programPage.get(); }
    bool isSetupChooserShown() const noexcept           { return setupChooser != nullptr && setupChooser->isShown(); }
    bool isMidiSetupShown() const noexcept              { return midiSetupPanel != nullptr; }
    /** The docked keyboard is the keyboard shown. */
    bool isKeyboardDocked() const noexcept              { return keyboard != nullptr && keyboard->isVisible(); }

    /** The last code-1 event handled, as (id, value); (-1, 0) before the first. */
    std::pair<int, int> getLastParameterEvent() const noexcept { return { lastEventId, lastEventValue }; }
    int getNumParameterEventsHandled() const noexcept   { return numParameterEvents; }

    static constexpr int playModeParameter = EngineParameter::playModeParameter;

private:
    void createChildren();
    MidiCntrState& getEngine() const noexcept;
    int readParameter (int index) const;
    int channelProgram (int channel) const;
    void hideMixerPage();
    void raiseKeyboard();
    void closeMidiSetupPanel();
    void removeMidiSetupPanel();
    void handleWriteDialogEvents();
    void handleInfoPanelEvents();
    void closeFxcSelector();
    void chooserChanged (ChooserKind kind);
    void fxcSelectorChanged();
    void showChannelParameterEverywhere (int parameter, int value);
    void createMixer();
    void mixerChanged();
    void placeMixer();
    void createKeyboard();
    bool keyboardChanged (juce::ChangeBroadcaster* source);

    struct PageEntry
    {
        juce::Component* page;
        PageHooks hooks;
    };

    template <typename Function>
    void forEachShownPage (Function&& f)
    {
        // a handler may add or remove pages: walk a copy
        auto snapshot = pages;

        for (auto& entry : snapshot)
            if (entry.hooks.isShown && entry.hooks.isShown())
                f (entry);
    }

    struct EventFields
    {
        int code, id, type, channel, value;
    };

    static EventFields readEvent (juce::int64 word) noexcept;
    static bool isFxSlotKind (int type) noexcept;

    enum
    {
        typeProgram = EditorEvent::selectorPrograms,
        typeSetup = EditorEvent::selectorMultis,
        eventChosen = EditorEvent::itemChosen
    };

    VendraAudioProcessor& plugin;
    int pendingParameter = 0;

    std::unique_ptr<ChMixerComp> mixer;
    bool mixerCompact = false;
    std::unique_ptr<kontrols> controlsPage;
    std::unique_ptr<WoodSide> leftSide, rightSide;
    std::unique_ptr<MIDI_Setup> midiSetupPanel;
    std::unique_ptr<AboutPanel> aboutPanel;
    std::unique_ptr<AppBar> appBar;
    std::unique_ptr<AppFoot> footer;
    std::unique_ptr<PrgSelClass> programPage;
    int programPageChannel = 0;
    bool built = false;
    juce::Image logo;
    int modeShown = 0;

    std::array<std::unique_ptr<ObjectChooser>, numChooserKinds> objectChoosers;
    std::unique_ptr<FxcSelClass> fxcSelector;
    std::unique_ptr<StpSelClass> setupChooser;
    std::unique_ptr<KeyBrd> keyboard;
    std::vector<PageEntry> pages;

    // The receive dialog, the write dialog and the parameter table window.
    std::unique_ptr<RecTrn> transferDialog;
    std::unique_ptr<WriteSnd> writeDialog;
    std::unique_ptr<VinfoPclass> infoPanel;

    DeferredDeletion deferredDeletion;

    std::unique_ptr<Lib_Manager_Win> libraryWindow;
    Lib_Manager_Comp* libraryContent = nullptr;
    FileMan fileMan;

    int lastEventId = -1, lastEventValue = 0, numParameterEvents = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
