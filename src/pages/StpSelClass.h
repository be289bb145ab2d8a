#pragma once

#include "model/EditorEvent.h"
#include "pages/ChooserControls.h"
#include "pages/PageComponent.h"
#include "pages/StpSelListener.h"
#include "pages/ZonesArray.h"
#include "widgets/LCD_Comp.h"
#include "widgets/StsBut.h"
#include "widgets/StsGrid.h"
#include "widgets/stsbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** The multi chooser: the multis of the engine's multi bank in a list (all used slots, the
    factory slots or the user slots), a numeric pad, a display of the chosen multi and the
    zones of the current multi below. It posts nothing of its own but its WRITE request: the
    list's events go to its StpSelListeners, and the owner does what a choice means.
*/
class StpSelClass  : public PageComponent,
                     public stsbutListener,
                     public juce::ChangeListener
{
public:
    enum
    {
        gridId = EditorEvent::selectorMultis,
        allButtonId = ChooserControls::listAll,
        factoryButtonId = 0,
        userButtonId = 1,

        keyClear = ChooserControls::padClear,
        keyEnter = ChooserControls::padEnter,
        keyPrevious = ChooserControls::padPrevious,
        keyNext = ChooserControls::padNext,

        /** WRITE posts EditorEvent::writeStoreRequest, type 114, value the current multi. */
        writeButtonId = 969
    };

    explicit StpSelClass (MidiCntrState& engine);
    ~StpSelClass() override;

    void showAt (int x, int y, int w, int h);
    void hide();
    void restore();

    void addListener (StpSelListener* listener);

    /** Lists every used multi and lights "ALL", as the chooser is opened. */
    void showAllUsed();
    /** Lists the multis again with the bank button that is lit. */
    void reloadList();
    /** Selects the multi's row without telling the listeners. */
    void selectQuietly (int multiNumber);

    void handlePadKey (int id);
    void showSetupInfo (int multiNumber);


    StsGrid& getList() noexcept                         { return *list; }
    LCD_Comp& getDisplay() noexcept                     { return *display; }
    ZonesArray& getZones() noexcept                     { return *zones; }
    StsBut& getBankButton (int index) const             { return *bankButtons.getUnchecked (index); }
    /** Pad keys "1"-"9", "Clear", "0", "Enter", "-", "+". */
    StsBut& getPadKey (int index) const                 { return *padKeys.getUnchecked (index); }
    StsBut& getWriteButton() noexcept                   { return *writeButton; }
    int getListMode() const noexcept                    { return listMode; }
    int getListArgument() const noexcept                { return listArgument; }

    void stsButtonClicked (StsBut* button, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void mouseDown (const juce::MouseEvent&) override   {}
    void mouseDrag (const juce::MouseEvent&) override   {}
    void paint (juce::Graphics&) override;
    void resized() override                             {}

private:
    void buildPad();
    void buildListControls();
    void layoutContent();
    void loadList (int mode, int argument);
    void notifyListeners (juce::int64 word);
    juce::Array<StsBut*> getButtons() const;
    StsBut* makeButton (const juce::String& label, int id, float fontSize);

    MidiCntrState& engine;

    juce::Array<StpSelListener*> listeners;
    juce::CriticalSection listenerLock;

    int listMode = 4, listArgument = 0;
    int selectedBank = 0;

    std::unique_ptr<StsGrid> list;
    std::unique_ptr<LCD_Comp> display;
    std::unique_ptr<ZonesArray> zones;
    juce::OwnedArray<StsBut> bankButtons, padKeys;
    std::unique_ptr<StsBut> writeButton;

    juce::Rectangle<int> listFrame;
    juce::Point<int> displayPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StpSelClass)
};
