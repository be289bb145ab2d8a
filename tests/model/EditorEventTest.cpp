/*
 * Checks that EditorEvent::make packs a code, id, type, channel and value into one word, and that
 * the value reads back as signed, unsigned and parameter values without disturbing the other
 * fields.
 */
#include "model/EditorEvent.h"

#include <gtest/gtest.h>

TEST (EditorEvent, TheValueFieldReadThreeWays)
{
    struct Case { int posted, signedValue, unsignedValue, parameterValue; };

    // make() keeps the low 16 bits; the parameter reading turns negative only from 32,770.
    const Case cases[] =
    {
        { 5,        5,       5,     5 },
        { -1,      -1,   65535,    -1 },
        { 32767, 32767,  32767, 32767 },
        { 32768, -32768, 32768, 32768 },
        { 32769, -32767, 32769, 32769 },
        { 32770, -32766, 32770, -32766 },
        { 65535,    -1,  65535,    -1 },
    };

    for (const auto& c : cases)
    {
        // Only the value changes between cases. For 32770 the signed and parameter readings are
        // both 32770 - 65536 = -32766.
        const auto word = EditorEvent::make (EditorEvent::parameterChanged, 2305, 114, 15, c.posted);

        EXPECT_EQ (EditorEvent::getValue (word), c.signedValue) << c.posted;
        EXPECT_EQ (EditorEvent::getUnsignedValue (word), c.unsignedValue) << c.posted;
        EXPECT_EQ (EditorEvent::getParameterValue (word), c.parameterValue) << c.posted;

        // the other fields are untouched by the value
        EXPECT_EQ (EditorEvent::getCode (word), EditorEvent::parameterChanged);
        EXPECT_EQ (EditorEvent::getId (word), 2305);
        EXPECT_EQ (EditorEvent::getType (word), 114);
        EXPECT_EQ (EditorEvent::getChannel (word), 15);
    }
}
