#pragma once

#include "midi/ObjectTransfer.h"
#include "widgets/StsBut.h"
#include "widgets/stsbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

/** The transfer panel: the range fields, START and CANCEL, the progress text and bar of a
    receive. It owns the ObjectTransfer that talks to the instrument.

    A range ends, or is cancelled, by a call of every listener of the CANCEL button, exactly as
    a click on CANCEL: the owning dialog listens to CANCEL and closes the panel, never from
    inside that call. The panel itself listens to CANCEL too and stops the transfer at once.
    Message thread only.
*/
class ProgBar  : public juce::Component,
                 public stsbutListener,
                 private ObjectTransfer::Listener
{
public:
    enum
    {
        modeReceive = 2012,
        modeTransmit = 2013,
        allKinds = ObjectTransfer::allKinds,
        fullBarWidth = 384,
        originX = 400,
        originY = 300
    };

    ProgBar (MidiCntrState& engine, int width, int height);
    ~ProgBar() override;

    /** Prepares the panel for a kind (999: every kind in turn) in receive or transmit mode; in
        progress-only mode it shows just the progress of a read the owner has already asked for. */
    void start (int kind, int mode, bool progressOnly);

    /** START: reads and clamps the fields and receives the range; with no MIDI output port
        open it starts nothing and says so. */
    void startReceiveRange();

    /** The progress text and bar from the transfer's current number. */
    void showProgress (int position) override;

    /** Shrinks the progress bar to width 1 (the dialogs do it before start). */
    void resetBar();

    static juce::String kindName (int code);

    /** What START says when no MIDI output port is open, and what a range that heard nothing
        at all from the instrument says at its end. */
    static constexpr const char* noPortText = "No MIDI output port is open: choose one in MIDI setup.";
    static constexpr const char* silentText = "the instrument does not answer";

    /** The initial From and To of a kind; (1, 1) for a kind without. */
    static juce::Point<int> initialRange (int code);

    /** A field's number as atoi reads it (blanks, a sign, digits), saturated instead of
        overflowing; a text without digits gives 0. */
    static int parseNumber (const juce::String& text);

    //==============================================================================
    StsBut& getCancelButton() noexcept                  { return *cancelButton; }
    StsBut& getStartButton() noexcept                   { return *startButton; }
    juce::Label& getTitleLabel() noexcept               { return titleLabel; }
    juce::Label& getProgressLabel() noexcept            { return progressLabel; }
    juce::TextEditor& getFromField() noexcept           { return fromField; }
    juce::TextEditor& getToField() noexcept             { return toField; }
    juce::Component& getProgressBar() noexcept          { return bar; }
    ObjectTransfer& getTransfer() noexcept              { return *transfer; }

    int getKind() const noexcept                        { return kind; }
    int getMode() const noexcept                        { return mode; }
    bool isProgressOnly() const noexcept                { return progressOnly; }
    bool isRunning() const noexcept                     { return running; }
    /** START found no output port open: nothing was asked, and the panel has ended itself. */
    bool wasRefusedForNoPort() const noexcept           { return refusedForNoPort; }
    int getFirstId() const noexcept                     { return firstId; }
    int getLastId() const noexcept                      { return lastId; }

    /** One line per range that has ended, kind by kind; a range stopped before its end has
        its line too, with the reason after it. */
    const juce::StringArray& getSummaries() const noexcept { return summaries; }

    /** Stops a running receive at once and keeps the line of what arrived so far, marked with
        the reason ("cancelled"). Nothing more goes out and later replies are dropped. */
    void stopRange (const juce::String& reason);

    /** Tab moves between the two range fields; keys that reach the panel go no further: the
        editor behind it stays untouched. */
    bool keyPressed (const juce::KeyPress& key) override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void stsButtonClicked (StsBut* button, int buttonId) override;

private:
    void kindStarted (int objectType) override;
    void rangeEnded (int objectType) override;
    void objectRequested (int number) override;
    void transferEnded() override;
    void setBarWidth (int width);
    void showBarAt (int number);
    void placeProgressOnly();

    MidiCntrState& engine;
    std::unique_ptr<ObjectTransfer> transfer;

    int kind = 0, mode = 0;
    bool allKindsMode = false, progressOnly = false, running = false, refusedForNoPort = false;
    int firstId = 0, lastId = 0, currentId = 0;
    juce::StringArray summaries;

    juce::Label titleLabel, progressLabel, fromLabel { {}, "From ID#" }, toLabel { {}, "To ID#" };
    juce::TextEditor fromField, toField;
    juce::TextButton trough, bar, focusButton;
    std::unique_ptr<StsBut> cancelButton, startButton;
    juce::Rectangle<int> barArea { originX, originY, fullBarWidth, 24 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgBar)
};
