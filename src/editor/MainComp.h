#pragma once

#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "editor/AppFoot.h"
#include "editor/WoodSide.h"
#include "editor/winToolListener.h"
#include "editor/MIDI_Setup.h"
#include "model/EngineParameter.h"
#include "plugin/stateListener.h"
#include "pages/PrgSelListener.h"
#include "pages/StpSelListener.h"
#include "widgets/DeferredDeletion.h"
#include "widgets/stsbutListener.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class VendraAudioProcessor;
class MidiCntrState;

/** The whole user interface: top bar, footer, side strips and the pages over the content
    area. It is the engine's state listener: posts only trigger an asynchronous update, which
    drains the engine's status and event queues on the message thread.

    The pages and dialogs of the editing and arrangement parts are not part of this build yet:
    their commands are routed here and keep their shown flags, and the absent target is skipped.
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
    void handleStatusWord (juce::uint32 word);
    /** One code-1 event of the engine: parameter id changed to value. */
    void handleParameterEvent (int id, int value);

    void refreshModeButtons();
    void layoutChildren();
    void placeSideStrips();
    juce::Rectangle<int> contentArea() const;

    //==============================================================================
    void appBarCommand (int id);
    void setPlayMode (int mode);
    void programChosen (int channel, int program, bool sending);
    void setupChosen (int setup, bool sending);
    void applyMidiSetupChange (int code, int value);

    void showPanel (int kind, bool show, int objectType, int channel, int value);
    void closeAllPanels();
    void showMixerPage (bool show);
    void showControlsPage (bool show);
    void showStpSelector (bool show, int channel);
    void showProgramPage (bool show, int channel, int program);
    void showPrgSelector (bool show, int channel, int program, juce::Rectangle<int> area);
    void toggleMidiSetupPanel (bool show);
    void showInfoPanel (bool show, int channel);
    void showTransferDialog (bool show, int mode);
    void openLibraryWindow (bool show);

    //==============================================================================
    AppBar* getAppBar() const noexcept                  { return appBar.get(); }
    AppFoot* getFooter() const noexcept                 { return footer.get(); }
    AboutPanel* getAboutPanel() const noexcept          { return aboutPanel.get(); }
    MIDI_Setup* getMidiSetupPanel() const noexcept      { return midiSetupPanel.get(); }
    WoodSide* getLeftSide() const noexcept              { return leftSide.get(); }
    WoodSide* getRightSide() const noexcept             { return rightSide.get(); }

    int getModeShown() const noexcept                   { return modeShown; }
    int getPendingParameter() const noexcept            { return pendingParameter; }
    bool isAboutShown() const noexcept                  { return aboutShown; }
    bool isMixerShown() const noexcept                  { return mixerShown; }
    bool isControlsShown() const noexcept               { return controlsShown; }
    bool isProgramPageShown() const noexcept            { return programPageShown; }
    bool isSetupChooserShown() const noexcept           { return setupChooserShown; }
    bool isMidiSetupShown() const noexcept              { return midiSetupShown; }
    bool isKeyboardDocked() const noexcept              { return keyboardDocked; }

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

    VendraAudioProcessor& plugin;
    int pendingParameter = 0;

    // The mixer page, the setup chooser, the keyboard, the controls page, the program page,
    // the virtual parameter table, the receive dialog and the library window are not built
    // here; their shown flags keep the page logic that the openers give them.
    bool mixerShown = false;
    bool setupChooserShown = false;
    std::unique_ptr<WoodSide> leftSide, rightSide;
    std::unique_ptr<MIDI_Setup> midiSetupPanel;
    bool midiSetupShown = false;
    std::unique_ptr<AboutPanel> aboutPanel;
    bool transferShown = false;
    bool infoShown = false;
    bool controlsShown = false;
    std::unique_ptr<AppBar> appBar;
    std::unique_ptr<AppFoot> footer;
    bool programPageShown = false;
    int programPageChannel = 0;
    bool built = false;
    juce::Image logo;
    int modeShown = 0;
    bool aboutShown = false;
    bool keyboardDocked = false;

    DeferredDeletion deferredDeletion;

    int lastEventId = -1, lastEventValue = 0, numParameterEvents = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
