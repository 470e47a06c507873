#pragma once
// The step machine under the chamber and port wizards, without any widget: the mode, the current step,
// the two code tables, the navigation buttons and their enabling, the status line with its code
// ranges and colours, the step pages, and the list views with their selection gates. A wizard derives
// from it and supplies its checks, its Finish, what entering a step does and its message table; its
// window (frmWizardFrame) renders this state and forwards the operator's clicks and keys.
//
// Lists are held here as plain rows (WizList) so that every choice, check and Finish runs and is
// tested without a window; the window mirrors them into list views.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <map>
#include <optional>
#include <vector>

// The three modes a step wizard opens in.
enum WizardControlMode : qint16 {
    wmDefine = 1,
    wmEdit = 2,
    wmDelete = 3,
};

// How the status line is coloured: by the range of the code it shows.
enum class WizardTone {
    Prompt, // window text on window background: prompts, "please wait", codes of 3000 and above, negative
    Error, // white on red: 1000 to 1999
    Success, // window text on green: 2000 to 2999
};
WizardTone FWizardTone(qint32 code);
// Text and background colours of a tone.
QColor FToneForeground(WizardTone tone);
QColor FToneBackground(WizardTone tone);

// The text of a code that has none: "Undefined error code - " and the number.
QString FUndefinedCodeText(qint32 code);
// A code's text with why the change was not stored after it (the text alone when reason is empty).
QString FWithReason(const QString &codeText, const QString &reason);
// The common tails of the message tables.
inline constexpr const char *kNextTail = " then click the 'Next' button to continue.";
inline constexpr const char *kFinishTail = " then click the 'Finish' button to accept.";

// One row of a list view: the text (cell 0) and its sub-items (cells 1...), the row's key and tool tip,
// and the check mark of a list with check boxes.
struct WizRow {
    QStringList cells;
    QVariant tag;
    QString toolTip;
    bool checked = false;

    // Cell i, or an empty text when the row has fewer cells.
    QString Cell(int i) const { return i >= 0 && i < cells.size() ? cells.at(i) : QString(); }
};

// How a list column is sized when the window lays the list out (W the list's width, w1 the width of
// the first column).
struct WizColumn {
    enum Kind {
        Design, // keeps its designed width
        Hidden, // width 0
        OfRest, // share x (W - w1)
        OfAll, // share x W
        Fill, // what the other columns leave of W
    };
    QString header;
    Kind kind = Design;
    double share = 0;
    Qt::Alignment align = Qt::AlignLeft;
};

// The pixel widths of the columns for a list of width W whose first column is w1 wide (designWidths
// gives the designed width of each column, missing ones 0).
QVector<int> FColumnWidths(const QVector<WizColumn> &columns, int W, const QVector<int> &designWidths);

// A list view's content and selection as the wizard keeps it.
struct WizList {
    QVector<WizRow> rows;
    QVector<WizColumn> columns;
    int selected = -1; // the selected row (single selection), -1 none
    bool gate = true; // selection gate: a row click counts as a choice only while it is armed
    bool enabled = true;
    bool visible = true;
    QColor background; // invalid: the design colour
    int scrollTo = -1; // a row to scroll into view at the next render, -1 none
    int generation = 0; // changes whenever rows or columns change, so the window refills the view

    void Clear()
    {
        rows.clear();
        selected = -1;
        ++generation;
    }
    // Adds a row and returns its index.
    int Add(WizRow row)
    {
        rows.append(std::move(row));
        ++generation;
        return int(rows.size()) - 1;
    }
    void SetColumns(QVector<WizColumn> c)
    {
        columns = std::move(c);
        ++generation;
    }
    bool IsSelected(int row) const { return row >= 0 && row == selected; }
    const WizRow *Row(int i) const { return i >= 0 && i < rows.size() ? &rows.at(i) : nullptr; }
    // Unselects every row (PClearListSelection).
    void ClearSelection() { selected = -1; }
};

class WizardFrame
{
public:
    // lastStep: the index of the last step; tableSize: the entries of the two code tables.
    WizardFrame(int lastStep, int tableSize);
    virtual ~WizardFrame();
    WizardFrame(const WizardFrame &) = delete;
    WizardFrame &operator=(const WizardFrame &) = delete;

    // ----- mode and steps -----
    qint16 ControlMode() const { return m_controlMode; }
    void setControlMode(qint16 intMode) { m_controlMode = intMode; }
    int Step() const { return m_intStep; }
    int LastStep() const { return m_lastStep; }
    // The step page shown, -1 when every page is hidden.
    int VisiblePage() const { return m_visiblePage; }

    // The step switch: hides the current page, shows page n, lets the wizard enter the step (prompt,
    // focus, Finish armed on the last step), shows the prompt (or blanks the line once after a Finish)
    // and enables the buttons.
    void PGotoStep(int n);
    // Stores the step and enables Back, Next and Finish for it.
    void PSetNavButtons(int n);
    // Hides every step page (the reset does this before it shows step 0).
    void PHideAllPages();

