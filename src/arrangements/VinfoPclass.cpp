/*
 * Shows one MIDI channel's virtual parameter table in a grid and lets the user edit a row's
 * controller number or entry value with a QuopCont placed beside that row. The grid and the value
 * editor both report through change messages. An edit request from the grid opens the editor; a
 * value change from the editor is written into the channel's program edit, which is parsed again
 * and its controllers rebound. The editor's opened event and the CLOSE button reach the owner
 * through this dialog's own event queue, and channel and editedRow carry the state these steps
 * share.
 */
#include "arrangements/VinfoPclass.h"
#include "model/VirtualParameterTable.h"
#include "plugin/MidiCntrState.h"
#include "widgets/ArialFont.h"
#include "model/EditorEvent.h"
#include "widgets/EditorColours.h"

namespace
{
    constexpr juce::uint32 headColour = EditorColours::textLight;

    // The dialog's geometry, in its own namespace: the sources are compiled in batches.
    namespace VinfoLayout
    {
        constexpr int gridX = 84, gridY = 56, gridWidth = 810, gridHeight = 540;

        // EDIT, WRITE and CLOSE in a row under the grid.
        struct ButtonSpec { const char* label; int id; int x; };
        // The order matters: the constructor hides buttons[0] and buttons[1], which are EDIT and
        // WRITE.
        const ButtonSpec buttonSpecs[] = { { "EDIT", VinfoPclass::editId, 685 }, { "WRITE", VinfoPclass::writeId, 780 },
                                           { "CLOSE", VinfoPclass::closeId, 875 } };
        constexpr float buttonFontHeight = 12.0f;
        constexpr int buttonBodyHeight = 20;
        constexpr int buttonY = 620, buttonWidth = 80, buttonHeight = 32;

        // The value editor: right of the grid's scroll bar, level with the edited row.
        constexpr int editorWidth = 86, editorHeight = 40;
        // The editor's x is gridX + editorDX, which is 899; its y follows the edited row's cell, 2
        // pixels higher.
        constexpr int editorDX = 815, editorDY = -2;

        // The heading and the column captions over the grid.
        constexpr float headingFontHeight = 14.0f, captionFontHeight = 14.0f;
        const juce::Rectangle<int> headingBounds { 44, 16, 200, 14 };
        constexpr int captionY = 36, captionHeight = 14;
        struct Caption { const char* text; int x, width; };
        const Caption captions[] =
        {
            { "Unique ID#", 56, 100 }, { "Virtual Parameter", 129, 340 }, { "Sub System", 469, 100 },
            { "Assigned to:", 569, 220 }, { "Entry Value", 779, 80 },
        };

        // The editor's name above it and its row below it.
        constexpr float editorTextFontHeight = 12.0f;
        constexpr int editorNameDX = -4, editorNameWidth = 94, editorTextHeight = 14, editorRowGap = 2;
    }
}

VinfoPclass::VinfoPclass (MidiCntrState& e)
    : engine (e)
{
    using namespace VinfoLayout;

    grid = std::make_unique<vptGrid> (engine);
    grid->setBounds (gridX, gridY, gridWidth, gridHeight);
    grid->addChangeListener (this);
    addAndMakeVisible (*grid);

    for (const auto& s : buttonSpecs)
    {
        auto* b = buttons.add (new StsBut (s.label, s.id, 0, false, buttonFontHeight, buttonBodyHeight));
        b->placeButton (s.x, buttonY, buttonWidth, buttonHeight);
        b->setTextColour (juce::Colour (0xFFFFFFFF));
        b->setLampShown (false);
        b->addListener (this);
        addAndMakeVisible (b);
    }

    // EDIT has no action, and WRITE would send the description list instead of the table.
    buttons[0]->setVisible (false);
    buttons[1]->setVisible (false);

    valueEditor = std::make_unique<QuopCont> (engine, engine.getModel());
    valueEditor->setLook (0, 0, editorWidth, editorHeight, 0);
    valueEditor->addChangeListener (this);
    // Added hidden; openCellEditor shows it.
    addChildComponent (*valueEditor);

    setOpaque (true);
}

VinfoPclass::~VinfoPclass()
{
    grid->removeChangeListener (this);
    valueEditor->removeChangeListener (this);
}

//==============================================================================
void VinfoPclass::showForChannel (int newChannel, int x, int y, int width, int height)
{
    // A channel outside 0 to 15 is clamped, so 20 shows channel 15.
    channel = juce::jlimit (0, 15, newChannel);
    shown = true;
    setAlwaysOnTop (false);
    // Clearing the flag first makes the second call take effect even when it was already set,
    // which brings the dialog back on top.
    setAlwaysOnTop (true);
    setVisible (true);
    grid->setChannel (channel);
    setBounds (x, y, width, height);
    repaint();
}

void VinfoPclass::hide()
{
    shown = false;
    setVisible (false);
    setBounds (-4000, -3000, 50, 50);
}

int VinfoPclass::channelProgram() const
{
    const auto& map = engine.getParameterMap();
    // Each channel's entry lies 16 after the previous channel's: channel 2 reads entry 43. A
    // missing entry or any value below 1 gives 1.
    const auto index = channel * 16 + 11;
    const auto value = map.contains (index) ? map.getValue (index) : 0;
    return value < 1 ? 1 : value;
}

//==============================================================================
void VinfoPclass::stsButtonClicked (StsBut* button, int)
{
    const auto index = buttons.indexOf (button);

    // A button not in this dialog's list is ignored.
    if (index < 0)
        return;

    switch (buttons[index]->getId())
    {
        case writeId:
            engine.sendEditBufferDump (channel);
            break;

        case closeId:
            // The word carries the channel and its program; the owner reads it from the queue
            // after the change message.
            eventQueue.post (EditorEvent::make (eventClose, 0, 11, channel, channelProgram()));
            sendChangeMessage();
            break;

        default:
            break;
    }
}

