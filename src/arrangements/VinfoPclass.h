#pragma once

#include "arrangements/vptGrid.h"
#include "widgets/EditorEventQueue.h"
#include "widgets/QuopCont.h"
#include "widgets/StsBut.h"
#include "widgets/stsbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

/** The virtual parameter table window of one MIDI channel's program: the grid of its table
    entries and a value editor for an entry's MIDI controller or entry value. A change goes
    into the channel's program-edit record (and, from the mouse wheel, to the instrument at
    once), and the grid shows it.

    Events to the owner, announced by change messages: code 13 from CLOSE (type 11, the channel,
    the channel's program), and the value editor's code-19 words. Message thread only.
*/
class VinfoPclass  : public juce::Component,
                     public juce::ChangeListener,
                     public stsbutListener,
                     public juce::ChangeBroadcaster
{
public:
    enum
    {
        editId = 968,
        writeId = 969,
        closeId = 1111,
        typeEntryValue = 1,
        typeMidiCc = 2,
        eventClose = 13,
        eventEditorOpened = 19,
        eventValueChanged = 17
    };

    explicit VinfoPclass (MidiCntrState& engine);
    ~VinfoPclass() override;

    void showForChannel (int channel, int x, int y, int width, int height);
    void hide();

    /** Sets the value editor up for a cell of column 4 (MIDI CC) or 5 (entry value), at the
        entry's present value; other columns do nothing. */
    void openCellEditor (int row, int column);

    /** Moves the queued words to dest and empties the queue. */
    void takeEvents (juce::Array<juce::int64>& dest)    { eventQueue.take (dest); }
    const juce::Array<juce::int64>& getEventQueue() const noexcept { return eventQueue.getWords(); }

    //==============================================================================
    int getChannel() const noexcept                 { return channel; }
    bool isShown() const noexcept                   { return shown; }
    vptGrid& getGrid() noexcept                     { return *grid; }
    QuopCont& getValueEditor() noexcept             { return *valueEditor; }
    StsBut& getButton (int index) const             { return *buttons[index]; }

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override                         {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void stsButtonClicked (StsBut* button, int buttonId) override;

private:
    void handleEditorWords();
    int channelProgram() const;

    MidiCntrState& engine;
    int channel = 0;
    bool shown = false;
    int editedRow = -1;

    std::unique_ptr<vptGrid> grid;
    std::unique_ptr<QuopCont> valueEditor;
    juce::OwnedArray<StsBut> buttons;
    EditorEventQueue eventQueue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VinfoPclass)
};
