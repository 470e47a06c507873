#pragma once
// Where compiled profile rows are kept: the profile input tables and the register command list
// (tblZModBusAddressList) of the support database, one chamber's rows at a time. The compilers write
// through it, the read-backs read its database, and the link's download marks the rows it sent.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

class ProfileRowStore
{
public:
    // The Qt SQL connection of the support database.
    explicit ProfileRowStore(const QString &connectionName)
        : m_connection(connectionName)
    {
    }
    QSqlDatabase Database() const { return QSqlDatabase::database(m_connection); }

    // Removes the chamber's rows of a table. False for an empty table name, chamber 0, a table the
    // database does not have, or a database error; true also when there was nothing to remove.
    bool FClearProfileRows(qint32 chamberId, const QString &table);
    // Appends one row: the columns (names of the table's real columns) and their values, in order.
    // False for a table or column the database does not have, or a database error.
    bool AppendRow(const QString &table, const QStringList &columns, const QVariantList &values);

private:
    QString m_connection;
};
