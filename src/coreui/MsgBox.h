#pragma once
// Every message box of the program goes through MsgBox so that a run without an operator (tests,
// scripted starts) never blocks on one.
#include <QMessageBox>
#include <QString>

#include <functional>

// Shows a modal message box and returns the button the operator chose.
//
// icon: QMessageBox::Critical, Question, Warning, Information or NoIcon.
// defaultButton: the button Enter presses; NoButton means the first of the buttons in the order
// OK, Yes, Abort, Retry, No, Cancel, Ignore (the first button of the old box styles).
//
// When the environment variable MERVANE32_AUTOANSWER is set, nothing is shown: one line
// "title|text" goes to standard error (every CR LF, CR or LF of the text written as the two
// characters "\n") and the answer is returned at once. The variable's value names the answers of the
// boxes in turn, separated by ","; each is a button name ("OK", "Cancel", "Yes", "No", "Abort",
// "Retry", "Ignore", any case). A box whose turn has no answer, or whose named button is not among
// its buttons, takes its default button.
//
// parent: the window the box belongs to. Should that window go while the box waits, the box goes with
// it and answers with its default; a caller whose own window that is checks that it is still there (a
// QPointer) before it touches it again. The system's request to end closes the box as its Escape key
// does (the answer of Cancel, No or its only button) before it closes any window.
QMessageBox::StandardButton MsgBox(const QString &text, QMessageBox::StandardButtons buttons,
    const QString &title, QMessageBox::Icon icon = QMessageBox::NoIcon,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton, QWidget *parent = nullptr);

// In-process tests replace the box with a function of their own (title, text, buttons, default)
// returning the answer; an empty function restores the normal behaviour.
using MsgBoxHook = std::function<QMessageBox::StandardButton(const QString &title, const QString &text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)>;
void MsgBoxSetHook(MsgBoxHook hook);

// True when MsgBox answers without showing anything (a test hook is set, or MERVANE32_AUTOANSWER).
bool MsgBoxUnattended();
