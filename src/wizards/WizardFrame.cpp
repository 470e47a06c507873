/*
 * Implements the widget-free step machine: code ranges map to tones and texts, and FColumnWidths
 * computes pixel widths from column kinds. Navigation flows from NavClick through the wizard's
 * FCheckStep or FFinish into PGotoStep, which calls EnterStep, shows the prompt and sets the
 * buttons. The list handlers only arm or clear the selection gates and the selection, and
 * TakeChoice consumes a gate. Status changes go through PShowMessage, which calls the refresh
 * hook.
 */
#include "wizards/WizardFrame.h"

WizardTone FWizardTone(qint32 code)
{
    // For example, 1500 gives Error, 2100 gives Success, and 3000 or -5 give Prompt.
    if (code >= 1000 && code <= 1999)
        return WizardTone::Error;
    if (code >= 2000 && code <= 2999)
        return WizardTone::Success;
    return WizardTone::Prompt;
}

QColor FToneForeground(WizardTone tone)
{
    // &H80000008 window text, &H00FFFFFF white.
    return tone == WizardTone::Error ? QColor(Qt::white) : QColor(Qt::black);
}

QColor FToneBackground(WizardTone tone)
{
    switch (tone) {
    case WizardTone::Error:
        return QColor(255, 0, 0);
    case WizardTone::Success:
        return QColor(0, 255, 0);
    case WizardTone::Prompt:
        break;
    }
    return QColor(Qt::white); // &H80000005 window background
}

QString FUndefinedCodeText(qint32 code)
{
    return QStringLiteral("Undefined error code - ") + QString::number(code);
}

QString FWithReason(const QString &codeText, const QString &reason)
{
    if (reason.isEmpty())
        return codeText;
    // A single space is inserted unless the text already ends in one: "Saved." and "x" give
    // "Saved. x".
    return codeText + (codeText.endsWith(u' ') ? QString() : QStringLiteral(" ")) + reason;
}

QVector<int> FColumnWidths(const QVector<WizColumn> &columns, int W, const QVector<int> &designWidths)
{
    QVector<int> out;
    // w1 is always the first designed width, whatever kind column 0 has.
    const int w1 = designWidths.value(0);
    for (int i = 0; i < columns.size(); ++i) {
        const WizColumn &c = columns.at(i);
        switch (c.kind) {
        case WizColumn::Design:
            out << designWidths.value(i);
            break;
        case WizColumn::Hidden:
            out << 0;
            break;
        case WizColumn::OfRest:
            // int() truncates, and qMax clamps to 0 when W is smaller than w1.
            out << qMax(0, int(c.share * (W - w1)));
            break;
        case WizColumn::OfAll:
            out << qMax(0, int(c.share * W));
            break;
        case WizColumn::Fill:
            out << 0;
            break;
        }
    }
    // Fill columns are resolved in a second pass, once every fixed width is known. With W 400,
    // design widths [100, 80] and kinds [Design, OfRest 0.5, Fill], the first pass gives [100,
    // 150, 0], and the Fill column then gets 400 - 250 = 150. A second Fill column sees the first
    // one's width and gets whatever is left.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).kind != WizColumn::Fill)
            continue;
        int others = 0;
        for (int j = 0; j < out.size(); ++j)
            if (j != i)
                others += out.at(j);
        out[i] = qMax(0, W - others);
    }
    return out;
}

WizardFrame::WizardFrame(int lastStep, int tableSize)
    : m_intStepResult(size_t(tableSize), -1)
    , m_intStepStatus(size_t(tableSize), 0)
    , m_lastStep(lastStep)
{
}

WizardFrame::~WizardFrame() = default;

void WizardFrame::PResetCodeTables(qint32 statusAfterReset)
{
    std::fill(m_intStepResult.begin(), m_intStepResult.end(), -1);
    std::fill(m_intStepStatus.begin(), m_intStepStatus.end(), statusAfterReset);
}

void WizardFrame::PHideAllPages()
{
    m_visiblePage = -1;
}