    // The navigation click, index 0 Close / Cancel, 1 Back, 2 Next, 3 Finish. Close only marks the
    // window for unloading (CloseRequested); the window does the rest.
    void NavClick(int index);
    bool CloseRequested() const { return m_closeRequested; }
    // The navigation strip (picNav): disabled while a click runs.
    bool NavEnabled() const { return m_navEnabled; }
    void setNavEnabled(bool on) { m_navEnabled = on; }
    bool BackEnabled() const { return m_backEnabled; }
    bool NextEnabled() const { return m_nextEnabled; }
    bool FinishEnabled() const { return m_finishButtonEnabled; }
    // Disables the Finish button at once (a deletion must not start twice).
    void DisableFinish()
    {
        m_blnFinishEnabled = false;
        m_finishButtonEnabled = false;
    }

    // ----- status line -----
    // The text of a code (the wizard's table, else "Undefined error code - "); sets the line's tone by
    // the code's range.
    QString FGetMessageText(qint32 code);
    // The line's caption becomes one blank and the text; the tone stays.
    void PShowMessage(const QString &text);
    // Shows a code's text (FGetMessageText, then PShowMessage).
    void PShowCode(qint32 code) { PShowMessage(FGetMessageText(code)); }
    QString StatusCaption() const { return m_statusCaption; }
    WizardTone StatusTone() const { return m_statusTone; }

    // ----- code tables -----
    qint32 StepResult(int i) const { return At(m_intStepResult, i); }
    qint32 StepStatus(int i) const { return At(m_intStepStatus, i); }
    void SetStepStatus(int i, qint32 code) { SetAt(m_intStepStatus, i, code); }
    void SetStepResult(int i, qint32 code) { SetAt(m_intStepResult, i, code); }
    // Every result -1 and every status statusAfterReset.
    void PResetCodeTables(qint32 statusAfterReset);

    // ----- lists -----
    // The list of that control name; an unknown name gets an empty list of its own, never a failure.
    WizList &List(const QString &name) { return m_lists[name]; }
    const std::map<QString, WizList> &Lists() const { return m_lists; }
    // The selection gates as the list events set them: a key or a release on the list arms its gate;
    // a press arms it too and, beside the rows, clears the list's selection and runs the wizard's
    // empty-choice handler.
    void ListKeyDown(const QString &name) { List(name).gate = true; }
    void ListMouseUp(const QString &name) { List(name).gate = true; }
    void ListMouseDown(const QString &name, bool rowUnderPointer);
    // A row click: the view says whether the row is selected after the click. The wizard's row
    // handler decides whether it is a choice (TakeChoice).
    void ListItemClick(const QString &name, int row, bool rowSelected);
    // A key typed into a list (KeyPress): the wizard may run Next on Enter and swallow keys; the key to
    // pass on, 0 when swallowed.
    virtual int ListKeyPress(const QString &name, int keyAscii);

    // ----- focus -----
    // The control the wizard wants focused next (its name), taken once by the window.
    QString TakeFocusRequest()
    {
        QString s = m_focusRequest;
        m_focusRequest.clear();
        return s;
    }
    void RequestFocus(const QString &controlName) { m_focusRequest = controlName; }

    // Called when the status line changes, so that a window can show it before a long step runs.
    void setRefreshHook(std::function<void()> hook) { m_refresh = std::move(hook); }

protected:
    // Runs the check of the current step in the current mode; the code to show, 0 to go on.
    virtual qint32 FCheckStep() = 0;
    // The mode's Finish: 0 on success, else the error code; a change the database refused also
    // leaves what it said in m_finishReason, shown after the code's text.
    virtual qint32 FFinish() = 0;
    // What entering step n does besides the page switch: focus, Finish armed on the last step, the
    // review filled. Returns the prompt code to show.
    virtual qint32 EnterStep(int n) = 0;
    // The wizard's text of a code, or nothing when the table has none.
    virtual std::optional<QString> MessageText(qint32 code) const = 0;
    // Runs before every navigation click (the port wizard clears a frame colour here).
    virtual void BeforeNavClick(int) { }
    // Row click, press beside the rows: per list.
    virtual void OnRowClick(const QString &, int) { }
    virtual void OnEmptyClick(const QString &) { }

    // The row click taken as a choice only when the row is selected and the gate armed; the gate is
    // then disarmed and the row scrolled into view.
    bool TakeChoice(const QString &name, int row);

    void Refresh()
    {
        if (m_refresh)
            m_refresh();
    }

    qint16 m_controlMode = wmDefine;
    int m_intStep = 0;
    std::vector<qint32> m_intStepResult;
    std::vector<qint32> m_intStepStatus;
    bool m_blnFinishEnabled = false;
    bool m_blnSkipPrompt = false;
    QString m_finishReason;

private:
    static qint32 At(const std::vector<qint32> &v, int i)
    {
        return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : 0;
    }
    static void SetAt(std::vector<qint32> &v, int i, qint32 code)
    {
        if (i >= 0 && size_t(i) < v.size())
            v[size_t(i)] = code;
    }

    int m_lastStep;
    int m_visiblePage = -1;
    bool m_closeRequested = false;
    bool m_navEnabled = true;
    bool m_backEnabled = false;
    bool m_nextEnabled = true;
    bool m_finishButtonEnabled = false;
    QString m_statusCaption;
    WizardTone m_statusTone = WizardTone::Prompt;
    QString m_focusRequest;
    std::map<QString, WizList> m_lists;
    std::function<void()> m_refresh;
};
