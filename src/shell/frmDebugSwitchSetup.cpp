#include "shell/frmDebugSwitchSetup.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

#include "core/AppGlobals.h"
#include "core/DebugFacility.h"
#include "core/Logs.h"
#include "platform/TextRules.h"
#include "core/clsDBMain.h"
#include "core/modACSupport.h"
#include "coreui/ChildWindowFrame.h"
#include "coreui/modACSupportUi.h"

namespace
{

QPointer<frmDebugSwitchSetup> g_debugForm;

const QString kCategory = QStringLiteral("Full Release Version");

QAction *showFormItem(QWidget *mainWindow)
{
    return mainWindow ? mainWindow->findChild<QAction *>(QStringLiteral("mnuShowForm")) : nullptr;
}

QLabel *titleLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("font-weight: bold"));
    return l;
}

QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

frmDebugSwitchSetup *frmDebugSwitchSetup::Instance()
{
    return g_debugForm.data();
}

frmDebugSwitchSetup *frmDebugSwitchSetup::PShowForm(QWidget *mainWindow)
{
    if (g_debugForm)
        return g_debugForm;
    auto *w = new frmDebugSwitchSetup(mainWindow);
    auto *main = qobject_cast<QMainWindow *>(mainWindow);
    auto *area = main ? qobject_cast<QMdiArea *>(main->centralWidget()) : nullptr;
    if (area) {
        // A fixed dialog frame without title-bar buttons, at the top left of the client area.
        QMdiSubWindow *sub
            = AddChildWindow(area, w, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(w->windowTitle());
        sub->layout()->setSizeConstraint(QLayout::SetFixedSize);
        sub->move(0, 0);
        sub->show();
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowFlags(
            Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
        w->move(0, 0);
    }
    w->show();
    PLogSession(
        QStringLiteral("Debug Form Load"), kCategory, QStringLiteral("Debug Form Startup Completed"), -1);
    return w;
}

frmDebugSwitchSetup::frmDebugSwitchSetup(QWidget *mainWindow)
    : QWidget(nullptr)
    , m_mainWindow(mainWindow)
{
    g_debugForm = this;
    setObjectName(QStringLiteral("frmDebugSwitchSetup"));
    setWindowTitle(QStringLiteral("Debug Switch Setup - Development Mode Only"));
    buildControls();
    PSetFormIcon(this);
    PLoadSwitchList();
}

frmDebugSwitchSetup::~frmDebugSwitchSetup()
{
    if (g_debugForm == this)
        g_debugForm = nullptr;
}

void frmDebugSwitchSetup::buildControls()
{
    auto *top = new QVBoxLayout(this);

    fraDebugSwitchList = new QGroupBox(QStringLiteral("Current Debug Options List"), this);
    fraDebugSwitchList->setObjectName(QStringLiteral("fraDebugSwitchList"));
    auto *fra = new QVBoxLayout(fraDebugSwitchList);
    lvwDebugCodeList = new QTreeWidget(fraDebugSwitchList);
    lvwDebugCodeList->setObjectName(QStringLiteral("lvwDebugCodeList"));
    lvwDebugCodeList->setAccessibleName(fraDebugSwitchList->title());
    lvwDebugCodeList->setHeaderLabels({ QStringLiteral("Index"), QStringLiteral("Description") });
    lvwDebugCodeList->setRootIsDecorated(false);
    lvwDebugCodeList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwDebugCodeList->setMinimumSize(420, 240);
    lvwDebugCodeList->viewport()->installEventFilter(this);
    fra->addWidget(lvwDebugCodeList);
    auto *binRow = new QHBoxLayout;
    QLabel *binaryTitle = titleLabel(QStringLiteral("Binary"), fraDebugSwitchList);
    binRow->addWidget(binaryTitle);
    lblCheckInputs = valueLabel(QStringLiteral("lblCheckInputs"), fraDebugSwitchList);
    binaryTitle->setBuddy(lblCheckInputs);
    lblCheckInputs->setFont(QFont(QStringLiteral("Courier New"), 9));
    binRow->addWidget(lblCheckInputs, 1);
    fra->addLayout(binRow);
    top->addWidget(fraDebugSwitchList);

    QLabel *messagesTitle = titleLabel(QStringLiteral(" Status Messages"), this);
    top->addWidget(messagesTitle);
    lblMessage = valueLabel(QStringLiteral("lblMessage"), this);
    messagesTitle->setBuddy(lblMessage);
    top->addWidget(lblMessage);

    picStatus = new QWidget(this);
    picStatus->setObjectName(QStringLiteral("picStatus"));
    auto *status = new QHBoxLayout(picStatus);
    status->setContentsMargins(0, 0, 0, 0);
    picNav = new QWidget(picStatus);
    picNav->setObjectName(QStringLiteral("picNav"));
    auto *nav = new QHBoxLayout(picNav);
    nav->setContentsMargins(0, 0, 0, 0);
    const char *const captions[2] = { "Close", "Clear All" };
    for (int i = 0; i < 2; ++i) {
        cmdNav[i] = new QPushButton(QString::fromLatin1(captions[i]), picNav);
        cmdNav[i]->setObjectName(QStringLiteral("cmdNav(%1)").arg(i));
        connect(cmdNav[i], &QPushButton::clicked, this, [this, i] { cmdNav_Click(i); });
        nav->addWidget(cmdNav[i]);
    }
    // "Clear All" is the window's cancel button; Esc belongs to this window only, not to the other
    // windows of the main window.
    auto *esc
        = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { cmdNav_Click(1); });
    nav->addSpacing(12);
    nav->addWidget(titleLabel(QStringLiteral("Hex Value"), picNav));
    lblHexValue = valueLabel(QStringLiteral("lblHexValue"), picNav);
    lblHexValue->setMinimumWidth(80);
    nav->addWidget(lblHexValue);
    nav->addWidget(titleLabel(QStringLiteral("Decl Value"), picNav));
    lblDecValue = valueLabel(QStringLiteral("lblDecValue"), picNav);
    lblDecValue->setMinimumWidth(100);
    nav->addWidget(lblDecValue);
    status->addWidget(picNav);
    top->addWidget(picStatus);

    connect(lvwDebugCodeList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        if (column == 0 && m_blnUserChange)
            lvwDebugCodeList_ItemCheck(item);
    });
    connect(lvwDebugCodeList, &QTreeWidget::itemClicked, this, [this] { PClearSelection(); });
}

