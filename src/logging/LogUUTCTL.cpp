#include "logging/LogUUTCTL.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

const char *const kScanCaption[] = { "UUT SCANNING DISABLED", "UUT SCANNING ENABLED" };
const char *const kLabelText[] = { "Not Installed", "Export OFF", "Export ON" };
// &HFF00 as the system writes it: green.
const QColor kExportColour(0, 255, 0);

} // namespace

LogUUTCTL::LogUUTCTL(QWidget *parent)
    : QWidget(parent)
{
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("fraUUTStatus"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    m_frame->setFont(font);
    auto *grid = new QGridLayout(m_frame);
    for (int n = 1; n <= 8; ++n) {
        auto *b = new QPushButton(QStringLiteral("UUT %1").arg(n), m_frame);
        b->setObjectName(QStringLiteral("chkUUT%1").arg(n));
        b->setCheckable(true);
        b->setAutoFillBackground(true);
        auto *l = new QLabel(m_frame);
        l->setObjectName(QStringLiteral("lbluut%1").arg(n));
        l->setAlignment(Qt::AlignCenter);
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        const int row = (n - 1) / 4 * 2;
        const int col = (n - 1) % 4;
        grid->addWidget(b, row, col);
        grid->addWidget(l, row + 1, col);
        m_buttons[static_cast<size_t>(n - 1)] = b;
        m_labels[static_cast<size_t>(n - 1)] = l;
        // A value set by the program is handled as a click, as the operator's is.
        connect(b, &QPushButton::toggled, this, [this, n](bool checked) { onToggled(n, checked); });
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    PResetUUTButtons();
}

void LogUUTCTL::onToggled(int n, bool checked)
{
    QPushButton *b = chkUUT(n);
    b->setProperty("Tag", checked ? QStringLiteral("2") : QStringLiteral("1"));
    PUpdateUUTLabel(n);
    PSetUUTButtonColor(b, checked);
}

void LogUUTCTL::removeModule(int n)
{
    QPushButton *b = chkUUT(n);
    b->setEnabled(false);
    b->setChecked(false);
    b->setProperty("Tag", QStringLiteral("0"));
    PSetUUTButtonColor(b, false);
}

void LogUUTCTL::PResetUUTButtons()
{
    for (int n = 1; n <= 8; ++n)
        removeModule(n);
    PUpdateUUTLabel(-1);
    m_frame->setTitle(QLatin1String(kScanCaption[0]));
    m_blnScanEnabled = false;
}

void LogUUTCTL::SET_UUT_SCANMODE(qint16 intMode)
{
    if (intMode == 0) {
        m_frame->setTitle(QLatin1String(kScanCaption[0]));
        m_blnScanEnabled = false;
        for (int n = 1; n <= 8; ++n)
            removeModule(n);
        PUpdateUUTLabel(-1);
    } else if (intMode == 1) {
        // Every module still has to be installed on its own.
        m_frame->setTitle(QLatin1String(kScanCaption[1]));
        m_blnScanEnabled = true;
    }
}

void LogUUTCTL::SET_UUT_ENABLE(qint16 intUUTDev, qint16 intMode)
{
    if (!inRange(intUUTDev) || !m_blnScanEnabled)
        return;
    QPushButton *b = chkUUT(intUUTDev);
    if (intMode == 0) {
        removeModule(intUUTDev);
    } else if (intMode == 1) {
        if (b->isEnabled())
            return;
        b->setEnabled(true);
        b->setProperty("Tag", QStringLiteral("1"));
    }
    PUpdateUUTLabel(intUUTDev);
}

bool LogUUTCTL::UUT_DEV_INSTALLED(qint16 intUUTDev) const
{
    return inRange(intUUTDev) && m_blnScanEnabled && chkUUT(intUUTDev)->isEnabled();
}

bool LogUUTCTL::UUT_EXPORT_ENABLED(qint16 intUUTDev) const
{
    return UUT_DEV_INSTALLED(intUUTDev) && chkUUT(intUUTDev)->isChecked();
}

void LogUUTCTL::PUpdateUUTLabel(int n)
{
    for (int i = 1; i <= 8; ++i) {
        if (n != -1 && i != n)
            continue;
        const QPushButton *b = chkUUT(i);
        const int tag = b->isEnabled() ? b->property("Tag").toString().toInt() : 0;
        lbluut(i)->setText(QLatin1String(kLabelText[tag >= 0 && tag <= 2 ? tag : 0]));
    }
}

void LogUUTCTL::PSetUUTButtonColor(QPushButton *button, bool flag)
{
    QPalette p = button->palette();
    p.setColor(QPalette::Button, flag ? kExportColour : palette().color(QPalette::Button));
    button->setPalette(p);
}
