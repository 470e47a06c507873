#pragma once
// The alert server's one log writer (DumpStr): every line goes to the status list and to
// REzevEzuLog.txt in the program folder; e-mail lines also to the e-mail list, fax lines to the fax
// list. The file is for people; nothing reads it back. It stays near half a megabyte by rotation.
#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QStringList>

// One on-screen log list: at most kMaxLines lines, the oldest dropped first. Views select the last
// line when one is added.
class LogListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int kMaxLines = 280;
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void add(const QString &line);
    void clear();
    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
};

// Where a line goes besides the status list and the file.
enum LogTarget : int {
    kLogEmail = 0,
    kLogFax = 1,
    kLogOnly = 2, // error lines: the status list and the file
};

class AlertLog : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kRotateAbove = 512000; // bytes before a line is appended
    static constexpr qint64 kKeepAfter = 300000; // a rotation keeps what follows this many bytes

    explicit AlertLog(const QString &folder, QObject *parent = nullptr);

    static QString FileName() { return QStringLiteral("REzevEzuLog.txt"); }
    QString FilePath() const;

    // Removes every CR and LF from text (the caller's text comes back without them) and logs it as one
    // line. Never fails to its caller: a file error shows in lblDumpStrFunctErr and the line reaches
    // only the lists.
    void DumpStr(QString &text, int logTarget);
    void Dump(const QString &text, int logTarget = kLogOnly)
    {
        QString t = text;
        DumpStr(t, logTarget);
    }

    // Appends raw lines to the file without the lists, creating it when missing (the start line of
    // the window's load). False when the file cannot be written.
    bool AppendToFile(const QStringList &lines);

    LogListModel lstEmailStatus;
    LogListModel lstFaxStatus;
    LogListModel lstStatus;
    const QString &lblDumpStrFunctErr() const { return m_funcErr; }
    void clearFunctErr() { setFunctErr(QString()); }

signals:
    void functErrChanged(const QString &text);

private:
    bool rotate(QString *error, int *number);
    void setFunctErr(const QString &text);

    QString m_folder;
    QString m_funcErr;
};
