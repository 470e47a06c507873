#include "SimRows.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

QStringList SimTailFields(const QString &tail)
{
    if (!tail.startsWith(u':'))
        return {};
    return tail.mid(1).split(u':');
}

namespace
{

void AddAsciiRead(const QString &text, SimRows *rows)
{
    const QStringList f = SimTailFields(text.trimmed());
    bool okCount = false, okTag = false;
    const int count = f.value(1).toInt(&okCount);
    const int tag = f.value(2).toInt(&okTag);
    if (f.size() != 3 || !okCount || !okTag)
        return;
    rows->asciiReads.append({ f.at(0).trimmed(), -1, count, tag });
}

void AddModbusRead(const QString &text, SimRows *rows)
{
    const QStringList f = SimTailFields(text.trimmed());
    if (f.size() != 4 || f.at(0).trimmed() != QLatin1String("3"))
        return;
    rows->modbusReads.append({ {}, f.at(1).toInt(), f.at(2).toInt(), f.at(3).toInt() });
}

void AddAsciiWrite(int key, const QString &text, SimRows *rows)
{
    const QStringList f = SimTailFields(text.trimmed());
    if (f.size() != 3)
        return;
    SimWrite w;
    w.key = key;
    w.command = f.at(0).trimmed();
    w.answered = f.at(2).trimmed().compare(QLatin1String("WRITE"), Qt::CaseInsensitive) != 0;
    rows->asciiWrites.append(w);
}

void AddModbusWrite(int key, const QString &text, SimRows *rows)
{
    const QStringList f = SimTailFields(text.trimmed());
    if (f.size() != 4 || f.at(0).trimmed() != QLatin1String("6"))
        return;
    SimWrite w;
    w.key = key;
    w.reg = f.at(1).toInt();
    w.value = f.at(3).trimmed();
    rows->modbusWrites.append(w);
}

// Every command of an option list, whatever its form: "|" separates the Modbus and ASCII forms (or,
// for the Yokogawa, the commands), ";" the commands of a form.
QStringList OptionCommands(const QString &text)
{
    QStringList out;
    for (const QString &form : text.split(u'|'))
        for (const QString &c : form.split(u';'))
            if (!c.trimmed().isEmpty())
                out << c.trimmed();
    return out;
}

} // namespace

bool SimRows::Load(const QString &dbPath, int controllerId, bool withKeptRows, SimRows *rows, QString *error)
{
    const QString conn = QStringLiteral("sim-rows-") + QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(dbPath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            *error = QStringLiteral("%1: %2").arg(dbPath, db.lastError().text());
        } else {
            rows->controllerId = controllerId;
            QSqlQuery q(db);
            q.prepare(QStringLiteral(
                "SELECT RetAddr, ASCREAD, ASCWRITE, MBusReaD, MBusWRite FROM qryPControllerCmds "
                "WHERE ControllerID = ? AND (TH = -1 OR ?) ORDER BY CmdID"));
            q.addBindValue(controllerId);
            q.addBindValue(withKeptRows ? 1 : 0);
            if (!q.exec()) {
                *error = q.lastError().text();
            } else {
                while (q.next()) {
                    const int key = q.value(0).toInt();
                    AddAsciiRead(q.value(1).toString(), rows);
                    AddAsciiWrite(key, q.value(2).toString(), rows);
                    AddModbusRead(q.value(3).toString(), rows);
                    AddModbusWrite(key, q.value(4).toString(), rows);
                }
                ok = !rows->asciiReads.isEmpty() || !rows->modbusReads.isEmpty();
                if (!ok)
                    *error = QStringLiteral("no command rows for controller %1 in %2")
                                 .arg(controllerId)
                                 .arg(dbPath);
            }
            QSqlQuery o(db);
            o.prepare(
                QStringLiteral("SELECT ProfileNum, ProfilePrefix, ProfilePrefixCmd, ProfileSuffix, "
                               "ProfileSuffixCmd FROM qrytblAControllerOptions WHERE ControllerID = ?"));
            o.addBindValue(controllerId);
            if (ok && o.exec() && o.next()) {
                rows->profileNum = o.value(0).toInt();
                if (o.value(1).toInt() != 0)
                    rows->prefix = OptionCommands(o.value(2).toString());
                if (o.value(3).toInt() != 0)
                    rows->suffix = OptionCommands(o.value(4).toString());
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(conn);
    return ok;
}
