// The logging page's controls as the window shows them.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

#include "coreui/ControlNames.h"
#include "logging/ChamberPageHost.h"
#include "logging/ExportClearBusy.h"
#include "logging/LoggingPage.h"

namespace
{

// Captions at load and the export column each variable box stands for.
const char *const kBoxCaption[]
    = { "Actual", "Set Point", "Cooling", "Heating", "Actual", "Set Point", "Humidify", "Dehumidify" };
const char *const kBoxTag[]
    = { "CH1Act", "CH1SetP", "CH1Cool", "CH1Heat", "CH2Act", "CH2SetP", "CH2Hum", "CH2DeHum" };
const char *const kButtonCaption[] = { "Enable Logging", "Clear Log", "Export Log", "Clear Selections", "OK",
    "Cancel Export", "Set Log Interval", "Change Folder ", "OK", "Cancel Folder Selection" };

// The longest name the file-name field takes.
constexpr int kMaxNameLength = 127;

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLabel *infoLabel(const QString &name, QWidget *parent)
{
    QLabel *l = label(name, QString(), parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(70);
    // One line of text: the box keeps that height when its row is taller (the channel frames beside
    // it span the rows).
    l->setMargin(2);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return l;
}

} // namespace

LoggingPage::LoggingPage(ChamberPageHost &host, ChamberLinkView &cntrlr, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_cntrlr(cntrlr)
{
    setObjectName(QStringLiteral("fraLogging"));
    m_tmrLogData.setObjectName(QStringLiteral("tmrLogData"));
    m_tmrLogData.setInterval(1000);
    connect(&m_tmrLogData, &QTimer::timeout, this, &LoggingPage::OnLogDataTimer);
    connect(&m_logData, &clsCLogData::EvUpdateRecCount, this, &LoggingPage::onUpdateRecCount);
    connect(&m_logData, &clsCLogData::EvExportProgress, this, &LoggingPage::onExportProgress);
    connect(&m_logData, &clsCLogData::EvLogFileChanged, this, &LoggingPage::onLogFileChanged);
    buildControls();
}

LoggingPage::~LoggingPage()
{
    // A window that goes while it exports or clears leaves the program free for the next one.
    m_logData.setExportEnable(false);
    ExportClearBusy::Release(this);
}

void LoggingPage::SetUutControls(LogUUTCTL *selection, std::array<DisplayUUT *, 8> displays)
{
    m_uutSelection = selection;
    m_uutDisplays = displays;
}

void LoggingPage::buildControls()
{
    for (int i = 0; i < 10; ++i) {
        auto *b = new QPushButton(QLatin1String(kButtonCaption[i]), this);
        b->setObjectName(QStringLiteral("cmdlog%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { OnLogButtonClick(i); });
        m_cmdlog[static_cast<size_t>(i)] = b;
    }

    m_fraLogCntrl = new QFrame(this);
    m_fraLogCntrl->setObjectName(QStringLiteral("fraLogCntrl"));
    auto *ctl = new QHBoxLayout(m_fraLogCntrl);
    for (int i = 0; i < 4; ++i)
        ctl->addWidget(cmdlog(i));
    m_lblLogInfo[0] = label(QStringLiteral("lblLogInfo0"), QStringLiteral("Logging Disabled"), m_fraLogCntrl);
    ctl->addWidget(m_lblLogInfo[0]);
    ctl->addStretch();

    m_fraDataLog = new QGroupBox(QStringLiteral("Log Variables Selection"), this);
    m_fraDataLog->setObjectName(QStringLiteral("fraDataLog"));
    m_fraDataLog->setEnabled(false); // until the chamber is connected
    auto *data = new QGridLayout(m_fraDataLog);
    m_fraLog1 = new QGroupBox(QStringLiteral("Ch 1"), m_fraDataLog);
    m_fraLog1->setObjectName(QStringLiteral("fraLog1"));
    m_fraLog2 = new QGroupBox(QStringLiteral("Ch 2"), m_fraDataLog);
    m_fraLog2->setObjectName(QStringLiteral("fraLog2"));
    auto *ch1 = new QVBoxLayout(m_fraLog1);
    auto *ch2 = new QVBoxLayout(m_fraLog2);
    for (int i = 0; i < 8; ++i) {
        QGroupBox *frame = i < 4 ? m_fraLog1 : m_fraLog2;
        auto *c = new QCheckBox(QLatin1String(kBoxCaption[i]), frame);
        c->setObjectName(QStringLiteral("chkField%1").arg(i + 1));
        NameInContext(c, frame->title()); // "Ch 1 Actual", "Ch 2 Actual"
        c->setProperty("Tag", QLatin1String(kBoxTag[i]));
        // A value set by the program counts as a click, as the operator's does.
        connect(c, &QCheckBox::toggled, this, [this] { onFieldToggled(); });
        (i < 4 ? ch1 : ch2)->addWidget(c);
        m_chkField[static_cast<size_t>(i)] = c;
    }
    data->addWidget(m_fraLog1, 0, 0, 3, 1);
    data->addWidget(m_fraLog2, 0, 1, 3, 1);
    data->addWidget(
        label(QStringLiteral("lblDisp26"), QStringLiteral("Log Size in Records"), m_fraDataLog), 0, 2);
    m_lblLogInfo[1] = infoLabel(QStringLiteral("lblLogInfo1"), m_fraDataLog);
    data->addWidget(m_lblLogInfo[1], 0, 3);
    data->addWidget(
        label(QStringLiteral("lblDisp27"), QStringLiteral("Log Interval in minutes"), m_fraDataLog), 1, 2);
    m_lblLogInfo[2] = infoLabel(QStringLiteral("lblLogInfo2"), m_fraDataLog);
    data->addWidget(m_lblLogInfo[2], 1, 3);
    cmdlog(6)->setParent(m_fraDataLog);
    data->addWidget(cmdlog(6), 2, 2, 1, 2);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgLogWork"));
    m_progress->hide();

    auto *page = new QVBoxLayout(this);
    page->addWidget(m_fraLogCntrl);
    page->addWidget(m_fraDataLog);
    page->addWidget(buildExportFile());
    page->addWidget(buildExportFolder());
    page->addWidget(m_progress);
    page->addStretch();
    m_fraExportFile->hide();
    m_fraExportFolder->hide();

    // Tab goes through each panel in the order it shows its controls: the file name, then its OK,
    // Cancel Export and Change Folder; the volume, the folders, then OK and Cancel Folder Selection.
    QWidget *const order[] = { chkField(8), m_txtExportFilename, cmdlog(4), cmdlog(5), cmdlog(7), m_expDrive,
        m_expDir, cmdlog(8), cmdlog(9) };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QGroupBox *LoggingPage::buildExportFile()
{
    m_fraExportFile = new QGroupBox(QStringLiteral("Export Log File"), this);
    m_fraExportFile->setObjectName(QStringLiteral("fraExportFile"));
    auto *g = new QGridLayout(m_fraExportFile);
    g->addWidget(label(QStringLiteral("lblDisp2"),
                     QStringLiteral("Export FileName - Min. 1 chars / Max 127 chars"), m_fraExportFile),
        0, 0, 1, 3);
    m_txtExportFilename = new QLineEdit(m_fraExportFile);
    m_txtExportFilename->setObjectName(QStringLiteral("txtExportFilename"));
    m_txtExportFilename->setMaxLength(kMaxNameLength);
    m_txtExportFilename->installEventFilter(this);
    connect(m_txtExportFilename, &QLineEdit::textChanged, this, [this] { onNameChanged(); });
    connect(m_txtExportFilename, &QLineEdit::returnPressed, this, [this] { onNameEnter(); });
    g->addWidget(m_txtExportFilename, 1, 0, 1, 3);
    g->addWidget(
        label(QStringLiteral("lblDisp3"), QStringLiteral(" Current Export Folder / Path "), m_fraExportFile),
        2, 0);
    m_lblExportFolderName = infoLabel(QStringLiteral("lblExportFolderName"), m_fraExportFile);
    g->addWidget(m_lblExportFolderName, 2, 1, 1, 2);
    m_lblExportSts = label(QStringLiteral("lblExportSts"), QString(), m_fraExportFile);
    g->addWidget(m_lblExportSts, 3, 0, 1, 3);
    for (int i : { 4, 5, 7 }) {
        cmdlog(i)->setParent(m_fraExportFile);
        g->addWidget(cmdlog(i), 4, i == 4 ? 0 : (i == 5 ? 1 : 2));
    }
    return m_fraExportFile;
}

QGroupBox *LoggingPage::buildExportFolder()
{
    m_fraExportFolder = new QGroupBox(QStringLiteral("Export Folder Selection"), this);
    m_fraExportFolder->setObjectName(QStringLiteral("fraExportFolder"));
    auto *g = new QGridLayout(m_fraExportFolder);
    m_expDrive = new QComboBox(m_fraExportFolder);
    m_expDrive->setObjectName(QStringLiteral("ExpDrive"));
    m_expDir = new QListWidget(m_fraExportFolder);
    m_expDir->setObjectName(QStringLiteral("ExpDir"));
    m_lblNewExportFolderName = infoLabel(QStringLiteral("lblNewExportFolderName"), m_fraExportFolder);
    g->addWidget(m_expDrive, 0, 0, 1, 2);
    g->addWidget(m_expDir, 1, 0, 1, 2);
    g->addWidget(m_lblNewExportFolderName, 2, 0, 1, 2);
    cmdlog(8)->setParent(m_fraExportFolder);
    cmdlog(9)->setParent(m_fraExportFolder);
    g->addWidget(cmdlog(8), 3, 0);
    g->addWidget(cmdlog(9), 3, 1);
    connect(m_expDrive, &QComboBox::currentIndexChanged, this, [this](int i) { onDriveChanged(i); });
    m_expDir->setAccessibleName(QStringLiteral("Folders"));
    // A single click opens the folder; from the keys, the arrows move the highlight and Return opens
    // the highlighted folder (eventFilter).
    connect(m_expDir, &QListWidget::itemClicked, this,
        [this](QListWidgetItem *item) { onDirClicked(item->data(Qt::UserRole).toString()); });
    m_expDir->installEventFilter(this);
    return m_fraExportFolder;
}

void LoggingPage::showPage(bool dataLog, bool exportFile, bool exportFolder)
{
    m_fraDataLog->setVisible(dataLog);
    m_fraExportFile->setVisible(exportFile);
    m_fraExportFolder->setVisible(exportFolder);
}

void LoggingPage::enableButtons(int first, int last, bool enable)
{
    for (int i = first; i <= last; ++i)
        cmdlog(i)->setEnabled(enable);
}

void LoggingPage::startProgress(qint32 total)
{
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(0);
    m_progress->show();
}

void LoggingPage::stopProgress()
{
    m_progress->hide();
}
