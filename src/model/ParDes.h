#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ObjectNameSource;

/** Turns a value into the text the plug-in shows for it, selected by a value-format id.

    The object model owns one; it holds no data, so every formatter is a static function
    that anything (the host's parameter text, pages, tests) can call without it.
*/
class ParDes  : public juce::Component
{
public:
    ParDes() = default;
    ~ParDes() override;

    /** The text of a value of any value-format id; object names come from `names`. */
    static juce::String getValueText (int formatId, int value, const ObjectNameSource& names);

    /** The value-format id of a program number within its bank: it names the program
        128 * bank + number, the bank being the value of the parameter before it.
    */
    static constexpr int programNumberInBankFormat = 2102;

    /** The text the host sees for a parameter: as getValueText, except that format 2102 adds
        128 times `previousValue`, the value of the parameter just before it.
    */
    static juce::String getParameterText (int formatId, int value, int previousValue,
                                          const ObjectNameSource& names);

    /** Object-reference texts of the value-format ids above 2000. */
    static juce::String getObjectRefText (int formatId, int value, const ObjectNameSource& names);

    static juce::String formatIds100to199 (int formatId, int value);
    static juce::String formatIds200to299 (int formatId, int value);
    static juce::String formatIds300to399 (int formatId, int value);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParDes)
};
