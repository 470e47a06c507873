#include "shell/frmAbout.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include "core/AppGlobals.h"
#include "coreui/MainWindowServices.h"
#include "platform/StringResources.h"
#include "shell/clsHyperLink.h"
#include "core/modACSupport.h"
#include "coreui/modACSupportUi.h"

namespace
{

QPointer<frmAbout> g_shared;

// Sizes in pixels: the window was laid out in twips, 15 to the pixel.
constexpr int px(int twips)
{
    return twips / 15;
}
const QSize kAboutSize(px(5805), px(4530));
const QSize kPdfFrameSize(px(7005), px(5760));

QFont ArialFont(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel *AddLabel(
    QWidget *parent, const char *name, const QRect &twips, const QString &text, bool centred = true)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (centred)
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return l;
}

// The product picture of the About box.
QPixmap ProductPicture(const QSize &size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    g.setColorAt(1, QColor(0xd8, 0xe6, 0xf5));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    p.setFont(ArialFont(16, true));
    p.drawText(QRect(0, 20, size.width(), 40), Qt::AlignCenter, QStringLiteral("Mervane32"));
    p.setFont(ArialFont(8, true));
    p.setPen(QColor(0x10, 0x2a, 0x4c));
    p.drawText(QRect(0, size.height() - 40, size.width(), 20), Qt::AlignCenter,
        QStringLiteral("Dravik Environmental"));
    return pm;
}

// Lines shown in a label or text box: CR LF pairs become line breaks.
QString Shown(const QString &text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString CaptionColorSheet()
{
    return QStringLiteral("background-color: palette(highlight); color: white;");
}

} // namespace

frmAbout *frmAbout::SharedAbout(QWidget *mainWindow)
{
    if (!g_shared)
        g_shared = new frmAbout(mainWindow);
    return g_shared;
}

frmAbout *frmAbout::Shared()
{
    return g_shared.data();
}

frmAbout *frmAbout::NewInstruction(QWidget *mainWindow)
{
    return new frmAbout(mainWindow);
}

frmAbout::frmAbout(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(LoadResString(104));
    setFont(ArialFont(8.25, false));
    setFixedSize(kAboutSize);
    BuildInfoFrame();
    BuildInstructionFrame();
}

frmAbout::~frmAbout() = default;

void frmAbout::BuildInfoFrame()
{
    fraInfo1 = new QFrame(this);
    fraInfo1->setObjectName(QStringLiteral("fraInfo(1)"));
    fraInfo1->setFrameShape(QFrame::Box);
    fraInfo1->setGeometry(10000, 0, px(5685), px(3600));
    fraInfo1->hide();
    QFont bold = ArialFont(8.25, true);
    lblTitle1 = AddLabel(fraInfo1, "lblTitle(1)", QRect(0, 0, 5685, 285), LoadResString(104) + u' ');
    lblTitle1->setAlignment(Qt::AlignCenter);
    lblTitle1->setStyleSheet(CaptionColorSheet());
    lblTitle1->setAutoFillBackground(true);
    imgImage = AddLabel(fraInfo1, "imgImage", QRect(120, 360, 2250, 1950), QString());
    imgImage->setFrameShape(QFrame::Box);
    imgImage->setScaledContents(true);
    imgImage->setPixmap(ProductPicture(imgImage->size()));
    lblVersion1 = AddLabel(fraInfo1, "lblVersion(1)", QRect(2820, 360, 2745, 285), QString());
    lblBuildInfo1[0] = AddLabel(fraInfo1, "lblBuildInfo1(0)", QRect(2820, 720, 2745, 885), QString());
    lblBuildInfo1[1] = AddLabel(fraInfo1, "lblBuildInfo1(1)", QRect(2820, 1665, 2745, 285), QString());
    lblBuildInfo1[2] = AddLabel(fraInfo1, "lblBuildInfo1(2)", QRect(2820, 2010, 2745, 285), QString(), false);
    AddLabel(
        fraInfo1, "lblNotice", QRect(2820, 2430, 2745, 285), QStringLiteral("\u00a9 Dravik Environmental"));
    AddLabel(fraInfo1, "lblMaker", QRect(3360, 2880, 1785, 555),
        QStringLiteral("Dravik Environmental\nEastfield"));
    AddLabel(
        fraInfo1, "lblPartner", QRect(240, 2880, 1890, 555), QStringLiteral("Tavrel Controls\nNorthgate"));
    for (QLabel *l : fraInfo1->findChildren<QLabel *>())
        l->setFont(bold);
    cmdAbout1 = new QPushButton(QStringLiteral("OK"), fraInfo1);
    cmdAbout1->setObjectName(QStringLiteral("cmdAbout(1)"));
    cmdAbout1->setGeometry(px(120), px(2430), px(2250), px(330));
    connect(cmdAbout1, &QPushButton::clicked, this, [this] { cmdAbout_Click(1); });
}

void frmAbout::BuildInstructionFrame()
{
    fraPDF = new QFrame(this);
    fraPDF->setObjectName(QStringLiteral("fraPDF"));
    fraPDF->setGeometry(10000, 0, kPdfFrameSize.width(), kPdfFrameSize.height());
    fraPDF->hide();
    lblManual = AddLabel(fraPDF, "lblManual", QRect(0, 0, 7005, 645), QStringLiteral("User manual title"));
    lblManual->setAlignment(Qt::AlignCenter);
    lblManual->setFont(ArialFont(21.75, true));
    lblManual->setStyleSheet(CaptionColorSheet());
    lblManual->setAutoFillBackground(true);
    txtInstructions = new QTextEdit(fraPDF);
    txtInstructions->setObjectName(QStringLiteral("txtInstructions"));
    txtInstructions->setGeometry(px(480), px(960), px(6015), px(2295));
    txtInstructions->setReadOnly(true);
    txtInstructions->setFrameShape(QFrame::NoFrame);
    txtInstructions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblCompany = AddLabel(fraPDF, "lblCompany", QRect(480, 3480, 6000, 1155), QString());
    lblCompany->setFont(ArialFont(8.25, true));
    lblWebSite = AddLabel(fraPDF, "lblWebSite", QRect(1860, 4830, 2985, 255), QString());
    lblWebSite->setFont(ArialFont(9.75, true));
    cmdAbout3 = new QPushButton(QStringLiteral("OK"), fraPDF);
    cmdAbout3->setObjectName(QStringLiteral("cmdAbout(3)"));
    cmdAbout3->setGeometry(px(2460), px(5280), px(1920), px(330));
    cmdAbout3->setFont(ArialFont(9.75, true));
    connect(cmdAbout3, &QPushButton::clicked, this, [this] { cmdAbout_Click(3); });
}

void frmAbout::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QWidget::showEvent(event);
}

