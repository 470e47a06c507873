// The comma-separated export of a chamber's log: the column list, the value forms and the file.
#include "core/clsDBSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "core/DbFailure.h"
#include "core/clsCLogData.h"
#include "platform/UnfinishedFiles.h"

namespace
{

// Rows read per statement. Window events run between two reads, never while a statement is open:
// the rows other chamber windows log meanwhile are then saved on their own at once.
constexpr int kExportChunkRows = 1000;

enum class ValueForm { Empty, Plain, Boolean, Stamp, TimeOfDay };

struct ExportColumn {
    QString source; // a column of the export view; empty for an empty item of the list
    ValueForm form = ValueForm::Plain;
};

// One item of the column list: "Name", "[Name]", each optionally followed by "as Title" or
// "as [Title]". The title names the column in the header line, which the caller writes itself; here
// it only decides the value form.
const QRegularExpression kItem(QStringLiteral(R"(^\s*(?:\[([^\]]+)\]|([A-Za-z_][A-Za-z0-9_]*)))"
                                              R"((?:\s+as\s+(?:\[([^\]]*)\]|([^\s\[\]]+)))?\s*$)"),
    QRegularExpression::CaseInsensitiveOption);

// The columns of the export view by upper-case name: the real name and whether it holds yes/no.
struct ViewColumn {
    QString name;
    bool boolean = false;
};

bool viewColumns(const QSqlDatabase &db, QHash<QString, ViewColumn> *out)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(qryPtbZChamberLogDataOutput)")))
        return false;
    while (q.next()) {
        const QString name = q.value(1).toString();
        out->insert(name.toUpper(),
            { name, q.value(2).toString().compare(QStringLiteral("BOOLEAN"), Qt::CaseInsensitive) == 0 });
    }
    return !out->isEmpty();
}

// The caller's column list checked against the view; false when an item is not a plain column
// reference or names no column of the view.
bool parseColumns(const QString &list, const QHash<QString, ViewColumn> &view, QList<ExportColumn> *out)
{
    for (const QString &item : list.split(u',')) {
        if (item.trimmed().isEmpty()) {
            // A group of columns that came out empty still leaves its field in the header line;
            // an empty field here keeps the lines in step with it.
            out->append({ QString(), ValueForm::Empty });
            continue;
        }
        const QRegularExpressionMatch m = kItem.match(item);
        if (!m.hasMatch())
            return false;
        const QString source = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        const auto it = view.constFind(source.trimmed().toUpper());
        if (it == view.constEnd())
            return false;
        QString title = m.captured(3).isEmpty() ? m.captured(4) : m.captured(3);
        if (title.isEmpty())
            title = source;
        const QString key = title.trimmed().toUpper();
        ValueForm form = ValueForm::Plain;
        if (key == u"LOGTIME")
            form = ValueForm::Stamp;
        else if (key == u"TIME")
            form = ValueForm::TimeOfDay;
        else if (it->boolean)
            form = ValueForm::Boolean;
        out->append({ it->name, form });
    }
    return true;
}

QString quoted(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Stored stamps are "yyyy-mm-dd hh:nn:ss".
bool isStoredStamp(const QString &s)
{
    return s.size() == 19 && s[4] == u'-' && s[7] == u'-' && s[10] == u' ' && s[13] == u':' && s[16] == u':';
}

void appendText(QByteArray &line, const QString &s)
{
    line.append(s.toLocal8Bit());
}

// A number in its shortest general form: up to 15 significant digits, an exponent only for very large
// or small values, as the old runtime wrote a double.
void appendNumber(QByteArray &line, double v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    line.append(buf, r.ptr - buf);
}

void appendValue(QByteArray &line, const QVariant &v, ValueForm form)
{
    if (v.isNull() || form == ValueForm::Empty)
        return;
    switch (form) {
    case ValueForm::Boolean:
        line.append(v.toLongLong() != 0 ? "True" : "False");
        return;
    case ValueForm::Stamp: {
        // "mm/dd/yyyy hh:mm:ss", 24-hour clock.
        const QString s = v.toString();
        if (isStoredStamp(s))
            appendText(line, s.mid(5, 2) + u'/' + s.mid(8, 2) + u'/' + s.left(4) + s.mid(10));
        else
            appendText(line, s);
        return;
    }
    case ValueForm::TimeOfDay: {
        const QString s = v.toString();
        appendText(line, isStoredStamp(s) ? s.mid(11) : s);
        return;
    }
    default:
        break;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
        appendNumber(line, v.toDouble());
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
        line.append(QByteArray::number(v.toLongLong()));
        break;
    default:
        appendText(line, v.toString());
        break;
    }
}

// The export's file. An export of the same day goes to the same name as the one before it, so the
// lines are written under a temporary name in the same folder and put in place under the name by one
// rename once the file is whole and on the disk: a failure part-way (a full disk) leaves the earlier
// file exactly as it was and nothing of a file under the name. The temporary file goes with the
// object unless it was put in place; while it is written it is also on the program's record of
// unfinished files, which the program's end removes when it comes in the middle of the export.
class ExportFile
{
public:
    explicit ExportFile(const QString &path)
        : m_path(QFile::encodeName(path))
    {
    }
    ~ExportFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_temp.isEmpty()) {
            ::unlink(m_temp.constData());
            ForgetUnfinishedFile(m_temp);
        }
    }
    ExportFile(const ExportFile &) = delete;
    ExportFile &operator=(const ExportFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // The errno of the call that failed.
    int error() const { return m_errno; }

    bool open()
    {
        // A file under the name that its owner may not write is one the operator marked to be kept,
        // and the rename, which needs only the folder's write permission, would replace it. Told by
        // the mode, not by access(), which answers yes for any file when the program runs as root.
        struct stat old;
        const bool replacing = ::stat(m_path.constData(), &old) == 0 && S_ISREG(old.st_mode);
        if (replacing && (old.st_mode & S_IWUSR) == 0) {
            m_errno = EACCES;
            return false;
        }
        const QFileInfo target(QFile::decodeName(m_path));
        const QByteArray stem
            = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() + u'.');
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray temp
                = stem + QByteArray::number(QRandomGenerator::global()->generate() & 0xffffff, 16);
            m_fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0) {
                m_temp = temp;
                RecordUnfinishedFile(m_temp);
                // A file replaced keeps its permissions, as it did when it was overwritten in place.
                if (replacing)
                    ::fchmod(m_fd, old.st_mode & 07777);
                return true;
            }
            if (errno != EEXIST)
                break;
        }
        m_errno = errno;
        return false;
    }

    bool write(const QByteArray &bytes)
    {
        const char *p = bytes.constData();
        for (qsizetype left = bytes.size(); left > 0;) {
            const ssize_t n = ::write(m_fd, p, size_t(left));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                m_errno = errno;
                return false;
            }
            p += n;
            left -= n;
        }
        return true;
    }

    // The file on the disk and under its name; false (the temporary file removed) on a failure.
    bool putInPlace()
    {
        const bool synced = ::fsync(m_fd) == 0;
        if (!synced)
            m_errno = errno;
        const int closed = ::close(m_fd);
        m_fd = -1;
        if (!synced)
            return false;
        if (closed != 0 || ::rename(m_temp.constData(), m_path.constData()) != 0) {
            m_errno = errno;
            return false;
        }
        ForgetUnfinishedFile(m_temp);
        m_temp.clear();
        return true;
    }

