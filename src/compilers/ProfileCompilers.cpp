#include "compilers/ProfileCompilers.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "compilers/ModelCompilers.h"
#include "core/ProgramParts.h"
#include "link/LinkSql.h"
#include "platform/TextRules.h"

Q_DECLARE_LOGGING_CATEGORY(lcCompile)

namespace
{

const CompiledTables kTables[] = {
    { InterfaceId::QY3, "tblZQY3ProfileInput", false, MakeCompileQY3, "qrytblZQY3_TP_ProfileDisplay",
        "StepNum" },
    { InterfaceId::QY4, "tblZQY4ProfileInput", true, MakeCompileQY4, "qrytblZQY4ProfileDisplay",
        "StepNum;9016" },
    { InterfaceId::QY5, "tblZQY5ProfileInput", false, MakeCompileQY5, "qrytblZQY5ProfileDisplay", "StepNum" },
    { InterfaceId::W942, "tblZW942ProfileInput", false, MakeCompileW942, "qrytblZW942ProfileDisplay",
        "StepNum" },
    { InterfaceId::P1460, "tblZP1460ProfileInput", true, MakeCompileP1460, "qrytblZP1460ProfileDisplay",
        "StepNum" },
    { InterfaceId::Y750, "tblZY750ProfileInput", true, MakeCompileY750, "qrytblZY750ProfileDisplay",
        "StepNum" },
    { InterfaceId::WF4, "tblZWF4ProfileInput", true, MakeCompileWF4, "qrytblZWF4ProfileDisplay",
        "StepNum;4001" },
};

// The rows of a query as text: fields joined by fieldSep, every row followed by rowSep, null as "".
// The failure text when the query fails or gives no row.
QString ExportRows(QSqlQuery &q, const QString &fieldSep, const QString &rowSep)
{
    if (!q.exec()) {
        qCWarning(lcCompile) << "profile read-back failed:" << q.lastError().text();
        return QString::fromLatin1(kNoProfileSteps);
    }
    QString out;
    bool any = false;
    while (q.next()) {
        any = true;
        const int n = q.record().count();
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                out += fieldSep;
            if (!q.isNull(i))
                out += q.value(i).toString();
        }
        out += rowSep;
    }
    return any ? out : QString::fromLatin1(kNoProfileSteps);
}

// The display view's rows of the chamber for a caller's column list; the list is checked name by
// name against the view's real columns so that it can only ever select columns.
QString DisplayRows(const ProfileChamber &chamber, const char *view, const char *stepColumn,
    const QString &columns, const QString *stepNum, ProfileRowStore &rows)
{
    const QSqlDatabase db = rows.Database();
    const QString viewName = QString::fromLatin1(view);
    const QString list = QuotedColumnList(db, viewName, columns);
    const QString step = QuotedColumn(db, viewName, QString::fromLatin1(stepColumn));
    if (list.isEmpty() || step.isEmpty()) {
        qCWarning(lcCompile) << "profile display: no such columns in" << viewName << columns;
        return QString::fromLatin1(kNoProfileSteps);
    }
    QString sql = QStringLiteral("Select %1 from %2 Where [ChamberID] = ? and [ControllerID] = ?")
                      .arg(list, viewName);
    if (stepNum)
        sql += QStringLiteral(" and %1 = ?").arg(step);
    sql += QStringLiteral(" order by %1 asc;").arg(step);
    QSqlQuery q(db);
    q.prepare(sql);
    q.addBindValue(chamber.ChamberID);
    q.addBindValue(chamber.ControllerID);
    if (stepNum)
        q.addBindValue(Val(stepNum->trimmed()));
    return ExportRows(q, QStringLiteral(","), QStringLiteral("\r"));
}

} // namespace

const CompiledTables *FCompiledTables(qint32 interfaceId)
{
    for (const CompiledTables &t : kTables)
        if (qint32(t.model) == interfaceId)
            return &t;
    return nullptr;
}

ProfileCompileResult ModelProfileCompiler::FSaveProfile(
    const ProfileCompileInput &input, ProfileRowStore &rows)
{
    // A model without a compiler touches no table, and neither it nor a failed clearing may leave
    // the link's "Profile Transferred ....": the window would report a profile that never compiled.
    const ProfileCompileResult failed { false, QString::fromLatin1(kRuntimeFailureMsg), 0 };
    const CompiledTables *t = FCompiledTables(input.chamber.InterfaceID);
    if (!t || !input.options)
        return failed;
    const QString table = QString::fromLatin1(t->inputTable);
    const bool cleared = rows.FClearProfileRows(input.chamber.ChamberID, table);
    const bool listCleared = !t->addressList
        || rows.FClearProfileRows(input.chamber.ChamberID, QString::fromLatin1(kAddressListTable));
    if (!cleared || !listCleared)
        return failed;
    CompileFrame frame(input, rows, table);
    const std::unique_ptr<ModelCompiler> model = t->make();
    return frame.Run(*model);
}

QString ModelProfileCompiler::FGetProfileDisplay(
    const ProfileChamber &chamber, const QString &ProfileTitle, ProfileRowStore &rows)
{
    const CompiledTables *t = FCompiledTables(chamber.InterfaceID);
    if (!t)
        return QString();
    return DisplayRows(chamber, t->displayQuery, t->stepColumn, ProfileTitle, nullptr, rows);
}

QString ModelProfileCompiler::FGetProfileDisplaySteps(
    const ProfileChamber &chamber, const QString &columns, const QString &stepNum, ProfileRowStore &rows)
{
    if (stepNum.isEmpty() || columns.isEmpty())
        return QString::fromLatin1(kNoProfileSteps);
    const CompiledTables *t = FCompiledTables(chamber.InterfaceID);
    if (!t)
        return QString();
    const char *view = t->displayQuery;
    if (IsModel(chamber.InterfaceID, InterfaceId::QY3)) {
        // The whole-profile view serves the chamber modes whose channel 2 is no temperature.
        switch (chamber.ChamberMode) {
        case 3:
        case 6:
            break;
        case 1:
        case 2:
        case 4:
        case 5:
            view = "qrytblZQY3ProfileDisplay";
            break;
        default:
            return QString();
        }
    }
    return DisplayRows(chamber, view, t->stepColumn, columns, &stepNum, rows);
}

QString ModelProfileCompiler::FGetProfileDownloadData(const ProfileChamber &chamber, ProfileRowStore &rows)
{
    const char *table = nullptr;
    const char *step = nullptr;
    QString sep;
    if (IsModel(chamber.InterfaceID, InterfaceId::QY3)) {
        table = "tblZQY3ProfileOutput";
        step = "StepNum";
        sep = QStringLiteral(":");
    } else if (IsModel(chamber.InterfaceID, InterfaceId::QY4)) {
        table = "tblZQY4ProfileInput";
        step = "StepNum;9016";
        sep = QStringLiteral(",");
    } else {
        return QString();
    }
    const QSqlDatabase db = rows.Database();
    const QString quotedStep = QuotedColumn(db, QString::fromLatin1(table), QString::fromLatin1(step));
    if (quotedStep.isEmpty())
        return QString::fromLatin1(kNoProfileSteps);
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "Select [P_CMDSTRING] from %1 Where [ChamberID] = ? and [ControllerID] = ? order by %2 asc;")
                  .arg(QString::fromLatin1(table), quotedStep));
    q.addBindValue(chamber.ChamberID);
    q.addBindValue(chamber.ControllerID);
    return ExportRows(q, QString(), sep);
}

void RegisterCompilersParts()
{
    static ModelProfileCompiler compiler;
    Parts().profileCompiler = &compiler;
}