void frmAbout::Form_Load()
{
    PSetFormIcon(this);
    fraInfo1->move(10000, 0);
    fraInfo1->hide();
    if (m_mode == 0) {
        fraPDF->move(10000, 0);
        fraPDF->hide();
        fraInfo1->setFrameShape(QFrame::NoFrame);
        fraInfo1->setGeometry(0, 0, width(), fraInfo1->height());
        lblTitle1->resize(fraInfo1->width(), lblTitle1->height());
        fraInfo1->show();
        CentreOnMainWindow();
        const QString major = QString::number(MERVANE32_VERSION_MAJOR);
        const QString minor = QString::number(MERVANE32_VERSION_MINOR);
        lblVersion1->setText(QStringLiteral(" Rev. ") + major + u'.' + minor);
        lblBuildInfo1[0]->setText(u' ' + LoadResString(100) + u' ');
        lblBuildInfo1[1]->setText(QStringLiteral(" Release Build ") + major + u'.' + minor + u'.'
            + QString::number(MERVANE32_VERSION_PATCH));
        return;
    }
    if (m_mode != 1 && m_mode != 2)
        return;
    HLink = new clsHyperLink(this);
    connect(HLink, &clsHyperLink::ClickErr, this, &frmAbout::HLink_ClickErr);
    fraPDF->move(0, 0);
    setFixedSize(kPdfFrameSize);
    lblManual->resize(fraPDF->width(), lblManual->height());
    fraPDF->show();
    HLink->CreateHyper(lblWebSite);
    lblManual->setText(
        m_mode == 1 ? QStringLiteral("User Manual Missing") : QStringLiteral("PDF File(s) Missing"));
    setWindowTitle(lblManual->text());
    txtInstructions->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    txtInstructions->setPlainText(Shown(m_instructions));
    lblWebSite->setText(LoadResString(1000));
    const QString crlf = QStringLiteral("\r\n");
    m_companyText = LoadResString(1001) + crlf + crlf + LoadResString(1002) + crlf;
    // The tag lines run to the end marker; a missing resource ends them too.
    for (int id = 1003;; ++id) {
        const QString line = LoadResString(id);
        if (line.isEmpty() || line.toUpper() == QLatin1String("THE END"))
            break;
        m_companyText += line + crlf;
    }
    lblCompany->setText(Shown(m_companyText));
    CentreOnMainWindow();
}

void frmAbout::CentreOnMainWindow()
{
    if (!m_mainWindow)
        return;
    // The main window's client area is its MDI area.
    QSize client = m_mainWindow->size();
    if (auto *main = qobject_cast<QMainWindow *>(m_mainWindow); main && main->centralWidget())
        client = main->centralWidget()->size();
    move(m_mainWindow->x() + client.width() / 2 - width() / 2,
        m_mainWindow->y() + client.height() / 2 - height() / 2);
}

void frmAbout::cmdAbout_Click(int index)
{
    if (index >= 1 && index <= 3)
        close();
}

void frmAbout::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded) {
        m_unloaded = true;
        GB_blnManualMsgShown = false;
        GB_blnPDFMsgShown = false;
        delete HLink;
        HLink = nullptr;
        if (g_shared == this)
            g_shared = nullptr;
    }
    event->accept();
}

void frmAbout::HLink_ClickErr(double ErrVal)
{
    if (ErrVal <= 32)
        PShowStatusMsg(QStringLiteral("URL unavailable at this time."), false);
}
