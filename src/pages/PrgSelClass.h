#pragma once

#include "model/EditorEvent.h"
#include "pages/PageComponent.h"
#include "pages/ParameterView.h"
#include "pages/PrgSelListener.h"
#include "pages/ProgPanel.h"
#include "widgets/LCD_Comp.h"
#include "widgets/StsBut.h"
#include "widgets/StsCont.h"
#include "widgets/StsContListener.h"
#include "widgets/DeferredDeletion.h"
#include "widgets/StsLabel.h"
#include "widgets/stsbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class VendraAudioProcessor;
class MidiCntrState;
class FxcSelClass;

/** The program page of one MIDI channel: the channel's program on the display, the organ or
    synthesis panel of value controls bound to the channel's parameters, the program browser
    opened by a press on the display, and the FX chain chooser embedded for the channel's
    effect slots.

    Values go through the plug-in object's parameter setter; a program picked in the browser
    goes to the listeners (the main component), which put it on the channel. Message thread only.
*/
class PrgSelClass  : public PageComponent,
                     public StsContListener,
                     public juce::ChangeListener,
                     public stsbutListener,
                     public juce::Timer,
                     public ParameterView
{
public:
    explicit PrgSelClass (VendraAudioProcessor& plugin);
    ~PrgSelClass() override;

    enum
    {
        numControls = 50,
        numChannelControls = 7,
        organPanelMode = 99,
        refreshDelayMs = 50,

        // Page events of the action row, for the channel's program.
        codeOpenParameterTable = EditorEvent::infoPanelRequest,
        codeWriteProgram = EditorEvent::writeStoreRequest
    };

    //==============================================================================
    // Entry points of the main component.
    void addPrgSelListener (PrgSelListener* listener);
    void removePrgSelListener (PrgSelListener* listener);

    /** Shows the page for the channel in the bounds; with the browser open, the browser too.
        The engine's page code is the opener's: a layout calls this again without changing it. */
    void showAt (int channel, int x, int y, int width, int height);
    void hide();
    void scheduleProgramInfo (int channel, int program);
    void updateControlFromParameter (int index, int value) override;

    //==============================================================================
    void showProgramInfo (int channel, int program);
    void handleControlEvent (juce::int64 word);
    /** True when the caller must stop handing over the rest of the batch. */
    bool handleFxcEvent (juce::int64 word);
    void openFxcSelector (bool show, int slotKind, int channel, int chain);
    void handlePadKey (int keyId);
    void toggleBrowser();

    //==============================================================================
    // Panel builders.
    void buildOrganPanel();
    void buildSynthPanel();
    void buildChannelControls (bool organ);
    void buildOrganControls();
    void placeOrganControllerControls();
    void placeSynthControllerControls();
    void buildControllerControls (bool organ);
    void drawOrganBackground (juce::Graphics& g, int width);
    void drawSynthBackground (juce::Graphics& g, int width);
    /** Draws the page's background for its panel and size; false when the one kept is that. */
    bool renderBackground();
    /** The first of the rows at the image's bottom that hold nothing but the fill. */
    static int findPlainRowsFrom (const juce::Image&, juce::Colour fill);
    void placeInfoDisplay();

    //==============================================================================
    int getChannel() const noexcept                         { return channel; }
    bool isBrowserOpen() const noexcept                     { return browserOpen; }
    bool isTimerArmed() const noexcept                      { return timerArmed; }
    int getPanelMode() const noexcept                       { return panelMode; }
    int getNumActiveControls() const noexcept               { return numActive; }
    StsCont& getControl (int index) noexcept                { return *controls.getUnchecked (index); }
    LCD_Comp& getDisplay() noexcept                         { return *display; }
    StsLabel& getStatusLabel() noexcept                     { return *statusLabel; }
    ProgPanel& getBrowser() noexcept                        { return *browser; }
    StsBut& getParametersButton() noexcept                  { return *parametersButton; }
    StsBut& getWriteButton() noexcept                       { return *writeButton; }
    FxcSelClass* getFxcSelector() const noexcept            { return fxcSelector.get(); }
    bool isFxcSelectorShown() const noexcept                { return fxcShown; }
    const juce::Image& getBackground() const noexcept       { return background; }
    int getFxControlIndex (int slot) const noexcept         { return fxControlIndex[(size_t) juce::jlimit (0, 2, slot)]; }
    static int getControllerLook (int controller) noexcept;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void stsContChanged (StsCont* source, juce::int64 word) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void stsButtonClicked (StsBut* button, int buttonId) override;
    void timerCallback() override;

private:
    MidiCntrState& getEngine() const noexcept;
    int readValue (int index) const noexcept;
    juce::String valueText (int index, int value) const;
    void setUpControl (int index, int parameter, const juce::String& label, int type,
                       int minimum, int maximum);
    void postPageEvent (int code);
    void handFxcEvents();
    void openBrowser();
    void closeBrowser();
    void placeActionButtons();
    void stepBrowserList (int delta);
    int fxcHeight() const noexcept;

    VendraAudioProcessor& plugin;

    juce::CriticalSection listenerLock;
    juce::Array<PrgSelListener*> listeners;

    int channel = 0, program = 0;
    int timerChannel = 0, timerProgram = 0;
    bool timerArmed = false;
    bool browserOpen = false;
    int pageWidth = 0, pageHeight = 0;

    DeferredDeletion deferredDeletion;
    std::unique_ptr<FxcSelClass> fxcSelector;
    bool fxcShown = false;
    int fxcSlotKind = 0;
    std::array<int, 3> fxControlIndex { { 2, 3, 4 } };

    juce::OwnedArray<StsCont> controls;
    int numActive = 0;
    std::array<int, numControls> posX {}, posY {}, posW {}, posH {};

    int panelMode = 0;
    bool organPanel = false, renderedOrgan = false;
    juce::Image panelPicture, background, renderedPicture;
    juce::Rectangle<int> renderedArea;
    int plainRowsFrom = 0;      // the background's rows from here down are the page's fill

    std::unique_ptr<LCD_Comp> display;
    int displayPresses = 0;
    std::unique_ptr<StsLabel> statusLabel;
    std::unique_ptr<ProgPanel> browser;
    std::unique_ptr<StsBut> parametersButton, writeButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PrgSelClass)
};
