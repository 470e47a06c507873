#include "shell/frmSplash.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/AppGlobals.h"
#include "core/Logs.h"
#include "coreui/MsgBox.h"
#include "platform/StringResources.h"
#include "core/modACSupport.h"
#include "shell/modWMervane32.h"

namespace
{

frmSplash *g_splash = nullptr;

// Sizes in pixels: the window was laid out in twips, 15 to the pixel.
constexpr int kWidth = 6165 / 15, kHeight = 4350 / 15;
constexpr int kPanelWidth = 6015 / 15, kPanelHeight = 3255 / 15;
constexpr int kImageWidth = 5970 / 15, kImageHeight = 3150 / 15;
constexpr int kBottomHeight = 855 / 15;

QPixmap splashPicture()
{
    QPixmap pm(kImageWidth, kImageHeight);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, kImageHeight);
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    g.setColorAt(1, QColor(0xd8, 0xe6, 0xf5));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Arial"), 28, QFont::Bold));
    p.drawText(QRect(0, 30, kImageWidth, 60), Qt::AlignCenter, QStringLiteral("Mervane32"));
    p.setPen(QColor(0x10, 0x2a, 0x4c));
    p.setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    p.drawText(QRect(0, 120, kImageWidth, 30), Qt::AlignCenter, QStringLiteral("Dravik Environmental"));
    p.setFont(QFont(QStringLiteral("Arial"), 9));
    p.drawText(QRect(0, 150, kImageWidth, 24), Qt::AlignCenter,
        QStringLiteral("Environmental Test Chamber Laboratory Manager"));
    return pm;
}

} // namespace

frmSplash *frmSplash::Instance()
{
    return g_splash;
}

frmSplash::frmSplash(QWidget *parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    g_splash = this;
    setObjectName(QStringLiteral("frmSplash"));
    // Closing the splash must never end the program: the main window is the one that does.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFrameShape(QFrame::Box);
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    for (int i = 1; i <= 2; ++i) {
        fraInfo[i] = new QFrame(this);
        fraInfo[i]->setObjectName(QStringLiteral("fraInfo(%1)").arg(i));
        fraInfo[i]->setFrameShape(QFrame::NoFrame);
        fraInfo[i]->resize(kPanelWidth, kPanelHeight);
    }
    imgSplashImage = new QLabel(fraInfo[1]);
    imgSplashImage->setObjectName(QStringLiteral("imgSplashImage"));
    imgSplashImage->setGeometry(
        (kPanelWidth - kImageWidth) / 2, (kPanelHeight - kImageHeight) / 2, kImageWidth, kImageHeight);
    imgSplashImage->setPixmap(splashPicture());

    picBottom = new QWidget(this);
    picBottom->setObjectName(QStringLiteral("picBottom"));
    picBottom->setGeometry(0, kHeight - kBottomHeight, kWidth, kBottomHeight);
    auto *bottom = new QVBoxLayout(picBottom);
    bottom->setContentsMargins(8, 2, 8, 4);
    lblCapt = new QLabel(QStringLiteral("Program StartUp --- Please Wait....."), picBottom);
    lblCapt->setObjectName(QStringLiteral("lblCapt"));
    lblCapt->setAlignment(Qt::AlignCenter);
    QFont captFont(QStringLiteral("Arial"));
    captFont.setPointSizeF(14.25);
    captFont.setBold(true);
    lblCapt->setFont(captFont);
    chkShow = new QCheckBox(QStringLiteral("Always Show this Screen on Startup."), picBottom);
    chkShow->setObjectName(QStringLiteral("chkShow"));
    QFont chkFont(QStringLiteral("Arial"));
    chkFont.setPointSizeF(8.25);
    chkFont.setBold(true);
    chkShow->setFont(chkFont);
    bottom->addWidget(lblCapt);
    bottom->addWidget(chkShow, 0, Qt::AlignCenter);
    // clicked() comes only from the operator (mouse or keyboard), never from setChecked(); the start-up
    // setting of the box therefore writes nothing back.
    connect(chkShow, &QCheckBox::clicked, this, &frmSplash::chkShow_Click);

    tmrSplash = new QTimer(this);
    tmrSplash->setObjectName(QStringLiteral("tmrSplash"));
    tmrSplash->setInterval(4500);
    tmrSplash->setSingleShot(false);
    connect(tmrSplash, &QTimer::timeout, this, &frmSplash::tmrSplash_Timer);

    // Load.
    for (int i = 1; i <= 2; ++i) {
        fraInfo[i]->move(10000, 0);
        fraInfo[i]->hide();
    }
    fraInfo[1]->move((width() - kPanelWidth) / 2, 0);
    fraInfo[1]->show();
    placeOnScreen();
    PLogSession(QStringLiteral("Splash Screen"), QStringLiteral("Full Release Version"),
        QStringLiteral("Splash Screen Load Completed"), -1);
    tmrSplash->start();
    show();
}

frmSplash::~frmSplash()
{
    if (g_splash == this)
        g_splash = nullptr;
}

void frmSplash::placeOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
}

void frmSplash::SetSplashScreen(bool blnNewValue)
{
    chkShow->setChecked(blnNewValue);
    m_blnSplashOption = blnNewValue;
}

void frmSplash::chkShow_Click(bool checked)
{
    m_blnSplashOption = checked;
    if (FWriteSplashOption(checked))
        return;
    PCloseSplash();
    PFatalExit({ QStringLiteral("...There was an Database Error ... "),
        QStringLiteral("...During Splash Screen Display..."),
        QStringLiteral("...Please Call Technical Support..."), QStringLiteral("...Error: 1005 ...") });
}

void frmSplash::tmrSplash_Timer()
{
    tmrSplash->stop();
    PShowMainWindow(m_blnSplashOption);
    PCloseSplash();
}

void frmSplash::PCloseSplash()
{
    tmrSplash->stop();
    close();
}

void frmSplash::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded) {
        m_unloaded = true;
        PLogSession(QStringLiteral("Splash Screen"), QStringLiteral("Full Release Version"),
            QStringLiteral("Splash Screen unLoad Completed"), -1);
        if (g_splash == this)
            g_splash = nullptr;
        deleteLater();
    }
    event->accept();
}
