#include "core/JoinedRows.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcJoinedRows, "mervane.core.joinedrows", QtInfoMsg)

QList<QStringList> FSplitRecords(const QString &list, int fields, QChar fieldSep, QChar rowEnd)
{
    QList<QStringList> records;
    for (const QString &record : list.split(rowEnd)) {
        if (record.isEmpty() || record == QLatin1String("\n"))
            continue;
        QStringList f = record.split(fieldSep);
        if (f.size() != fields) {
            qCWarning(lcJoinedRows) << "record with" << f.size() << "fields instead of" << fields
                                    << "left out:" << record;
            continue;
        }
        records.append(std::move(f));
    }
    return records;
}

QString FCleanListName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name)
        if (c != u'|' && !c.isNull() && c.category() != QChar::Other_Control)
            out += c;
    return out;
}