void WizardFrame::PGotoStep(int n)
{
    m_visiblePage = n;
    // Finish is disarmed before EnterStep so that only the wizard's step entry can arm it;
    // PSetNavButtons then copies the flag onto the button.
    m_blnFinishEnabled = false;
    const qint32 prompt = EnterStep(n);
    // The skip flag blanks the line once and is then cleared; the tone stays as it was.
    if (m_blnSkipPrompt) {
        m_blnSkipPrompt = false;
        PShowMessage(QString());
    } else {
        PShowMessage(FGetMessageText(prompt));
    }
    PSetNavButtons(n);
}

void WizardFrame::PSetNavButtons(int n)
{
    m_intStep = n;
    // With lastStep 0, step 0 takes this branch, so Next stays enabled.
    if (n <= 0) {
        m_backEnabled = false;
        m_nextEnabled = true;
    } else if (n >= m_lastStep) {
        m_backEnabled = true;
        m_nextEnabled = false;
    } else {
        m_backEnabled = true;
        m_nextEnabled = true;
    }
    m_finishButtonEnabled = m_blnFinishEnabled;
}

void WizardFrame::NavClick(int index)
{
    // The hook runs for every index, including disabled buttons and unknown ones.
    BeforeNavClick(index);
    switch (index) {
    case 0:
        m_closeRequested = true;
        return;
    case 1:
        if (!m_backEnabled)
            return;
        // In delete mode Back always returns to step 0 and Next jumps straight to the last step.
        PGotoStep(m_controlMode == wmDelete ? 0 : m_intStep - 1);
        return;
    case 2: {
        if (!m_nextEnabled)
            return;
        const qint32 code = FCheckStep();
        // A nonzero check code is shown and the step does not change.
        if (code != 0) {
            PShowCode(code);
            return;
        }
        PGotoStep(m_controlMode == wmDelete ? m_lastStep : m_intStep + 1);
        return;
    }
    case 3: {
        if (!m_finishButtonEnabled)
            return;
        // The reason is cleared first so that an earlier Finish's reason cannot trail this one's
        // text.
        m_finishReason.clear();
        qint32 code = FFinish();
        if (code == 0)
            code = m_controlMode == wmEdit ? 2100 : m_controlMode == wmDelete ? 2200 : 2000;
        PShowMessage(FWithReason(FGetMessageText(code), m_finishReason));
        return;
    }
    default:
        return;
    }
}

QString WizardFrame::FGetMessageText(qint32 code)
{
    // The tone follows the code even when the wizard has no text for it.
    m_statusTone = FWizardTone(code);
    if (std::optional<QString> text = MessageText(code))
        return *text;
    return FUndefinedCodeText(code);
}

void WizardFrame::PShowMessage(const QString &text)
{
    m_statusCaption = u' ' + text;
    Refresh();
}

void WizardFrame::ListMouseDown(const QString &name, bool rowUnderPointer)
{
    WizList &l = List(name);
    // Every press arms the gate, and a press beside the rows also clears the selection.
    l.gate = true;
    if (rowUnderPointer)
        return;
    l.ClearSelection();
    OnEmptyClick(name);
}

void WizardFrame::ListItemClick(const QString &name, int row, bool rowSelected)
{
    WizList &l = List(name);
    // Rows outside the list are ignored, and a deselection clears the selection only when it was
    // that row.
    if (!l.Row(row))
        return;
    if (rowSelected)
        l.selected = row;
    else if (l.selected == row)
        l.selected = -1;
    OnRowClick(name, row);
}

int WizardFrame::ListKeyPress(const QString &, int keyAscii)
{
    return keyAscii;
}

bool WizardFrame::TakeChoice(const QString &name, int row)
{
    WizList &l = List(name);
    // A successful choice disarms the gate, so a repeated call fails until a key, press or release
    // arms it again.
    if (!l.IsSelected(row) || !l.gate)
        return false;
    l.gate = false;
    l.scrollTo = row;
    return true;
}
