#include "profiles/frmOpen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>

#include <algorithm>
#include <utility>

#include "core/AppGlobals.h"
#include "coreui/MainWindowServices.h"
#include "coreui/MsgBox.h"
#include "platform/ProgramFolder.h"
#include "profiles/ProfileTexts.h"

bool GB_blnProfileFolderInit = false;

namespace
{

frmOpenHook &hook()
{
    static frmOpenHook h;
    return h;
}

const QString kParent = QStringLiteral("..");

} // namespace

void FOpenDialogSetHook(frmOpenHook h)
{
    hook() = std::move(h);
}

bool FOpenDialogUnattended(bool save, QString &path)
{
    if (hook()) {
        path = hook()(save);
        return true;
    }
    if (MsgBoxUnattended()) {
        path = QString();
        return true;
    }
    return false;
}

frmOpen::frmOpen(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmOpen"));
    setFixedSize(Px(6360), Px(3945));
    const auto place
        = [](QWidget *w, int l, int t, int wd, int h) { w->setGeometry(Px(l), Px(t), Px(wd), Px(h)); };
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setAccessibleName(QStringLiteral("Drive"));
    place(Drive1, 120, 120, 3015, 315);
    Dir1 = new QListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setAccessibleName(QStringLiteral("Folders"));
    place(Dir1, 120, 600, 3015, 2115);
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(QStringLiteral("Files"));
    place(File1, 3360, 120, 2895, 2625);
    auto *label1 = new QLabel(QStringLiteral("File Name"), this);
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    label1->setBuddy(txtFileName);
    place(txtFileName, 1320, 3000, 3375, 375);
    auto *label2 = new QLabel(QStringLiteral("Save as Type"), this);
    cboFileType = new QComboBox(this);
    cboFileType->setObjectName(QStringLiteral("cboFileType"));
    label2->setBuddy(cboFileType);
    place(cboFileType, 1320, 3480, 3375, 315);
    // The captions take the width their text needs in the dialog's font, each level with its box;
    // the boxes start after the wider caption and keep their right edge.
    const int gap = Px(60);
    const int captionWidth = std::max(label1->sizeHint().width(), label2->sizeHint().width());
    const int boxLeft = std::max(txtFileName->x(), Px(120) + captionWidth + gap);
    for (auto [caption, box] : { std::pair<QLabel *, QWidget *>(label1, txtFileName), { label2, cboFileType } }) {
        box->setGeometry(boxLeft, box->y(), box->geometry().right() + 1 - boxLeft, box->height());
        caption->setGeometry(Px(120), box->y(), boxLeft - gap - Px(120), box->height());
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    place(cmdSave, 5040, 3000, 975, 375);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cmdCancel, 5040, 3480, 975, 375);
    for (QPushButton *b : { cmdSave, cmdCancel }) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, cboFileType);
    setTabOrder(cboFileType, txtFileName);
    setTabOrder(txtFileName, cmdSave);
    setTabOrder(cmdSave, cmdCancel);

    // Loading the dialog.
    DefaultFileType = QStringLiteral(".mvp");
    m_fileTypes = QStringLiteral(
        "Chamber Profiles (*.mvp)|*.mvp,Tavrel V Profiles (*.tvp)|*.tvp,All Files (*.*)|*.*");
    if (QWidget *main = FFindForm(QStringLiteral("frmMain")))
        setWindowIcon(main->windowIcon());
    InitFileTypes(0);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move((screen->geometry().width() - width()) / 2, (screen->geometry().height() - height()) / 2);
    if (!GB_blnProfileFolderInit) {
        GS_strProfileFolder = GS_strProfilePath.isEmpty() ? ProgramFolder() : GS_strProfilePath;
        GB_blnProfileFolderInit = true;
    }
    const QString programRoot = QStorageInfo(ProgramFolder()).rootPath();
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid())
            Drive1->addItem(volume.rootPath());
    if (Drive1->findText(QStringLiteral("/")) < 0)
        Drive1->insertItem(0, QStringLiteral("/"));
    Drive1->setCurrentIndex(std::max(0, Drive1->findText(programRoot)));
    m_lastGoodDrive = Drive1->currentIndex();
    isClosed = false;
    const QDir probe(GS_strProfileFolder);
    if (GS_strProfileFolder.isEmpty() || !probe.exists() || !probe.isReadable())
        setFolder(ProgramFolder());
    else
        setFolder(GS_strProfileFolder);

    connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        const QString name = item->data(Qt::UserRole).toString();
        setFolder(name);
    });
    connect(File1, &QListWidget::itemClicked, this,
        [this](QListWidgetItem *item) { txtFileName->setText(item->text()); });
    // The keys that highlight a file (the arrows, Home, End, Page Up and Down, Space, a typed first
    // letter) choose it as a click does. The row the list makes current as it takes the focus, framed
    // but not highlighted, is not chosen.
    connect(File1, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> highlighted = File1->selectedItems();
        if (!highlighted.isEmpty())
            txtFileName->setText(highlighted.first()->text());
    });
    connect(File1, &QListWidget::itemDoubleClicked, this,
        [this](QListWidgetItem *item) { File1_DblClick(item); });
    File1->installEventFilter(this);
    connect(cboFileType, &QComboBox::currentIndexChanged, this,
        [this](int i) { UpdateCurrentFileType(qint16(i)); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

frmOpen::~frmOpen()
{
    // Unloading: the next dialog of the run opens where this one was left.
    isClosed = true;
    if (!m_folder.isEmpty())
        GS_strProfileFolder = m_folder;
}

void frmOpen::isSave(bool save)
{
    const QString caption = save ? QStringLiteral("Save") : QStringLiteral("Open");
    setWindowTitle(caption);
    cmdSave->setText(caption);
}

void frmOpen::setFileTypes(const QString &types)
{
    m_fileTypes = types;
    InitFileTypes(0);
}

qint16 frmOpen::FileTypeSelected() const
{
    return qint16(cboFileType->currentIndex());
}

void frmOpen::setFileTypeSelected(qint16 selected)
{
    if (selected >= 0 && selected < cboFileType->count())
        cboFileType->setCurrentIndex(selected);
}

void frmOpen::InitFileTypes(qint16 selected)
{
    const QSignalBlocker quiet(cboFileType);
    cboFileType->clear();
    for (const QString &entry : m_fileTypes.split(u','))
        cboFileType->addItem(entry.section(u'|', 0, 0));
    if (selected >= 0 && selected < cboFileType->count())
        cboFileType->setCurrentIndex(selected);
    UpdateCurrentFileType(selected);
}

void frmOpen::UpdateCurrentFileType(qint16 selected)
{
    const QStringList entries = m_fileTypes.split(u',');
    if (selected < 0 || selected >= entries.size())
        return;
    const QString &entry = entries[selected];
    const qsizetype bar = entry.indexOf(u'|');
    if (bar < 0)
        return;
    m_pattern = entry.mid(bar + 1);
    fillFiles();
}

void frmOpen::setFolder(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists() || !dir.isReadable()) {
        QApplication::beep();
        return;
    }
    m_folder = dir.absolutePath();
    GS_strProfileFolder = m_folder;
    fillDirs();
    fillFiles();
}

void frmOpen::Drive1_Change()
{
    const QString root = Drive1->currentText();
    const QStorageInfo volume(root);
    if (!volume.isValid() || !volume.isReady() || !QDir(root).isReadable()) {
        QApplication::beep();
        Drive1->setCurrentIndex(m_lastGoodDrive);
        return;
    }
    m_lastGoodDrive = Drive1->currentIndex();
    setFolder(root);
}

void frmOpen::fillDirs()
{
    Dir1->clear();
    QDir dir(m_folder);
    // The open folder's parents from the top down, the folder itself, then its sub-folders.
    QStringList chain;
    for (QDir up = dir;;) {
        chain.prepend(up.absolutePath());
        if (!up.cdUp())
            break;
    }
    for (qsizetype i = 0; i < chain.size(); ++i) {
        const QString name = i == 0 ? chain[i] : QDir(chain[i]).dirName();
        auto *item = new QListWidgetItem(QString(int(i) * 2, u' ') + name, Dir1);
        item->setData(Qt::UserRole, chain[i]);
    }
    Dir1->setCurrentRow(int(chain.size()) - 1);
    const QStringList subs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &s : subs) {
        auto *item = new QListWidgetItem(QString(int(chain.size()) * 2, u' ') + s, Dir1);
        item->setData(Qt::UserRole, dir.filePath(s));
    }
}