void frmDebugSwitchSetup::PLoadSwitchList()
{
    if (QAction *item = showFormItem(m_mainWindow))
        item->setChecked(true);
    m_blnUserChange = false;
    for (QString &b : m_strDebugBits)
        b = QStringLiteral("0");
    lvwDebugCodeList->clear();

    const QString list = GO_objDBMain ? GO_objDBMain->FGetDebugSwitches() : QString();
    if (!list.isEmpty()) {
        const double mask = GD_dblDebugSwitches;
        int rowNumber = 0;
        for (const QString &row : list.split(u'\r', Qt::SkipEmptyParts)) {
            const QStringList fields = row.split(u',');
            if (fields.size() != 2)
                continue;
            const qint64 code = RoundHalfEvenToInt(Val(fields.at(0)));
            // The window holds bits 0 to 31 only: the mask is a 32-bit integer.
            if (code < 0 || code > 31)
                continue;
            auto *item = new QTreeWidgetItem(lvwDebugCodeList);
            item->setText(0, QString::number(++rowNumber));
            item->setData(0, Qt::UserRole, fields.at(0));
            item->setText(1, fields.at(1));
            item->setToolTip(0, QStringLiteral("Bit Number>> ") + fields.at(0));
            item->setToolTip(1, item->toolTip(0));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            const bool set = std::pow(2.0, double(code)) <= mask && FDebugSwitch(int(code));
            m_strDebugBits[code] = set ? QStringLiteral("1") : QStringLiteral("0");
            item->setCheckState(0, set ? Qt::Checked : Qt::Unchecked);
        }
        lvwDebugCodeList->header()->resizeSection(
            1, lvwDebugCodeList->viewport()->width() - lvwDebugCodeList->header()->sectionSize(0) - 280 / 15);
        PClearSelection();
        SetCheckInputs(joinedBits());
        m_blnUserChange = true;
        lvwDebugCodeList->setEnabled(true);
    }
    picNav->setEnabled(true);
}

