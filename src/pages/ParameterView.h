#pragma once

/** A page that shows engine parameters: told of every change of one it may show while it is
    shown (the main component hands it the changes of its parameter group). */
class ParameterView
{
public:
    virtual ~ParameterView() = default;
    virtual void updateControlFromParameter (int parameter, int value) = 0;
};
