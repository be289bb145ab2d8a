#pragma once

#include "widgets/EditorEventQueue.h"
#include "pages/PageComponent.h"
#include "widgets/LCD_Comp.h"
#include "widgets/StsBut.h"
#include "widgets/StsGrid.h"
#include "widgets/stsbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** The FX chain chooser: picks the chain of one FX slot (0 Insert, 3 Aux 1, 6 Aux 2) of one MIDI
    channel from the FX-chain bank, by list row, typed number, "-" / "+" or "SELECT NONE"; its
    category buttons list the chains that use an effect of that category.

    It writes nothing itself: its events (7 chosen, 14 shown, 13 close request, carrying the slot
    kind and channel) are queued and announced with a change message, and its owner acts on them.
    It is a page of the main component (page code 117, deleted when closed) or embedded in the
    program page. Message thread only.
*/
class FxcSelClass  : public PageComponent,
                     public juce::ChangeListener,
                     public stsbutListener,
                     public juce::ChangeBroadcaster
{
public:
    explicit FxcSelClass (MidiCntrState& engine);
    ~FxcSelClass() override;

    /** Builds the list on the FX-chain bank for the slot kind (once; later calls keep it). */
    void createList (int slotKind);

    /** Shows the chooser in (x, y, w, h) for the channel's slot with the chain in the display;
        on opening, the list marks the chain and scrolls to it. The engine's page code is the
        owner's. */
    void showAt (int channel, int slotKind, int x, int y, int w, int h, int chain);

    /** Keeps the chain; for the shown channel and slot also shows it with the slot's title. */
    void showSlotTitle (int channel, int slotKind, int chain);

    void hide();

    void setBank (int listMode, int bank);
    void handlePadKey (int padCode);

    //==============================================================================
    int getChannel() const noexcept                     { return channel; }
    int getSlotKind() const noexcept                    { return slotKind; }
    int getCurrentChain() const noexcept                { return currentChain; }
    juce::Rectangle<int> getContentRectangle() const noexcept { return content; }

    StsGrid* getList() const noexcept                   { return list.get(); }
    LCD_Comp& getDisplay() const noexcept               { return *display; }
    StsBut* findPadKey (int padCode) const noexcept;
    /** Category buttons 0-17 ("------" ... "EQ"), then "ALL" at 18. */
    StsBut* getCategoryButton (int index) const noexcept { return categoryButtons[index]; }
    StsBut& getCloseButton() const noexcept             { return *closeButton; }
    StsBut& getSelectNoneButton() const noexcept        { return *selectNoneButton; }

    void takeEvents (juce::Array<juce::int64>& dest)    { eventQueue.take (dest); }
    const juce::Array<juce::int64>& getEventQueue() const noexcept { return eventQueue.getWords(); }

    /** The slot's title, "Ch. 3   AUX 1"; empty for a kind other than 0, 3 and 6. */
    static juce::String makeSlotTitle (int channel, int slotKind);

    static constexpr int contentWidth = 1010, contentHeight = 640;
    static constexpr int numCategories = 18;

    //==============================================================================
    void stsButtonClicked (StsBut* button, int buttonId) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void mouseDown (const juce::MouseEvent&) override  {}
    void mouseDrag (const juce::MouseEvent&) override  {}
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void buildPad();
    void buildActionButtons();
    void buildCategoryButtons();
    void layoutContent();
    void stepSelection (int delta);

    MidiCntrState& engine;
    int channel = 0, slotKind = 0, currentChain = 0;
    int listMode = 4, listBank = 0;
    int selectedCategory = 0;

    std::unique_ptr<LCD_Comp> display;
    std::unique_ptr<StsGrid> list;
    juce::OwnedArray<StsBut> padKeys, categoryButtons;
    std::unique_ptr<StsBut> selectNoneButton, closeButton;

    EditorEventQueue eventQueue;
    juce::Rectangle<int> content, displayFrame, listFrame;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxcSelClass)
};
