// The trend chart page's controls: the chart as designed, the menu over it (expand, print, reset)
// and the two view options.
#include <QPageLayout>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <optional>

#include "core/AppGlobals.h"
#include "core/clsDBMain.h"
#include "coreui/FocusInSight.h"
#include "coreui/ModalRun.h"
#include "logging/ChamberLinkView.h"
#include "logging/StripChart.h"
#include "logging/TrendChartPage.h"
#include "logging/ChamberPageHost.h"
#include "platform/TextRules.h"

namespace
{

// Colours are given as the system writes them, &HBBGGRR.
QColor bgr(quint32 v)
{
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

constexpr int kDivider = 2;
constexpr int kMenuButtonWidth = 125;
constexpr int kMenuButtonHeight = 22;
// Where the one-hour option sits from the chart's left edge (120 twips).
constexpr int kOptionLeft = 8;

TrendChartPage::PrinterSetup &printerSetup()
{
    static TrendChartPage::PrinterSetup setup;
    return setup;
}

// "mm/dd/yyyy hh:nn:ss a/p": a 12-hour clock followed by "a" or "p".
QString printedOnStamp(const QDateTime &t)
{
    const int h = t.time().hour();
    return QStringLiteral("%1 %2:%3 %4")
        .arg(t.toString(QStringLiteral("MM/dd/yyyy")))
        .arg(h % 12 == 0 ? 12 : h % 12, 2, 10, QChar(u'0'))
        .arg(t.toString(QStringLiteral("mm:ss")))
        .arg(h < 12 ? QStringLiteral("a") : QStringLiteral("p"));
}

void paint(QWidget *w, const QColor &background, const QColor &text)
{
    w->setStyleSheet(QStringLiteral("%1 { background-color: %2; color: %3; }")
                         .arg(QLatin1String(w->metaObject()->className()), background.name(), text.name()));
}

} // namespace

TrendChartPage::TrendChartPage(ChamberPageHost &host, ChamberLinkView &cntrlr, QWidget *parent)
    : QFrame(parent)
    , m_host(host)
    , m_cntrlr(cntrlr)
{
    buildControls();
}

TrendChartPage::~TrendChartPage() = default;

void TrendChartPage::SetPrinterSetup(PrinterSetup setup)
{
    printerSetup() = std::move(setup);
}

void TrendChartPage::buildControls()
{
    setObjectName(QStringLiteral("fraAUtils1"));
    m_chart = new StripChart(this);
    m_chart->setObjectName(QStringLiteral("iscGraphTCP"));
    QFont font(QStringLiteral("Arial"), 8);
    font.setBold(true);
    QFont comments(QStringLiteral("Courier New"), 10);
    comments.setBold(true);
    StripChartDesign design;
    design.title = QStringLiteral("Process Data Graph");
    design.xAxisTitle = QStringLiteral("Time");
    design.yAxisTitle = QStringLiteral("Units");
    design.font = font;
    design.printCommentFont = comments;
    design.outerMargins = QMargins(5, 20, 20, 10);
    m_chart->SetDesign(design);
    m_chart->AddChannel(QStringLiteral("Temp"), bgr(0x0000FF));
    m_chart->AddChannel(QStringLiteral("TempSP"), bgr(0x2BD58C));
    m_chart->AddChannel(QStringLiteral("Divider"), bgr(0x000040));
    m_chart->AddChannel(QStringLiteral("Humd"), bgr(0x00FFFF));
    m_chart->AddChannel(QStringLiteral("HumdSP"), bgr(0xFF9B9B));
    m_chart->SetGridColor(bgr(0xFF8080));
    m_chart->SetYRange(0, 60);
    m_chart->SetTimeLabelFormat(QStringLiteral("hh:nn:ssam/pm"));

    m_menu = new QFrame(this);
    m_menu->setObjectName(QStringLiteral("fraGMenu"));
    const char *captions[] = { "Expand", "Print w/BLK Background", "Print w/WHT Background", "Reset" };
    // The buttons are as wide as the widest caption needs in the font of the desktop.
    int width = kMenuButtonWidth;
    for (const char *c : captions)
        width = std::max(width, m_menu->fontMetrics().horizontalAdvance(QString::fromLatin1(c)) + 16);
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(captions[i]), m_menu);
        b->setObjectName(QStringLiteral("cmdGMenu%1").arg(i));
        b->setGeometry(2 + i * (width + 2), 2, width, kMenuButtonHeight);
        connect(b, &QPushButton::clicked, this, [this, i] { OnMenuClick(i); });
        m_menuButtons[static_cast<size_t>(i)] = b;
    }
    m_menu->resize(4 * (width + 2) + 2, kMenuButtonHeight + 4);

    m_optCurrent = new QRadioButton(QStringLiteral("1 Hour (1 Sample/Sec)"), this);
    m_optCurrent->setObjectName(QStringLiteral("optGraphcurrent"));
    m_optHistory = new QRadioButton(QStringLiteral("72 Hour (1 Sample/Min)"), this);
    m_optHistory->setObjectName(QStringLiteral("optGraphHistory"));
    m_optCurrent->adjustSize();
    m_optHistory->adjustSize();
    applyScheme(false);
    placeOptions();
}

