#include "alertserver/engine/AlertLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/CommitSaveFile.h"

int LogListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant LogListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_lines.at(index.row());
    return {};
}

void LogListModel::add(const QString &line)
{
    const int at = int(m_lines.size());
    beginInsertRows({}, at, at);
    m_lines.append(line);
    endInsertRows();
    if (m_lines.size() > kMaxLines) {
        beginRemoveRows({}, 0, 0);
        m_lines.removeFirst();
        endRemoveRows();
    }
}

void LogListModel::clear()
{
    beginResetModel();
    m_lines.clear();
    endResetModel();
}

AlertLog::AlertLog(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{
}

QString AlertLog::FilePath() const
{
    return QDir(m_folder).filePath(FileName());
}

namespace
{
// The old runtime's numbers for the file errors a log write can meet.
void fileError(const QFileDevice &f, int *number, QString *text)
{
    switch (f.error()) {
    case QFileDevice::PermissionsError:
        *number = 70;
        *text = QStringLiteral("Permission denied");
        break;
    case QFileDevice::ResourceError:
        *number = 61;
        *text = QStringLiteral("Disk full");
        break;
    default:
        *number = 75;
        *text = QStringLiteral("Path/File access error");
        break;
    }
}
} // namespace

void AlertLog::DumpStr(QString &text, int logTarget)
{
    text.remove(u'\r');
    text.remove(u'\n');
    if (logTarget == kLogEmail)
        lstEmailStatus.add(text);
    else if (logTarget == kLogFax)
        lstFaxStatus.add(text);
    lstStatus.add(text);

    int number = 0;
    QString error;
    const QFileInfo info(FilePath());
    // A missing log is not made again here: the next start of the window writes its start line and so
    // creates it. Until then lines reach only the lists.
    if (!info.exists()) {
        number = 53;
        error = QStringLiteral("File not found");
    } else if (info.size() > kRotateAbove) {
        rotate(&error, &number);
    }
    if (number == 0) {
        QFile f(FilePath());
        if (!f.open(QIODevice::Append) || f.write((text + QStringLiteral("\r\n")).toLocal8Bit()) < 0
            || !f.flush())
            fileError(f, &number, &error);
    }
    if (number != 0)
        setFunctErr(QStringLiteral("Logging Error in DumpStr() %1: %2").arg(number).arg(error));
}

// Keeps the lines that follow the point where a copy of the log, line by line, last passed kKeepAfter
// bytes (the old rotation emptied its copy there), and replaces the log with them in one atomic save:
// a crash during a rotation leaves the old log or the new one, never a half-written file.
bool AlertLog::rotate(QString *error, int *number)
{
    QFile in(FilePath());
    if (!in.open(QIODevice::ReadOnly)) {
        fileError(in, number, error);
        return false;
    }
    const QByteArray all = in.readAll();
    in.close();
    QList<QByteArray> kept;
    qint64 copied = 0;
    qsizetype pos = 0;
    while (pos < all.size()) {
        qsizetype end = all.indexOf("\r\n", pos);
        const bool last = end < 0;
        if (last)
            end = all.size();
        const QByteArray line = all.mid(pos, end - pos);
        pos = last ? all.size() : end + 2;
        copied += line.size() + 2;
        if (copied > kKeepAfter) {
            kept.clear();
            copied = 0;
        } else {
            kept.append(line);
        }
    }
    QSaveFile out(FilePath());
    if (!out.open(QIODevice::WriteOnly)) {
        fileError(out, number, error);
        return false;
    }
    for (const QByteArray &line : std::as_const(kept))
        out.write(line + "\r\n");
    if (!CommitSaveFile(out)) {
        fileError(out, number, error);
        return false;
    }
    return true;
}

bool AlertLog::AppendToFile(const QStringList &lines)
{
    QFile f(FilePath());
    if (!f.open(QIODevice::Append))
        return false;
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += (line + QStringLiteral("\r\n")).toLocal8Bit();
    return f.write(bytes) == bytes.size() && f.flush();
}

void AlertLog::setFunctErr(const QString &text)
{
    if (text == m_funcErr)
        return;
    m_funcErr = text;
    emit functErrChanged(text);
}