void frmOpen::fillFiles()
{
    File1->clear();
    if (m_folder.isEmpty())
        return;
    QDir dir(m_folder);
    dir.setNameFilters({ m_pattern });
    File1->addItems(dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

bool frmOpen::eventFilter(QObject *watched, QEvent *event)
{
    // Return on a highlighted file opens (or saves) it as a double click does.
    if (watched == File1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QList<QListWidgetItem *> highlighted = File1->selectedItems();
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !highlighted.isEmpty()) {
            File1_DblClick(highlighted.first());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmOpen::File1_DblClick(QListWidgetItem *item)
{
    txtFileName->setText(item->text());
    cmdSave_Click();
}

void frmOpen::cmdSave_Click()
{
    const QString typed = txtFileName->text();
    FileName = m_folder + u'/' + typed;
    if (!typed.contains(u'.')) {
        if (m_pattern != QLatin1String("*.*")) {
            const qsizetype dot = m_pattern.indexOf(u'.');
            if (dot >= 0)
                FileName += m_pattern.mid(dot);
        } else {
            FileName += DefaultFileType;
        }
    }
    wasCanceled = false;
    isClosed = true;
    done(QDialog::Accepted);
}

void frmOpen::cmdCancel_Click()
{
    wasCanceled = true;
    isClosed = true;
    done(QDialog::Rejected);
}

void frmOpen::closeEvent(QCloseEvent *event)
{
    // No close box: the dialog ends through its buttons.
    if (isClosed)
        event->accept();
    else
        event->ignore();
}

void frmOpen::reject()
{
    // Escape does nothing by itself.
}