QString frmDebugSwitchSetup::joinedBits() const
{
    QString s;
    for (int i = 31; i >= 0; --i)
        s += m_strDebugBits[i];
    return s;
}

void frmDebugSwitchSetup::SetCheckInputs(const QString &text)
{
    if (lblCheckInputs->text() == text)
        return;
    lblCheckInputs->setText(text);
    lblCheckInputs_Change();
}

void frmDebugSwitchSetup::lblCheckInputs_Change()
{
    const QString text = lblCheckInputs->text();
    if (text.size() != 32)
        return;
    const double value = FBinaryStrToDec(text);
    lblDecValue->setText(FormatNumber(value, QStringLiteral("###,0")));
    lblHexValue->setText(FBinaryStrToHex(text));
    if (m_blnUserChange)
        GD_dblDebugSwitches = value;
}

void frmDebugSwitchSetup::lvwDebugCodeList_ItemCheck(QTreeWidgetItem *item)
{
    const qint64 code = RoundHalfEvenToInt(Val(item->data(0, Qt::UserRole).toString()));
    if (code < 0 || code > 31)
        return;
    const bool checked = item->checkState(0) == Qt::Checked;
    item->setSelected(checked);
    m_strDebugBits[code] = checked ? QStringLiteral("1") : QStringLiteral("0");
    SetCheckInputs(joinedBits());
    const QString msg
        = item->text(1) + (checked ? QStringLiteral(" has been set.") : QStringLiteral(" has been cleared."));
    PShowStatusMsg(msg);
    lvwDebugCodeList->scrollToItem(item);
    m_blnUserChange = false;
    PLogSession(QStringLiteral("Debug Option Set"), kCategory, msg, -1);
}

void frmDebugSwitchSetup::PClearSelection()
{
    lvwDebugCodeList->clearSelection();
    lvwDebugCodeList->setCurrentItem(nullptr);
}

void frmDebugSwitchSetup::PShowStatusMsg(const QString &text, bool keep)
{
    Q_UNUSED(keep)
    lblMessage->setText(u' ' + text);
}

bool frmDebugSwitchSetup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvwDebugCodeList->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        m_blnUserChange = true;
    return QWidget::eventFilter(watched, event);
}

void frmDebugSwitchSetup::cmdNav_Click(int index)
{
    if (index == 0) {
        picNav->setEnabled(false);
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
        return;
    }
    for (int i = 0; i < lvwDebugCodeList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvwDebugCodeList->topLevelItem(i);
        m_blnUserChange = false; // the uncheck itself is not acted on; the step below reports it
        item->setCheckState(0, Qt::Unchecked);
        m_blnUserChange = true;
        lvwDebugCodeList_ItemCheck(item);
    }
    PShowStatusMsg(QStringLiteral("Options cleared"));
}

void frmDebugSwitchSetup::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded) {
        m_unloaded = true;
        for (QString &b : m_strDebugBits)
            b.clear();
        PLogSession(
            QStringLiteral("Debug Form Close"), kCategory, QStringLiteral("Debug Form Close Completed"), -1);
        if (g_debugForm == this)
            g_debugForm = nullptr;
        if (QAction *item = showFormItem(m_mainWindow))
            item->setChecked(false);
    }
    event->accept();
}

double frmDebugSwitchSetup::FBinaryStrToDec(const QString &StrBin)
{
    double value = 0;
    const int n = int(StrBin.size());
    for (int i = 0; i < n; ++i)
        if (StrBin.at(i) == u'1')
            value += std::pow(2.0, double(n - 1 - i));
    return value;
}

QString frmDebugSwitchSetup::FBinaryStrToHex(const QString &StrBin)
{
    if (StrBin.size() != 32)
        return QStringLiteral("ERROR");
    QString hex;
    for (int g = 0; g < 32; g += 4)
        hex += QString::number(int(FBinaryStrToDec(StrBin.mid(g, 4))), 16).toUpper();
    return hex;
}