void TrendChartPage::applyScheme(bool white)
{
    const QColor background = white ? Qt::white : Qt::black;
    const QColor text = white ? Qt::black : Qt::white;
    m_chart->SetBackgroundColor(background);
    m_chart->SetForegroundColor(text);
    m_chart->SetAccentColor(Qt::red);
    // The divider line is drawn in the background colour: in the legend it is a gap.
    m_chart->SetChannelColor(kDivider, background);
    paint(m_menu, background, text);
    paint(m_optCurrent, background, text);
    paint(m_optHistory, background, text);
}

void TrendChartPage::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    m_chart->setGeometry(rect());
    PGraphMenuSet(m_blnGraphExpanded ? 2 : 1);
    placeOptions();
}

void TrendChartPage::PGraphMenuSet(int intMode)
{
    const QRect chart = m_chart->geometry();
    if (intMode == 1) {
        m_menuButtons[0]->setText(QStringLiteral("Expand"));
        m_menu->move((chart.width() - m_menu->width()) / 2, chart.top());
    } else if (intMode == 2) {
        m_menuButtons[0]->setText(QStringLiteral("Collapse"));
        m_menu->move(chart.left() + chart.width() - m_menu->width(), chart.top());
    }
    m_menu->move(m_menu->x(), chart.top());
    m_menu->setVisible(GO_objDBMain && GO_objDBMain->GB_blnEnableChanges());
    m_menu->raise();
}

void TrendChartPage::placeOptions()
{
    const QRect chart = m_chart->geometry();
    m_optCurrent->move(kOptionLeft, chart.top() + chart.height() - m_optCurrent->height());
    m_optHistory->move(chart.left() + chart.width() - m_optHistory->width(),
        chart.top() + chart.height() - m_optHistory->height());
    m_optCurrent->raise();
    m_optHistory->raise();
}

void TrendChartPage::OnMenuClick(int index)
{
    if (!m_cntrlr.PortOpen() || !m_cntrlr.ConStatus())
        return;
    switch (index) {
    case 0:
        PGraphExpand();
        break;
    case 1:
        PPrintGraph(false);
        break;
    case 2:
        PPrintGraph(true);
        break;
    case 3:
        PGraphReset();
        break;
    default:
        break;
    }
}

void TrendChartPage::PPrintGraph(bool blnWhiteBackground)
{
    const QStringList summary = (m_alarms ? m_alarms->AlarmPrintList() : QString()).split(u'\r');
    // The chamber name comes with its leading blank.
    m_chart->AddPrintComment(QStringLiteral("Chamber Name:") + m_cntrlr.ChamberName()
        + QStringLiteral(", Description: ") + m_cntrlr.ChamberDesc() + QStringLiteral(", Controller Name: ")
        + m_cntrlr.ControllerName());
    if (blnWhiteBackground)
        applyScheme(true);
    if (summary.size() > 1) {
        m_chart->AddPrintComment(QString());
        m_chart->AddPrintComment(QStringLiteral("Current Alarm Status"));
        m_chart->AddPrintComment(QString());
        for (const QString &line : summary)
            m_chart->AddPrintComment(line);
    }
    m_chart->AddPrintComment(QStringLiteral("Printed On --> ") + printedOnStamp(m_cntrlr.CurrentTime()));

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    bool go = false;
    if (printerSetup()) {
        go = printerSetup()(printer, this);
    } else {
        // Should the chamber window close while the dialog waits, the dialog goes with this page, and
        // nothing of the page is touched after it. (The system's request to end cancels the dialog, and
        // the toolkit's own dialogs over it, before it closes any window.)
        ModalRun<QPrintDialog> dialog(new QPrintDialog(&printer, this));
        const std::optional<int> answer = dialog.Exec();
        if (!answer)
            return;
        go = *answer == QDialog::Accepted;
    }
    // A dialog the operator cancels prints nothing and is no failure.
    if (go) {
        const StripChart::PrintResult r = m_chart->Print(printer);
        if (r.number != 0) {
            const QString number = r.number < 0 ? Hex32(r.number) : QString::number(r.number);
            m_host.ShowStatusMsg(QStringLiteral("Error Printing Graph, \r\nErr = ") + number
                    + QStringLiteral(", ") + r.description,
                false);
        }
    }
    applyScheme(false);
    m_chart->ClearPrintComments();
}

