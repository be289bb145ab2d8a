#pragma once

#include "arrangements/ProgBar.h"
#include "arrangements/RenameCnt.h"
#include "model/EditorEvent.h"
#include "widgets/DeferredDeletion.h"
#include "widgets/EditorEventQueue.h"
#include "widgets/LCD_Comp.h"
#include "widgets/OwnedPopupMenu.h"
#include "widgets/StsBut.h"
#include "widgets/StsGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MidiCntrState;

/** The write dialog: stores a program (kind 11) or multi (kind 114) in the instrument under a
    destination number and name, then reads it back into the bank. Command 20 stores the edited
    object; command 21 sends a program of the bank instead, with no read-back.

    The read-back decides how the write ended: the write counts as confirmed only when the
    instrument acknowledged the store of the number and the read-back stored the whole object
    from that number under the 16 characters sent. The dialog then says "Written to <number>"
    and a moment later reports 26 to its owner; otherwise it says the write was not confirmed
    and stays open, so nothing acts on a write that may not have happened. The number and name
    are fixed when WRITE is pressed; CANCEL during the read-back closes once it has ended.

    One write at a time: from WRITE until its read-back has ended, WRITE sends nothing and the
    dialog says which write it waits for; during the confirmation WRITE does nothing. With no
    MIDI output port open WRITE sends nothing, says so and offers MIDI SETUP.

    It tells its owner by EditorEvent words in its queue, announced by a change message:
    13 from CANCEL, 26 when the read-back has stored the object (with its kind and the number),
    27 from MIDI SETUP (close, and open the MIDI setup). Message thread only.
*/
class WriteSnd  : public juce::Component,
                  public juce::ChangeListener,
                  public stsbutListener,
                  public juce::ChangeBroadcaster,
                  public juce::Timer,
                  private juce::AsyncUpdater
{
public:
    enum
    {
        kindProgram = 11,
        kindMulti = 114,
        commandEdit = 20,
        commandLibrary = 21,
        writeId = 1111,
        cancelId = 1113,
        midiSetupId = 1112,
        renameId = 502,
        mainCategoryId = 503,
        subCategoryId = 505,
        eventClose = 13,
        eventReadBack = 26,
        eventMidiSetup = EditorEvent::midiSetupRequest,
        readBackDelayMs = 200,
        confirmationMs = 1200,
        listWidth = 274,
        firstUserSlot = 4096,
        lastSlot = 8191,
        defaultHeight = 768
    };

    WriteSnd (MidiCntrState& engine, int kind, int number, int channel);
    ~WriteSnd() override;

    /** Lays the dialog out over (x, 0, width, height of the owner, at most 768), preselects the
        first empty user slot and shows it. */
    void showFor (int x, int width, int command);

    /** The word (code << 48) | (kind << 20) | value, queued with one change message. */
    void postEvent (int code, int kind, int value);

    /** Moves the queued words to dest and empties the queue. */
    void takeEvents (juce::Array<juce::int64>& dest)    { eventQueue.take (dest); }

    void writeObject();
    void openRename (const juce::String& name);
    void applyRename (const juce::String& text);
    void chooseMainCategory();
    void chooseSubcategory();
    void endTransfer();

    /** The first user slot (4096 on) of the bank whose record is 20 bytes or shorter and
        that mayHoldObject does not name; 4096 when there is none. */
    static int firstEmptyUserSlot (const class ObjectBankStore& bank, const std::function<bool (int)>& mayHoldObject);

    //==============================================================================
    int getKind() const noexcept                    { return kind; }
    int getChannel() const noexcept                 { return channel; }
    LCD_Comp& getDisplay() noexcept                 { return *lcd; }
    StsGrid& getList() noexcept                     { return *list; }
    StsBut* findButton (int id) const;
    ProgBar* getPanel() const noexcept              { return panel.get(); }
    RenameCnt* getRenameBox() const noexcept        { return renameBox.get(); }

    /** How the last write ended ("Written to 4100"), empty while none has. */
    juce::String getResultText() const              { return resultLabel.getText(); }
    /** Why the last WRITE sent nothing while a write was out; empty when shown no more. */
    juce::String getNoticeText() const              { return noticeLabel.isVisible() ? noticeLabel.getText() : juce::String(); }
    /** The program's main and sub-category as chosen; empty for a multi. */
    juce::String getCategoryText() const            { return categoryLabel.getText(); }

    /** The category menus' choices, as a pick in them makes them (negative: dismissed). */
    void mainCategoryChosen (int category);
    void subcategoryChosen (int subcategory);

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override                         {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void stsButtonClicked (StsBut* button, int buttonId) override;
    void timerCallback() override;

private:
    void handleAsyncUpdate() override;
    bool isReadingBack() const;
    /** A write went out and its read-back has not said how it ended. */
    bool isWriteUnresolved() const;
    bool isWriteConfirmed() const;
    void takeAcknowledgements();
    int objectTypeOfKind() const noexcept;
    void openProgress (int objectType);
    void close();
    void showCategories();
    void showResult (const juce::String& text, juce::Colour colour);
    void showNotice (const juce::String& text);
    void closeRename();
    void layout();
    ObjectBankStore& bank() const;
    juce::Rectangle<int> buttonArea (int id) const;

    MidiCntrState& engine;
    const int kind, channel;
    int command = 0;

    EditorEventQueue eventQueue;
    juce::OwnedArray<StsBut> buttons;
    std::unique_ptr<LCD_Comp> lcd;
    std::unique_ptr<StsGrid> list;
    std::unique_ptr<ProgBar> panel;
    std::unique_ptr<RenameCnt> renameBox;
    bool renameOpen = false;
    juce::Label categoryLabel, resultLabel, noticeLabel;
    int writtenNumber = 0, readBackNumber = 0, confirmedNumber = 0;
    juce::String writtenName, readBackName;
    bool writeAcknowledged = false, closeAfterReadBack = false, closing = false;
    DeferredDeletion deferredDeletion;

    // Last: deleting the dialog dismisses its open category menu first.
    OwnedPopupMenu categoryPopup { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WriteSnd)
};
