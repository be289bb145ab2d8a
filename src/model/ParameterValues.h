#pragma once

/** Raw parameter values by engine parameter index: what the arrangement bank reads and writes
    of the engine's parameter map. An index outside the store reads 0 and writes nothing.
*/
class ParameterValues
{
public:
    virtual ~ParameterValues() = default;

    virtual int getValue (int index) const noexcept = 0;
    virtual void setValue (int index, int rawValue) noexcept = 0;
};