void VinfoPclass::openCellEditor (int row, int column)
{
    using namespace VinfoLayout;

    auto* edit = engine.getModel().getProgramEdit (channel);

    // Only columns 4 and 5 open the editor, and nothing opens when the channel has no program
    // edit.
    if (edit == nullptr || (column != 4 && column != 5))
        return;

    const auto& lists = edit->getControlLists();
    // Column 4 edits the entry's MIDI CC with a range of 1 to 127; column 5 edits its entry value
    // with a range of -1 to 127.
    const auto type = column == 4 ? (int) typeMidiCc : (int) typeEntryValue;

    if (type == typeMidiCc)
        valueEditor->setParameter (2, "MIDI CC", 1, 127, 783);
    else
        valueEditor->setParameter (2, "Entry Value", -1, 127, 783);

    // Opens at the entry's present value.
    valueEditor->setValue (type == typeMidiCc ? lists.getEntryController (row) : lists.getEntryValue (row));

    valueEditor->kind = type;
    valueEditor->channel = channel;
    valueEditor->a1 = 1;
    valueEditor->a2 = 0;
    valueEditor->a3 = 9;
    valueEditor->a4 = row & 0xFF;
    valueEditor->a5 = type;
    // editedRow is the row that handleEditorWords writes to and that paint labels.
    editedRow = row;

    // Beside the row being edited, right of the grid's scroll bar.
    const auto cell = grid->getCellBounds (row, column);
    // Example: a cell at y 68 places the editor at x 899 and y 56 + 68 - 2 = 122.
    valueEditor->setBounds (gridX + editorDX, gridY + cell.getY() + editorDY, editorWidth, editorHeight);
    valueEditor->setVisible (true);
    valueEditor->repaint();

    // When this event reaches the editor's queue, handleEditorWords forwards it to the owner.
    valueEditor->postEvent (eventEditorOpened);
}

//==============================================================================
void VinfoPclass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == grid.get())
    {
        juce::Array<juce::int64> words;
        grid->takeEvents (words);

        // Each eventEditCell word opens the editor at the grid's current selection; other words
        // are dropped.
        for (auto w : words)
            if (w == vptGrid::eventEditCell)
                openCellEditor (grid->getSelectedRow(), grid->getSelectedColumn());

        return;
    }

    if (source == valueEditor.get())
        handleEditorWords();
}

void VinfoPclass::handleEditorWords()
{
    juce::Array<juce::int64> words;
    valueEditor->takeEvents (words);

    for (auto w : words)
    {
        const auto code = EditorEvent::getCode (w);

        if (code == eventValueChanged)
        {
            auto* edit = engine.getModel().getProgramEdit (channel);

            if (edit == nullptr)
                continue;

            // The row itself: the message address carries only its low eight bits.
            const auto row = editedRow;
            // Rows are four bytes apart: row 3 writes its controller number at 19 or its entry
            // value at 18. Any other editor kind gives -1, and nothing is written.
            const auto offset = valueEditor->kind == typeMidiCc ? row * 4 + 7
                                                                : (valueEditor->kind == typeEntryValue ? row * 4 + 6 : -1);

            // When the byte is refused, the table is not parsed again, though the grid still
            // repaints.
            if (row >= 0 && offset >= 0 && edit->setVptByte (offset, valueEditor->getValue()))
            {
                // The grid reads the parsed table: parse it again so it shows the new value, under
                // the edit object's lock as the engine's rebuild parses, then bind the controllers.
                edit->withProgramRecord ([edit] (const juce::MemoryBlock& r)
                {
                    edit->getControlLists().parseByteQuadList (VirtualParameterTable::extractVptBlock (r));
                });

                engine.bindChannelControllers (channel);
            }

            grid->repaint();
        }
        else if (code == eventEditorOpened)
        {
            eventQueue.post (w);
            sendChangeMessage();
            // Only the first opened event in a batch is passed on; any words after it in this
            // batch are left unhandled.
            break;
        }
    }
}

//==============================================================================
void VinfoPclass::paint (juce::Graphics& g)
{
    using namespace VinfoLayout;

    engine.getFeelAndLook().drawBackground (g, 0, 0, getWidth(), getHeight(), 0xFF000000);

    g.setColour (juce::Colour (headColour));
    g.setFont (getArialFont (headingFontHeight, juce::Font::bold));
    g.drawText ("Virtual Parameter Table", headingBounds, juce::Justification::topLeft, false);

    g.setFont (getArialFont (captionFontHeight));

    for (const auto& c : captions)
        g.drawText (c.text, c.x, captionY, c.width, captionHeight, juce::Justification::centred, false);

    // The editor's name sits above it and a one-based row number below it, so editedRow 0 reads
    // Row 1.
    if (valueEditor->isVisible() && editedRow >= 0)
    {
        g.setColour (juce::Colour (EditorColours::textFaint));
        g.setFont (getArialFont (editorTextFontHeight));
        g.drawText (valueEditor->getName(), valueEditor->getX() + editorNameDX, valueEditor->getY() - editorTextHeight,
                    editorNameWidth, editorTextHeight, juce::Justification::centred, false);
        g.drawText ("Row " + juce::String (editedRow + 1), valueEditor->getX(), valueEditor->getBottom() + editorRowGap,
                    editorWidth, editorTextHeight, juce::Justification::centred, false);
    }
}
