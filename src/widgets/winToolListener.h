#pragma once

/** Told of a click on a window tool: 120 minimise, 121 maximise or restore, 122 close. */
class winToolListener
{
public:
    virtual ~winToolListener() = default;
    virtual void winToolClicked (int tool) = 0;
};
