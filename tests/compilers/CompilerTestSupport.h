#pragma once
// A compile on real database files: a temporary program folder with fresh databases, the controller's
// profile options as shipped (or changed by the test before they are read), a chamber's values, and
// helpers that read the compiled rows back.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

#include <map>
#include <memory>

#include "TestSupport.h"
#include "compilers/ProfileCompilers.h"

// One profile line: step number, step type and the fields 2..24 given by index (all others -1000).
inline QString Line(int step, int type, const std::map<int, QString> &fields = {})
{
    QStringList f(25, QStringLiteral("-1000"));
    f[0] = QString::number(step);
    f[1] = QString::number(type);
    for (const auto &[i, v] : fields)
        f[i] = v;
    return f.join(u',');
}

// The profile text: every line ended by CR.
inline QString Profile(const QStringList &lines)
{
    QString out;
    for (const QString &l : lines)
        out += l + u'\r';
    return out;
}

class CompilerDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = std::make_unique<TempProgramFolder>();
        dba = Open(QStringLiteral("AppSysDBA.mde"));
        sup = Open(QStringLiteral("AppSysSUP.mde"));
        chamber.ChamberID = 7;
        chamber.ChamberMode = 1;
        chamber.TempMode = -1;
        chamber.TimeBase = 0;
        chamber.R1L = -40;
        chamber.R1H = 180;
        chamber.R2L = 0;
        chamber.R2H = 100;
        chamber.R1ScaleDiv = 10;
        chamber.R2ScaleDiv = 10;
    }
    void TearDown() override
    {
        for (const QString &n : { dba, sup }) {
            QSqlDatabase::database(n).close();
            QSqlDatabase::removeDatabase(n);
        }
        home.reset();
    }

    QString Open(const QString &file)
    {
        const QString name = QUuid::createUuid().toString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(home->file(file));
        EXPECT_TRUE(db.open());
        return name;
    }
    void Exec(const QString &conn, const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(QSqlDatabase::database(conn));
        ASSERT_TRUE(q.prepare(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        for (const QVariant &v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // Changes the model's shipped options row ("ProfileStepRange = '1|16'").
    void SetOption(int model, const QString &assignment)
    {
        Exec(dba,
            QStringLiteral("update tblAControllerOptions set %1 where ControllerID = ?").arg(assignment),
            { model });
    }
    // Changes a step type's row ("W942_STYPE = -1").
    void SetStepType(int progId, const QString &assignment)
    {
        Exec(sup, QStringLiteral("update tblAProfileStepTypes set %1 where ProgID = ?").arg(assignment),
            { progId });
    }

    // Compiles the lines for the model as the link does: options read, chamber values as set.
    ProfileCompileResult Run(int model, const QString &text, const QString &name = QStringLiteral("TEST"))
    {
        int scale = 0;
        options = ProfileOptions();
        EXPECT_TRUE(options.FLoadCntrlOptions(dba, model, 1, &scale));
        chamber.InterfaceID = model;
        chamber.ControllerID = model;
        ProfileCompileInput in;
        in.ProfileStepData = text;
        in.ProfileName = name;
        in.options = &options;
        in.chamber = chamber;
        ProfileRowStore rows(sup);
        return compiler.FSaveProfile(in, rows);
    }
    ProfileCompileResult Run(
        int model, const QStringList &lines, const QString &name = QStringLiteral("TEST"))
    {
        return Run(model, Profile(lines), name);
    }

    // One column of a table's rows in the order they were written.
    QStringList Column(const QString &table, const QString &column, int chamberId = 7)
    {
        QSqlQuery q(QSqlDatabase::database(sup));
        q.prepare(
            QStringLiteral("select \"%1\" from %2 where ChamberID = ? order by ZRowID").arg(column, table));
        q.addBindValue(chamberId);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next())
            out << (q.isNull(0) ? QStringLiteral("<null>") : q.value(0).toString());
        return out;
    }
    QStringList Commands(const char *column = "P_MODSTRING")
    {
        return Column(QStringLiteral("tblZModBusAddressList"), QLatin1String(column));
    }
    // The link's message lines of a compile error, ended by CR LF each.
    static QString Block(const QString &message, const QString &step, const QString &type, const QString &min,
        const QString &max, const QString &actual)
    {
        return message + QStringLiteral("\r\nStep Num = ") + step + QStringLiteral(", Step Type = ") + type
            + QStringLiteral("\r\nMin = ") + min + QStringLiteral(", Max = ") + max
            + QStringLiteral(", Actual = ") + actual + QStringLiteral("\r\n");
    }

    std::unique_ptr<TempProgramFolder> home;
    QString dba, sup;
    ProfileChamber chamber;
    ProfileOptions options;
    ModelProfileCompiler compiler;
};

// A compile's result in one comparable value.
inline std::tuple<bool, QString, int> Outcome(const ProfileCompileResult &r)
{
    return { r.compiled, r.ProfileMsg.value_or(QStringLiteral("<unchanged>")),
        r.ProfileTTLSteps.value_or(-99) };
}
