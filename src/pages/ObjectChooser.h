#pragma once

#include "pages/PageComponent.h"
#include "widgets/BigKnob.h"
#include "widgets/EditorEventQueue.h"
#include "widgets/LCD_Comp.h"
#include "widgets/StsBut.h"
#include "widgets/StsGrid.h"
#include "widgets/stsbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class FeelAndLook;
class MidiCntrState;
class ObjectBankStore;

/** What tells the six object choosers apart; everything else they share. */
struct ObjectChooserFamily
{
    int objectType;             // the chooser's type, which its list posts as grid id
    int bankType;               // object type of the bank it lists; 0 when it has no list
    int pageCode;
    int parkingX;               // hidden choosers wait at (parkingX, -3000, 50, 50)
    int displayX, displayY;     // the display's offset inside the content rectangle
    bool patternListButtons;    // the hidden list buttons 100-120 too
};

//==============================================================================
/** An object chooser: a page over the editor's content area that lists the objects of one bank
    in a grid, with a display of the typed number, a numeric pad, a step knob, previous and next
    keys, two list buttons that choose what the list holds, "OK", "EDIT" and "LIBRARY".

    It never writes parameters or sends MIDI: what happens is queued as EditorEvent words
    (7 chosen, 14 shown, 13 close request) and announced with a change message; the owner takes
    the queue in its change callback. The list's own words are copied unchanged.

    The owner creates it once, opens it for a channel and an object number, lays it out again on
    every resize (which never touches the engine's page codes), hides and restores it.
    Message thread only.
*/
class ObjectChooser  : public PageComponent,
                       public stsbutListener,
                       public juce::ChangeListener,
                       public juce::ChangeBroadcaster
{
public:
    ObjectChooser (MidiCntrState& engine, const ObjectChooserFamily& family);
    ~ObjectChooser() override;

    //==============================================================================
    /** The owner's opening sequence: the list (built on first use) gets the channel and grid id,
        lists every used object, selects the object quietly (code 14 when it is listed); the
        engine records the page code; the chooser is shown in the area below the mixer's button row. */
    void openFor (int channel, int objectNumber, juce::Rectangle<int> pageArea);

    /** Builds the list and its list buttons on first use and resets the display. */
    void createList();

    /** Shows and lays out the chooser in (x, y, w, h) of the owner. */
    void showAt (int x, int y, int w, int h);
    void hide();
    void restore();

    /** Lists mode / argument (ObjectBankStore::listSlots). */
    void setBank (int listMode, int listArgument);
    void handlePadKey (int padCode);

    //==============================================================================
    const ObjectChooserFamily& getFamily() const noexcept   { return family; }
    int getObjectType() const noexcept                      { return objectType; }
    int getListMode() const noexcept                        { return listMode; }
    int getListArgument() const noexcept                    { return listArgument; }
    juce::Rectangle<int> getContentRectangle() const noexcept { return content; }

    /** The list: nullptr before the first opening, and always for a chooser without a bank. */
    StsGrid* getList() const noexcept                       { return list.get(); }
    LCD_Comp& getDisplay() const noexcept                   { return *display; }
    BigKnob& getKnob() const noexcept                       { return *knob; }

    /** Pad keys "1"-"9", "Clear", "0", "Enter", previous, next. */
    StsBut* getPadKey (int index) const noexcept            { return padKeys[index]; }
    StsBut* findPadKey (int padCode) const noexcept;
    StsBut& getOkButton() const noexcept                    { return *okButton; }
    StsBut& getEditButton() const noexcept                  { return *editButton; }
    /** The two list buttons the user sees: slots 0 to 4095, and "ALL". */
    StsBut* getLowSlotsButton() const noexcept              { return lowSlotsButton; }
    StsBut* getAllButton() const noexcept                   { return allButton; }
    int getNumListButtons() const noexcept                  { return listButtons.size(); }

    /** Moves the queued words to the end of dest and empties the queue. */
    void takeEvents (juce::Array<juce::int64>& dest)    { eventQueue.take (dest); }
    const juce::Array<juce::int64>& getEventQueue() const noexcept { return eventQueue.getWords(); }

    /** A chooser's painting, shared with the FX chain chooser: the dark page, the framed content
        panel, the list's frame (none without a list), the display's backdrop (w x h of
        displayLayer, centred on a 212 x 103 display at its top-left) and the buttons' shadows. */
    static void paintChooser (juce::Graphics& g, FeelAndLook& look, juce::Rectangle<int> content,
                              const juce::Rectangle<int>* listFrame, juce::Rectangle<int> displayLayer,
                              const juce::Array<StsBut*>& shadowedButtons);

    static constexpr int contentWidth = 950, contentHeight = 598;
    static constexpr int listRowsMinimum = 3 * 34;

    //==============================================================================
    void stsButtonClicked (StsBut* button, int buttonId) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void mouseDown (const juce::MouseEvent&) override  {}
    void mouseDrag (const juce::MouseEvent&) override  {}
    void paint (juce::Graphics& g) override;
    void resized() override                             {}

private:
    void buildPad();
    void buildListControls();
    void stepSelection (int delta);
    void showSelectedObject();
    void announce();
    void placeAll();

    MidiCntrState& engine;
    const ObjectChooserFamily& family;
    ObjectBankStore* store = nullptr;
    int objectType = 0;

    std::unique_ptr<BigKnob> knob;
    std::unique_ptr<StsBut> editButton, libraryButton, okButton;
    juce::OwnedArray<StsBut> listButtons, padKeys;
    juce::Array<StsBut*> actionButtons;
    StsBut* lowSlotsButton = nullptr;
    StsBut* allButton = nullptr;
    int selectedListButton = 0;
    std::unique_ptr<LCD_Comp> display;
    std::unique_ptr<StsGrid> list;

    juce::Rectangle<int> content, listFrame, displayLayer;
    int listMode = 0, listArgument = 0;
    EditorEventQueue eventQueue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjectChooser)
};
