#pragma once

#include "model/EditorEvent.h"
#include "widgets/StsBut.h"
#include "widgets/StsGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** The program browser of the program page: the program list with bank and category buttons,
    a numeric pad and "CLOSE", laid over the whole page. It only builds, places and paints its
    children; the program page listens to every button and to the list and does the rest.
    Message thread only.
*/
class ProgPanel  : public juce::Component
{
public:
    enum ButtonId
    {
        factoryButton = 0,
        userButton = 1,
        allButton = 200,
        firstCategoryButton = 100,     // + category number

        padClear = 99,
        padEnter = 100,
        padPrevious = 200,
        padNext = 201
    };

    /** List modes of the program list (ObjectBankStore::listSlots). */
    enum ListMode
    {
        listOfBank = 1,                 // argument 0: slots below 4096, 1: from 4096
        listOfCategory = 2,             // argument: the category byte
        listOfAll = 4
    };

    explicit ProgPanel (MidiCntrState& engine);
    ~ProgPanel() override;

    /** Shows the browser over (0, 0, width, height); x and y are not used. The page code stays
        the program page's, which its opener records. */
    void showAt (int channel, int x, int y, int width, int height);
    void layoutContent();
    /** Remembers the list mode and argument, loads the list with them and lights the one
        bank or category button that names what the list holds. */
    void setBank (int mode, int argument);

    StsGrid& getList() noexcept                                 { return *list; }
    StsBut& getCloseButton() noexcept                           { return *closeButton; }
    const juce::OwnedArray<StsBut>& getBankButtons() const noexcept     { return bankButtons; }
    const juce::OwnedArray<StsBut>& getCategoryButtons() const noexcept { return categoryButtons; }
    const juce::OwnedArray<StsBut>& getPadKeys() const noexcept         { return padKeys; }

    /** The bank button ("ALL" 200, "FACTORY" 0, "USER" 1) or category button (100 + category)
        of that id; nullptr when there is none. */
    StsBut* findBankButton (int id) const noexcept;
    StsBut* findCategoryButton (int id) const noexcept;
    StsBut* findPadKey (int id) const noexcept;

    bool isShown() const noexcept                               { return shown; }
    void setShown (bool shouldBeShown) noexcept                 { shown = shouldBeShown; }
    int getChannel() const noexcept                             { return channel; }
    int getListMode() const noexcept                            { return listMode; }
    int getListArgument() const noexcept                        { return listArgument; }

    static constexpr int objectType = EditorEvent::selectorPrograms;
    static constexpr int contentHeightDefault = 598;

    void mouseDown (const juce::MouseEvent&) override          {}
    void mouseDrag (const juce::MouseEvent&) override          {}
    void paint (juce::Graphics&) override;
    void resized() override                                     {}

private:
    void buildPad();
    void buildBankButtons();
    void buildCategoryButtons();
    StsBut* makeButton (juce::OwnedArray<StsBut>& array, const juce::String& label, int id, float textHeight,
                        int x, int y, int w, int h);

    MidiCntrState& engine;
    std::unique_ptr<StsGrid> list;
    std::unique_ptr<StsBut> closeButton;
    juce::OwnedArray<StsBut> bankButtons, categoryButtons, padKeys;

    bool shown = false;
    int channel = 0;
    int listMode = 4, listArgument = 0;
    int contentX = 0, contentY = 0, contentWidth = 0, contentHeight = contentHeightDefault;

    static constexpr int listHomeX = 0, listHomeY = 0, listWidth = 274, listHeight = 510;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgPanel)
};
