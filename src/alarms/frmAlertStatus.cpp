#include "alarms/frmAlertStatus.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

#include "alarms/OvelinLink.h"
#include "coreui/ChildWindowFrame.h"
#include "coreui/CloseReason.h"
#include "coreui/MainWindowServices.h"

QPointer<frmAlertStatus> frmAlertStatus::s_instance;

namespace
{
constexpr int kBeatCheckMs = 5000;
// 2970 x 2220 twips at 15 twips a pixel.
constexpr int kWidth = 198;
constexpr int kHeight = 148;
} // namespace

frmAlertStatus::frmAlertStatus()
{
    setObjectName(QStringLiteral("frmAlertStatus"));
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    // The window is disabled so that it takes no input, yet it must stay readable: disabled draws
    // as enabled.
    QPalette readable = palette();
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
             QPalette::Window, QPalette::Base, QPalette::Highlight, QPalette::HighlightedText })
        readable.setColor(QPalette::Disabled, role, readable.color(QPalette::Active, role));
    setPalette(readable);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    lblTitle = new QLabel(QStringLiteral("Ovelin Status Display"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setMinimumHeight(20);
    lblTitle->setStyleSheet(QStringLiteral("background: palette(highlight); color: palette(highlighted-text);"
                                           "font: bold 9pt \"Arial\";"));
    outer->addWidget(lblTitle);

    auto *picICon = new QWidget(this);
    picICon->setObjectName(QStringLiteral("picICon"));
    picICon->setAutoFillBackground(true);
    QPalette pal = picICon->palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    picICon->setPalette(pal);
    auto *grid = new QGridLayout(picICon);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(4);
    const char *captions[] = { "Ovelin", "System", "EMail", "Fax " };
    for (int i = 0; i < 4; ++i) {
        auto *caption = new QLabel(QString::fromLatin1(captions[i]), picICon);
        caption->setObjectName(QStringLiteral("lblDisplay%1").arg(i + 1));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(caption, i, 0);
        lblAlertSts[i] = new QLabel(picICon);
        lblAlertSts[i]->setObjectName(QStringLiteral("lblAlertSts%1").arg(i));
        lblAlertSts[i]->setAlignment(Qt::AlignCenter);
        lblAlertSts[i]->setFrameShape(QFrame::Box);
        lblAlertSts[i]->setStyleSheet(QStringLiteral("background: palette(window); color: black;"));
        // Room for the longest text the column shows, in the window's own font.
        lblAlertSts[i]->setMinimumWidth(
            lblAlertSts[i]->fontMetrics().horizontalAdvance(QStringLiteral("Stopped - Error")) + 8);
        grid->addWidget(lblAlertSts[i], i, 1);
        caption->setBuddy(lblAlertSts[i]);
    }
    auto *beatCaption = new QLabel(QStringLiteral("KA Beat"), picICon);
    beatCaption->setObjectName(QStringLiteral("lblDisplay0"));
    beatCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(beatCaption, 4, 0);
    shpBeat = new QLabel(picICon);
    shpBeat->setObjectName(QStringLiteral("shpBeat"));
    beatCaption->setBuddy(shpBeat);
    shpBeat->setFixedSize(16, 16);
    grid->addWidget(shpBeat, 4, 1, Qt::AlignCenter);
    // The columns share the width as designed (1215 and 1575 twips) and the rows the height; the
    // window grows the controls, never the fonts.
    grid->setColumnStretch(0, 1215);
    grid->setColumnStretch(1, 1575);
    for (int row = 0; row < 5; ++row)
        grid->setRowStretch(row, 1);
    outer->addWidget(picICon, 1);
    SetLamp(false);
    // The design size, or more when the fonts need it to show every text whole.
    setMinimumSize(minimumSizeHint());
    resize(sizeHint());

    tmrKABeatCheckTimer = new QTimer(this);
    tmrKABeatCheckTimer->setInterval(kBeatCheckMs);
    connect(tmrKABeatCheckTimer, &QTimer::timeout, this, &frmAlertStatus::tmrKABeatCheck_Timer);
    tmrKABeatCheckTimer->start();
}

QSize frmAlertStatus::sizeHint() const
{
    return QSize(kWidth, kHeight).expandedTo(minimumSizeHint());
}

frmAlertStatus::~frmAlertStatus()
{
    Form_Unload();
}

frmAlertStatus *frmAlertStatus::Current()
{
    return s_instance.data();
}

bool frmAlertStatus::FStartMonitor(OvelinLink *server)
{
    if (!s_instance) {
        s_instance = new frmAlertStatus();
        // Top right of the main window's client area, behind the chamber windows, taking no input.
        if (QMdiArea *mdi = FMainMdiArea()) {
            QMdiSubWindow *sub = AddChildWindow(mdi, s_instance, Qt::SubWindow | Qt::CustomizeWindowHint);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->adjustSize();
            sub->move(mdi->viewport()->width() - sub->width(), 0);
            sub->lower();
            sub->setEnabled(false);
        } else {
            s_instance->setEnabled(false);
        }
    }
    return s_instance->Bind(server);
}

bool frmAlertStatus::Bind(OvelinLink *server)
{
    if (m_blnStarted)
        return false;
    if (m_AlertServer)
        disconnect(m_AlertServer, nullptr, this, nullptr);
    m_AlertServer = server;
    if (!server) {
        lblAlertSts[0]->setText(QStringLiteral("Not Started"));
        m_blnStarted = false;
        return false;
    }
    connect(server, &OvelinLink::ServerStatus, this, &frmAlertStatus::m_AlertServer_ServerStatus);
    lblAlertSts[0]->setText(QStringLiteral("Started"));
    SetLamp(true);
    m_blnBeat = true;
    m_blnStarted = true;
    return true;
}

void frmAlertStatus::PCloseMonitor()
{
    if (!s_instance)
        return;
    frmAlertStatus *window = s_instance;
    window->Form_Unload();
    s_instance = nullptr;
    PCloseWindow(window, crProgram);
}

void frmAlertStatus::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    if (s_instance == this)
        s_instance = nullptr;
    QWidget::closeEvent(event);
}

