#pragma once

/** Hears the answers to the library window's questions: the asker's request id and the id
    of the button pressed (1201 OK or YES, 1200 NO, 1202 Cancel). */
class textmsgListener
{
public:
    virtual ~textmsgListener() = default;
    virtual void textMessageAnswered (int requestId, int answerId) = 0;
};
