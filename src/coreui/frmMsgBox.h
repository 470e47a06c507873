#pragma once
// The programs' own message dialog. It takes a prompt, a title and a button-and-icon code in the old
// platform's message box numbering, wraps the prompt by measuring the text, grows until the text fits
// above the buttons, and answers with the number of the button pressed. The profile editor asks all
// its questions in it (through FShowMsgBox), and Ovelin's window does too.
//
// Button sets (Buttons & 7): 0 OK, 1 OK Cancel, 3 Yes No Cancel, 4 Yes No, 5 Cancel; any other set
// (2, 6, 7) would leave a dialog without a button, so it shows OK. Icons: Buttons & 48 = 16 critical,
// 32 question, 48 warning; Buttons & 64 information (in place of any of those). Answers: 1 OK,
// 2 Cancel, 6 Yes, 7 No; 0 when no button was pressed (the dialog could not be shown, or the program's
// end closed it).
//
// Lengths are twips (1/15 pixel), as the dialog's layout rules are written in them.
#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

class frmMsgBox : public QDialog
{
    Q_OBJECT
public:
    explicit frmMsgBox(QWidget *parent = nullptr);

    // Set by the caller before SetupMsgbox.
    QString Prompt;
    QString Title;
    qint16 Buttons = 0;
    // Width of the calling window in twips: the dialog grows no wider than ParentWidth - 200.
    qint16 ParentWidth = 0;
    // Read after the dialog has closed.
    qint16 retVal = 0;
    bool isLoaded = true;

    // Lays the dialog out from Title, Prompt, Buttons and ParentWidth; does not show it. A prompt
    // wider than the dialog is wrapped at its blanks (a wrapped line keeps its trailing blank before
    // the CR LF); the dialog then widens in steps of 200 while the lines nearly fill it and it is
    // narrower than ParentWidth - 200, else grows 200 downwards, until the text lies at least 100
    // above the buttons. A word wider than any line the dialog can take stands on a line of its own.
    void SetupMsgbox();
    // The prompt as laid out: wrapped lines joined by CR LF.
    QString MessageText() const { return m_message; }

    // Geometry in twips, for the callers that centre the dialog and for tests.
    int WidthTwips() const { return m_width; }
    int HeightTwips() const { return m_height; }
    int LeftOf(const QWidget *w) const;
    int TopOf(const QWidget *w) const;
    // The width and height the text of a label takes, in twips.
    int TextWidthTwips(const QString &text) const;
    int TextHeightTwips(const QString &text) const;

    QLabel *imgIcon = nullptr;
    QLabel *lblMessage = nullptr;
    QLabel *lblCheck = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdYes = nullptr;
    QPushButton *cmdNo = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Where a copy of the dialog writes a layout failure (Ovelin: its log). The layout never loops
    // without bound; reaching its bound is such a failure.
    static void SetLayoutErrorReport(std::function<void(const QString &text)> report);

    // Escape (and any other rejection) answers nothing: no button is the cancel button.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void press(qint16 answer);
    void place(QWidget *w, int left, int top);
    void applyGeometry();
    void wrapPrompt();

    int m_width = 6225;
    int m_height = 1935;
    bool m_pressed = false;
    QString m_message;
};

// Asks one question in a new frmMsgBox and returns the answer (see above). The dialog is centred
// over `over` (the screen when null), takes over's width as ParentWidth and over's caption as title
// when title is empty, and is modal: while it waits, timers and other windows go on running. It is
// not a child of `over`, so a caller that is deleted meanwhile cannot take the dialog with it.
//
// Unattended runs never block: a hook set with FMsgBoxSetHook answers in its place; otherwise, when
// MsgBox would answer itself (MERVANE32_AUTOANSWER, or MsgBox's own test hook), the question goes
// through MsgBox, which takes its answer from the same list and writes the same "title|text" line.
qint16 FShowMsgBox(QWidget *over, const QString &prompt, qint16 buttons, const QString &title);

// In-process tests answer the dialog with a function of their own (title, prompt, buttons code)
// returning the answer number; an empty function restores the normal behaviour.
using frmMsgBoxHook = std::function<qint16(const QString &title, const QString &prompt, qint16 buttons)>;
void FMsgBoxSetHook(frmMsgBoxHook hook);