void frmAlertStatus::Form_Unload()
{
    tmrKABeatCheckTimer->stop();
    if (m_AlertServer)
        disconnect(m_AlertServer, nullptr, this, nullptr);
    m_AlertServer = nullptr;
}

QString frmAlertStatus::StatusText(int index) const
{
    return index >= 0 && index < 4 ? lblAlertSts[index]->text() : QString();
}

void frmAlertStatus::SetLamp(bool green)
{
    m_lampGreen = green;
    shpBeat->setStyleSheet(QStringLiteral("border: 2px solid black; border-radius: 8px; background: %1;")
                               .arg(green ? QStringLiteral("#00FF00") : QStringLiteral("#FF0000")));
}

QString frmAlertStatus::FStatusName(qint16 status)
{
    switch (status) {
    case 0:
        return QStringLiteral("IDLE");
    case 1:
        return QStringLiteral("SENDING");
    case 3:
        return QStringLiteral("SUCCESS");
    case 4:
        return QStringLiteral("FAIL");
    default:
        return QString();
    }
}

void frmAlertStatus::m_AlertServer_ServerStatus(bool blnBusy, qint16 intEmailStatus, qint16 intFaxStatus)
{
    lblAlertSts[1]->setText(blnBusy ? QStringLiteral("BUSY") : QStringLiteral("IDLE"));
    lblAlertSts[2]->setText(FStatusName(intEmailStatus));
    lblAlertSts[3]->setText(FStatusName(intFaxStatus));
    // The lamp changes colour on every event; only the turn to green counts as a beat.
    if (m_lampGreen) {
        SetLamp(false);
    } else {
        SetLamp(true);
        m_blnBeat = true;
    }
}

void frmAlertStatus::tmrKABeatCheck_Timer()
{
    if (m_blnBeat) {
        lblAlertSts[0]->setText(QStringLiteral("Started"));
        m_blnBeat = false;
    } else {
        lblAlertSts[0]->setText(QStringLiteral("Stopped - Error"));
        m_blnStarted = false;
    }
}