private:
    QByteArray m_path;
    QByteArray m_temp;
    int m_fd = -1;
    int m_errno = 0;
};

} // namespace

bool clsDBSupport::FGetExportData(
    clsCLogData &LogData, const QString &strLogQuery, const QString &strFileName, DbFailure *failure)
{
    if (!LogData.ExportEnable())
        return false;
    // The export reads only committed rows: a logging tick that wrote meanwhile is committed first.
    FCommitLogTick();
    const HoldConnection hold(m_connectionHeld);
    QSqlDatabase db = QSqlDatabase::database(m_conn, false);
    QHash<QString, ViewColumn> view;
    QList<ExportColumn> cols;
    if (!db.isOpen() || !viewColumns(db, &view) || !parseColumns(strLogQuery, view, &cols))
        return false;

    QStringList select;
    QList<int> field; // position of each item's value in a result row, -1 for an empty item
    for (const ExportColumn &c : std::as_const(cols)) {
        field.append(c.form == ValueForm::Empty ? -1 : static_cast<int>(select.size()));
        if (c.form != ValueForm::Empty)
            select.append(quoted(c.source));
    }
    // Reading goes on after the last row read, in (LogTime, LOGRowID) order.
    const int keyAt = static_cast<int>(select.size());
    select << QStringLiteral("LogTime") << QStringLiteral("LOGRowID");
    const QString head = QStringLiteral("SELECT %1 FROM qryPtbZChamberLogDataOutput WHERE ChamberID = ? ")
                             .arg(select.join(u','));
    const QString order = QStringLiteral(" ORDER BY LogTime, LOGRowID LIMIT %1").arg(kExportChunkRows);
    QSqlQuery first(db), more(db);
    first.setForwardOnly(true);
    more.setForwardOnly(true);
    if (!first.prepare(head + order)
        || !more.prepare(head + QStringLiteral("AND (LogTime, LOGRowID) > (?, ?)") + order))
        return false;

    QPointer<clsCLogData> record(&LogData);
    const qint32 chamber = LogData.ChamberID();
    ExportFile file(strFileName);
    const auto fileFailed = [&]() {
        if (failure)
            *failure = SystemFailureOf(file.error());
        return false;
    };
    QVariant lastTime, lastRow;
    QByteArray out;
    qint32 written = 0;
    for (bool firstChunk = true;; firstChunk = false) {
        QSqlQuery &q = firstChunk ? first : more;
        FCommitLogTick();
        q.bindValue(0, chamber);
        if (!firstChunk) {
            q.bindValue(1, lastTime);
            q.bindValue(2, lastRow);
        }
        if (!q.exec()) {
            if (failure) {
                *failure = DbFailureOf(db, q.lastError());
                // A failure the driver raised itself carries no engine code; it still reads as one.
                if (failure->number == 0)
                    failure->number = 1;
            }
            return false;
        }
        bool stopped = false;
        int rows = 0;
        out.clear();
        while (q.next()) {
            if (record.isNull() || !record->ExportEnable()) {
                stopped = true;
                break;
            }
            if (!file.isOpen()) {
                // The file is made only once there is a row to write.
                if (!file.open())
                    return fileFailed();
                out.append(LogData.LogTitleStr().toLocal8Bit()).append("\r\n");
            }
            for (qsizetype i = 0; i < field.size(); ++i) {
                if (i > 0)
                    out.append(',');
                if (field[i] >= 0)
                    appendValue(out, q.value(field[i]), cols[i].form);
            }
            out.append("\r\n");
            lastTime = q.value(keyAt);
            lastRow = q.value(keyAt + 1);
            ++rows;
        }
        q.finish();
        if (!file.isOpen())
            return false; // no rows: nothing made, an existing file is left as it is
        if (!file.write(out))
            return fileFailed();
        written += rows;
        // A stopped export keeps the lines written so far under the name.
        if (stopped || rows < kExportChunkRows)
            return file.putInPlace() || fileFailed();
        if (record)
            record->FExportProgress(written);
        QCoreApplication::processEvents();
    }
}
