// System options: one row per application id in tblSSysOptions, read at start into the option
// properties and written back one column at a time by name.
#include "core/clsDBMain.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/AppGlobals.h"
#include "core/DbAccess.h"
#include "platform/ProgramFolder.h"

using namespace DbAccess;

namespace
{

const QString kOptionsTable = QStringLiteral("tblSSysOptions");

QString ProgramFolderWithSeparator()
{
    return ProgramFolder() + u'/';
}

} // namespace

void clsDBMain::setAMainAppID(qint32 lngValue)
{
    m_appId = lngValue;
    if (lngValue != 0) {
        m_allOptionSet = FLoadOptions(lngValue);
        return;
    }
    m_allOptionSet = false;
    m_errorInfo.Set(QStringLiteral("1006"),
        QStringLiteral("There was a problem with Program Setup (Application ID Error) ... \r\n"
                       "...Please Call Technical Support...\r\n"
                       "...Error: 1006 ...\r\n"
                       "...PROGRAM TERMINATING..."),
        QStringLiteral("PROPERTY MAINAPPID"));
}

// Loads the options of one application id into the properties. Without a row the program's fallback
// values apply; a row whose option column holds no usable value fails the load, keeping the values
// taken before that column.
bool clsDBMain::FLoadOptions(qint32 appId)
{
    try {
        QSqlQuery q
            = Run(Db(), QStringLiteral("SELECT * FROM qryPSysOptions WHERE APPID = ? LIMIT 1"), { appId });
        if (!q.next()) {
            m_enableChanges = false;
            m_maxLogRecords = 65535;
            m_maxAlarmLogs = 1000;
            m_splashOption = true;
            m_autoLoadEnable = false;
            m_maxAutoLoad = -1;
            m_exportFolder = ProgramFolderWithSeparator();
            m_profilePath = ProgramFolder();
        } else {
            const QSqlRecord rec = q.record();
            m_enableChanges
                = ToBool(Field(rec, QStringLiteral("EnableChanges")), QStringLiteral("EnableChanges"));
            m_maxLogRecords
                = ToLong(Field(rec, QStringLiteral("MAXLOGRECORDS")), QStringLiteral("MAXLOGRECORDS"));
            m_maxAlarmLogs
                = ToLong(Field(rec, QStringLiteral("MAXALARMLOGS")), QStringLiteral("MAXALARMLOGS"));
            m_splashOption
                = ToBool(Field(rec, QStringLiteral("ShowSplashScreen")), QStringLiteral("ShowSplashScreen"));
            m_autoLoadEnable = ToBool(Field(rec, QStringLiteral("AutoLoad")), QStringLiteral("AutoLoad"));
            m_maxAutoLoad = ToInt16(Field(rec, QStringLiteral("MaxAutoLoad")), QStringLiteral("MaxAutoLoad"));
            m_profilePath = FieldText(Field(rec, QStringLiteral("ProfilePath")));
            m_exportFolder = FieldText(Field(rec, QStringLiteral("ExportFolderName")));
            // Whether the folder exists is checked by the main window through the property's set.
            if (m_exportFolder.size() < 3)
                m_exportFolder = ProgramFolderWithSeparator();
        }
        GS_strProfilePath = m_profilePath;
        GS_strProfileFolder = m_profilePath;
        return true;
    } catch (const OpException &) {
        return false;
    }
}

// True when name (any case) is a column of the options table; column receives its real spelling.
bool clsDBMain::FIsOptionName(const QString &name, QString *column)
{
    if (name.isEmpty())
        return false;
    try {
        for (const Column &c : TableColumns(Db(), kOptionsTable)) {
            if (c.name.compare(name, Qt::CaseInsensitive) == 0) {
                if (column)
                    *column = c.name;
                return true;
            }
        }
    } catch (const OpException &) {
    }
    return false;
}

bool clsDBMain::ReadOption(qint32 lngAppID, const QString &strOptionName, QVariant *value)
{
    QString column;
    if (!FIsOptionName(strOptionName, &column))
        return false;
    try {
        QSqlQuery q
            = Run(Db(), QStringLiteral("SELECT * FROM qryPSysOptions WHERE APPID = ? LIMIT 1"), { lngAppID });
        if (!q.next())
            return false;
        *value = Field(q.record(), column);
        return true;
    } catch (const OpException &) {
        return false;
    }
}

bool clsDBMain::FGetOption(qint32 lngAppID, const QString &strOptionName, QVariant &ReturnVal)
{
    QVariant v;
    if (!ReadOption(lngAppID, strOptionName, &v))
        return false;
    ReturnVal = v;
    return true;
}

bool clsDBMain::FGetOption(qint32 lngAppID, const QString &strOptionName, bool &ReturnVal)
{
    QVariant v;
    if (!ReadOption(lngAppID, strOptionName, &v))
        return false;
    try {
        ReturnVal = ToBool(v, strOptionName);
        return true;
    } catch (const OpException &) {
        return false;
    }
}

bool clsDBMain::FGetOption(qint32 lngAppID, const QString &strOptionName, qint32 &ReturnVal)
{
    QVariant v;
    if (!ReadOption(lngAppID, strOptionName, &v))
        return false;
    try {
        ReturnVal = ToLong(v, strOptionName);
        return true;
    } catch (const OpException &) {
        return false;
    }
}

bool clsDBMain::FGetOption(qint32 lngAppID, const QString &strOptionName, QString &ReturnVal)
{
    QVariant v;
    if (!ReadOption(lngAppID, strOptionName, &v))
        return false;
    try {
        ReturnVal = ToText(v, strOptionName);
        return true;
    } catch (const OpException &) {
        return false;
    }
}

// The name reaches the statement only after it matched a real column, and then in that column's own
// spelling, quoted; the value is always bound.
bool clsDBMain::FSetOption(
    qint32 lngAppID, const QString &strOptionName, const QVariant &strOptValue, OpError *error)
{
    QString column;
    if (!FIsOptionName(strOptionName, &column))
        return false;
    try {
        QString type;
        for (const Column &c : TableColumns(Db(), kOptionsTable))
            if (c.name == column)
                type = c.type.toUpper();
        QVariant value = strOptValue;
        if (value.typeId() == QMetaType::Bool)
            value = value.toBool() ? -1 : 0;
        // Numeric option columns take numbers only, as a typed column would.
        if (type.contains(QStringLiteral("INT")) && !value.isNull())
            value = ToLong(value, column);
        else if (!value.isNull() && strOptValue.typeId() == QMetaType::Bool)
            value = strOptValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        QSqlQuery q = Run(Db(),
            QStringLiteral("UPDATE tblSSysOptions SET %1 = ? WHERE APPID = ?").arg(QuoteName(column)),
            { value, lngAppID });
        return q.numRowsAffected() > 0;
    } catch (const OpException &e) {
        PassError(error, e.Error());
        return false;
    }
}

void clsDBMain::setGS_strExportFolderName(const QString &strExportFolderName, OpError *error)
{
    if (!strExportFolderName.isEmpty() && QFileInfo::exists(strExportFolderName))
        m_exportFolder = strExportFolderName;
    else
        m_exportFolder = ProgramFolderWithSeparator();
    FSetOption(m_appId, QStringLiteral("ExportFolderName"), m_exportFolder, error);
}
