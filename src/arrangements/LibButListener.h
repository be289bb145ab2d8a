#pragma once

class LibBut;

/** Hears the clicks of the library window's buttons. */
class LibButListener
{
public:
    virtual ~LibButListener() = default;
    virtual void libButtonClicked (LibBut* button, int id) = 0;
};
