#pragma once

#include <juce_core/juce_core.h>

/** The 64-bit word through which widgets tell their owners what happened.

    Layout: code in bits 48-63, id in bits 32-47, type (kind) in bits 20-31, channel in bits
    16-19 and the value in bits 0-15, read back as a signed 16-bit number.
*/
namespace EditorEvent
{
    /** The codes (bits 48-63). Several posters share a number; each name says who posts it. */
    enum Code
    {
        parameterChanged    = 1,    // the engine: a parameter took a new value
        valueDragged        = 1,    // a value control dragged to a new value
        mouseEntered        = 2,
        mouseExited         = 3,
        valueClicked        = 4,    // a click on a plain value or list box
        switchToggled       = 6,
        itemChosen          = 7,    // a list row or chooser item picked
        valueStepped        = 7,    // a mouse-wheel notch or the click of a cycling switch
        pageRequest         = 12,   // a page asked for by object type (a name slot's click)
        closeRequest        = 13,
        itemSelected        = 14,   // a list selection moved without a choice
        infoPanelRequest    = 16,   // open the channel's virtual parameter table
        instrumentValue     = 17,   // a control that talks to the instrument sent its value
        instrumentClick     = 18,   // a click on such a control's button box
        writeStoreRequest   = 20,   // open the write dialog to store the object under a number
        writeDumpRequest    = 21,   // open the write dialog to send the object as a dump
        writeFinished       = 26,   // the write dialog read the object back
        midiSetupRequest    = 27,   // the write dialog: close it and open the MIDI setup
        numberRightPress    = 88,   // a right-button press on a list's number column
        nameRightPress      = 91    // a right-button press elsewhere in a list row
    };

    /** The type field of the words of lists, choosers and dialogs: what is being chosen (not
        an object type code). The FX slots go by the slot of their chain in the channel block. */
    enum SelectorType
    {
        selectorInsertChain = 0,
        selectorAux1Chain   = 3,
        selectorAux2Chain   = 6,
        selectorPrograms    = 11,
        selectorMultis      = 114
    };

    /** Builds a word; type and channel share bits 16-31 as type * 16 + channel. */
    inline juce::int64 make (int code, int id, int type, int channel, int value) noexcept
    {
        const auto typeAndChannel = (juce::uint64) (juce::uint16) (type * 16 + channel);

        return (juce::int64) (((juce::uint64) (juce::uint16) code << 48)
                              | ((juce::uint64) (juce::uint16) id << 32)
                              | (typeAndChannel << 16)
                              | (juce::uint64) (juce::uint16) value);
    }

    inline int getCode (juce::int64 word) noexcept      { return (int) (((juce::uint64) word >> 48) & 0xFFFF); }
    inline int getId (juce::int64 word) noexcept        { return (int) (((juce::uint64) word >> 32) & 0xFFFF); }
    inline int getType (juce::int64 word) noexcept      { return (int) (((juce::uint64) word >> 20) & 0xFFF); }
    inline int getChannel (juce::int64 word) noexcept   { return (int) (((juce::uint64) word >> 16) & 0xF); }
    inline int getValue (juce::int64 word) noexcept     { return (int) (juce::int16) (juce::uint16) ((juce::uint64) word & 0xFFFF); }

    /** The value field as an unsigned number, 0 to 65535 (the object numbers of the dialogs). */
    inline int getUnsignedValue (juce::int64 word) noexcept { return (int) ((juce::uint64) word & 0xFFFF); }

    /** The value of one of the engine's parameterChanged words.

        The engine posts a parameter's value through make(), which keeps only its low 16 bits,
        so a negative value arrives as 65,536 plus the value. The line between positive and
        negative sits at 32,770 rather than at getValue()'s 32,768: 32,768 and 32,769 still read
        as positive, 32,770 reads as -32,766. Parameter values lie far from either line.
    */
    inline int getParameterValue (juce::int64 word) noexcept
    {
        const auto raw = getUnsignedValue (word);
        return raw >= 32770 ? raw - 65536 : raw;
    }
}
