#pragma once
// The operator as the engine and the senders ask them: the server has no widgets of its own, so the
// window side implements this (the server window, or the set-up pages' stand-in while no window is
// there) and the engine holds it (AlertEngine::setOperator). Without one nobody is asked.
#include <QString>

class AlertOperator
{
public:
    virtual ~AlertOperator() = default;
    // The window's message box: buttons in the old numbering (0 OK alone, 1 OK and Cancel, 4 Yes and
    // No, plus icon bits); returns 1 OK, 2 Cancel, 6 Yes, 7 No, and 0 after an error.
    virtual int ProfileMsgBox(const QString &prompt, int buttons, const QString &title) = 0;
    // A warning with an OK button alone: a test send the operator started lacks its address or number.
    virtual void Warning(const QString &text, const QString &title) = 0;
};
