// The export folder's choice: a list of the mounted volumes in place of drives, and the folders of
// the chosen one. Removable media and optical discs are refused, as before.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

#include "logging/ChamberLinkView.h"
#include "logging/ChamberPageHost.h"
#include "logging/LoggingPage.h"
#include "platform/ProgramFolder.h"

namespace
{

enum class VolumeKind { Fixed, Removable, Optical };

// Optical discs by their file systems or device names; removable media by the kernel's flag of the
// block device behind the volume.
VolumeKind volumeKind(const QStorageInfo &v)
{
    const QByteArray fs = v.fileSystemType().toLower();
    const QByteArray dev = v.device();
    if (fs == "iso9660" || fs == "udf" || dev.startsWith("/dev/sr") || dev.startsWith("/dev/cdrom"))
        return VolumeKind::Optical;
    if (dev.startsWith("/dev/")) {
        QString block = QString::fromLocal8Bit(dev.mid(5));
        // A partition's removable flag is its disk's: sdb1 -> sdb, mmcblk0p1 -> mmcblk0.
        while (!block.isEmpty() && !QFile::exists(QStringLiteral("/sys/block/") + block))
            block.chop(1);
        if (block.endsWith(u'p') && !QFile::exists(QStringLiteral("/sys/block/") + block))
            block.chop(1);
        QFile flag(QStringLiteral("/sys/block/%1/removable").arg(block));
        if (!block.isEmpty() && flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1")
            return VolumeKind::Removable;
    }
    return VolumeKind::Fixed;
}

QString withSeparator(const QString &path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

QString programFolderWithSeparator()
{
    return withSeparator(QDir(ProgramFolder()).absolutePath());
}

// The volume a path lies on: the longest mount point that holds it.
QString volumeOf(const QString &path)
{
    return QStorageInfo(path).rootPath();
}

} // namespace

void LoggingPage::setDirPath(const QString &path)
{
    const QString left = m_dirPath;
    m_dirPath = QDir(path).absolutePath();
    m_expDir->clear();
    QDir dir(m_dirPath);
    if (!dir.isRoot()) {
        auto *up = new QListWidgetItem(QStringLiteral(".."), m_expDir);
        up->setData(Qt::UserRole, QFileInfo(m_dirPath).absolutePath());
    }
    const QFileInfoList subs
        = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : subs) {
        auto *item = new QListWidgetItem(f.fileName(), m_expDir);
        item->setData(Qt::UserRole, f.absoluteFilePath());
    }
    // The highlight: on the folder just left when going up, else on the first row; the arrow keys go
    // on from there, and a screen reader is told where the list stands.
    int row = 0;
    for (int i = 0; i < m_expDir->count(); ++i)
        if (m_expDir->item(i)->data(Qt::UserRole).toString() == left)
            row = i;
    if (m_expDir->count() > 0)
        m_expDir->setCurrentRow(row);
    // The folder being chosen.
    if (m_cntrlr.ExportFolderSetup()) {
        m_lblNewExportFolderName->setText(withSeparator(m_dirPath));
        m_cntrlr.setExportFolderSetup(false);
    } else {
        m_lblNewExportFolderName->setText(withSeparator(m_dirPath));
        m_host.ShowStatusMsg(QString(), false);
    }
}

void LoggingPage::onDirClicked(const QString &entry)
{
    if (entry.compare(m_dirPath, Qt::CaseInsensitive) != 0)
        setDirPath(entry);
}

bool LoggingPage::onDirKey(const QKeyEvent &key)
{
    // Return (or Enter on the keypad) opens the highlighted folder, as a click on it does; the arrow
    // keys only move the highlight, so that the operator can reach any folder of the list.
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    const QListWidgetItem *item = m_expDir->currentItem();
    if (!enter || (key.modifiers() & ~Qt::KeypadModifier) || !item)
        return false;
    onDirClicked(item->data(Qt::UserRole).toString());
    return true;
}

void LoggingPage::actionChangeFolder()
{
    m_fraDataLog->hide();
    m_fraExportFile->hide();
    m_fraLogCntrl->hide();
    m_fraExportFolder->show();
    cmdlog(8)->setEnabled(true);
    const QString option = exportFolderOption();
    const bool optionExists = QFileInfo(option).isDir();
    const QString target = optionExists ? option : programFolderWithSeparator();

    // The volumes offered, as the drive list did.
    const QString targetVolume = volumeOf(target);
    {
        const QSignalBlocker block(m_expDrive);
        m_expDrive->clear();
        for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
            if (v.isValid() && v.isReady())
                m_expDrive->addItem(v.rootPath(), v.rootPath());
        int at = m_expDrive->findData(targetVolume);
        if (at < 0) {
            m_expDrive->addItem(targetVolume, targetVolume);
            at = m_expDrive->count() - 1;
        }
        m_expDrive->setCurrentIndex(at);
    }
    const bool same = withSeparator(m_dirPath).compare(withSeparator(target), Qt::CaseInsensitive) == 0;
    m_cntrlr.setExportFolderSetup(!same);
    setDirPath(target);
    m_lblNewExportFolderName->setText(withSeparator(QDir(target).absolutePath()));
    if (!optionExists)
        setExportFolderOption(m_lblExportFolderName->text());
    cmdlog(8)->setFocus();
}

void LoggingPage::onDriveChanged(int index)
{
    if (m_cntrlr.ExportFolderSetup()) {
        m_cntrlr.setExportFolderSetup(false);
        return;
    }
    const QString remembered = m_dirPath;
    const QString root = m_expDrive->itemData(index).toString();
    const QStorageInfo v(root);
    if (!v.isValid() || !v.isReady()) {
        setDirPath(remembered);
        m_host.ShowStatusMsg(QStringLiteral("The device is not ready, make a new choice..."), false);
        return;
    }
    switch (volumeKind(v)) {
    case VolumeKind::Removable:
        setDirPath(remembered);
        m_host.ShowStatusMsg(
            QStringLiteral("Removeable media (Floppy) not allowed, make a new choice..."), false);
        return;
    case VolumeKind::Optical:
        setDirPath(remembered);
        m_host.ShowStatusMsg(QStringLiteral("CD ROM Drive not allowed, make a new choice..."), false);
        return;
    case VolumeKind::Fixed:
        setDirPath(root);
        m_host.ShowStatusMsg(QString(), false);
        return;
    }
}

void LoggingPage::actionFolderOk()
{
    m_fraDataLog->hide();
    m_fraExportFolder->hide();
    m_fraExportFile->show();
    m_fraLogCntrl->show();
    cmdlog(8)->setEnabled(false);
    m_lblExportFolderName->setText(m_lblNewExportFolderName->text());
    // The option keeps the folder when it exists, else falls back to the program's folder.
    setExportFolderOption(m_lblNewExportFolderName->text());
    m_cntrlr.setExportFolderSetup(false);
    m_txtExportFilename->setFocus();
}

void LoggingPage::actionFolderCancel()
{
    m_fraDataLog->hide();
    m_fraExportFolder->hide();
    m_fraExportFile->show();
    m_fraLogCntrl->show();
    m_cntrlr.setExportFolderSetup(false);
    m_txtExportFilename->setReadOnly(false);
    m_txtExportFilename->setFocus();
}