void TrendChartPage::PGraphExpand()
{
    // The page goes out of sight while it is laid out anew, and with it the menu button the operator
    // pressed. The button lets the focus go first, so that Qt does not hand it to some other control
    // of the window meanwhile; it takes it back below unless the tab control does.
    QWidget *const focusWindow = this->window();
    QPointer<QWidget> pressed = focusWindow->focusWidget();
    if (pressed && isAncestorOf(pressed))
        pressed->clearFocus();
    else
        pressed = nullptr;
    m_optCurrent->hide();
    m_optHistory->hide();
    QWidget *window = m_host.ChamberWindow();
    if (m_host.CurrentTabCaption().toUpper() == QLatin1String("GRAPH")) {
        QWidget *panel = m_host.ModelPanel();
        QWidget *picture = m_host.BottomPicture();
        const bool expand = !m_blnGraphExpanded;
        auto geometryTag = [](const QRect &r) {
            return QStringLiteral("%1,%2,%3,%4").arg(r.width()).arg(r.height()).arg(r.top()).arg(r.left());
        };
        if (window)
            window->move(0, 0);
        if (expand) {
            if (window)
                window->setProperty(
                    "Tag", QStringLiteral("%1,%2").arg(window->width()).arg(window->height()));
            setProperty("Tag", geometryTag(geometry()));
            m_chart->SetTag(geometryTag(m_chart->geometry()));
            if (panel)
                panel->hide();
            if (picture)
                picture->hide();
            hide();
            if (window)
                window->resize(m_host.MainClientSize());
            const QWidget *client = parentWidget();
            const int pictureHeight = picture ? picture->height() : 0;
            if (client)
                setGeometry(0, 0, client->width(), client->height() - pictureHeight);
            m_chart->setGeometry(rect());
        } else {
            hide();
            if (picture)
                picture->hide();
            auto numbers = [](const QVariant &tag) {
                QList<int> out;
                for (const QString &f : tag.toString().split(u','))
                    out.append(static_cast<int>(RoundHalfEvenToInt(Val(f))));
                return out;
            };
            const QList<int> win = window ? numbers(window->property("Tag")) : QList<int>();
            if (window && win.size() >= 2)
                window->resize(win[0], win[1]);
            const QList<int> page = numbers(property("Tag"));
            if (page.size() >= 4)
                setGeometry(page[3], page[2], page[0], page[1]);
            const QList<int> chart = numbers(m_chart->Tag());
            if (chart.size() >= 2)
                m_chart->resize(chart[0], chart[1]);
            if (panel)
                panel->show();
            m_host.SetStatusPanelText(QString());
        }
        // The state is taken before the page is shown again: showing it lays the menu out anew.
        m_blnGraphExpanded = expand;
        m_host.GraphExpanded(expand);
        PGraphMenuSet(expand ? 2 : 1);
        show();
        if (picture)
            picture->show();
        if (window)
            window->update();
    }
    placeOptions();
    m_optCurrent->show();
    m_optHistory->show();
    if (!window || window->isEnabled())
        m_host.FocusTabControl();
    // The expanded chart hides the tab row: the focus stays on the button, now "Collapse".
    if (pressed && !focusWindow->focusWidget())
        GiveFocus(pressed);
}
