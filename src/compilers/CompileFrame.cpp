#include "compilers/CompileFrame.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/DbFailure.h"
#include "core/texts/MessageCodeTexts.h"
#include "link/LinkSql.h"
#include "platform/TextRules.h"

Q_LOGGING_CATEGORY(lcCompile, "mervane.compilers")

int ModelCompiler::StepTotal(const CompileFrame &frame) const
{
    return frame.stepCount;
}

qint32 StepTypeRow::code(const char *column) const
{
    const QVariant v = m_values.value(QString::fromLatin1(column).toLower());
    if (v.isNull())
        return -1;
    qint64 n = 0;
    if (!ToWhole(v, INT32_MIN, INT32_MAX, &n))
        throw std::runtime_error(std::string("step code is no number: ") + column);
    return qint32(n);
}

QString StepTypeRow::templateText(const char *column) const
{
    const QVariant v = m_values.value(QString::fromLatin1(column).toLower());
    return v.isNull() ? QString() : v.toString();
}

QString ModbusItem(const QString &reg, const QString &value)
{
    return QStringLiteral(":6:") + reg + QStringLiteral(":1:") + value;
}

QString AsciiItem(const QString &reg, const QString &value)
{
    return QStringLiteral(":W ") + reg + u',' + value + QStringLiteral(":1:WRITE");
}

CompileFrame::CompileFrame(const ProfileCompileInput &input, ProfileRowStore &rows, const QString &inputTable)
    : m_in(input)
    , m_rows(rows)
    , m_inputTable(inputTable)
{
}

void CompileFrame::readLimits()
{
    const ProfileOptions &o = *m_in.options;
    const QString texts[11] = { o.ProfileStepRange(), o.ProfileJCntRange(), o.ProfileAutoHrsRange(),
        o.ProfileAutoMinRange(), o.ProfileAutoSecRange(), o.ProfileRampHrsRange(), o.ProfileRampMinRange(),
        o.ProfileRampSecRange(), o.ProfileWaitHrsRange(), o.ProfileWaitMinRange(), o.ProfileWaitSecRange() };
    for (int i = 0; i < 11; ++i)
        m_limits[i] = FSplitRange(texts[i]);
    m_profileNum = CheckedInt16(o.ProfileNum());
}

ProfileCompileResult CompileFrame::Run(ModelCompiler &model)
{
    ProfileCompileResult result;
    try {
        const QString &text = m_in.ProfileStepData;
        if (text.isEmpty()) {
            setErrInfo(QStringLiteral("No Data "), QStringLiteral("-1"));
            FailCode(6000);
        }
        readLimits();
        m_shape = std::make_unique<TableShape>(TableShape::Read(db(), m_inputTable));
        model.Begin(*this);
        // The piece after the final CR is no step: a last line without its CR is not compiled.
        const QStringList lines = text.split(u'\r');
        for (int i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i].isEmpty()) {
                setErrInfo(QStringLiteral("No Step Data "), QStringLiteral("-1"));
                FailCode(6001);
            }
            const QStringList f = lines[i].split(u',');
            if (f.size() != 25 || !FCheckNumericFields(f)) {
                setErrInfo(QStringLiteral("Step Data Corruption"), QStringLiteral("-1"));
                FailCode(6002);
            }
            model.Line(*this, f, i);
            FlushRow();
        }
        const int total = model.StepTotal(*this);
        const RangePair step = limit(Limit::Step);
        result.ProfileTTLSteps = total;
        if (total < step.lo || total > step.hi) {
            result.ProfileMsg = ErrMsg(QStringLiteral("Profile Exceeds Line Limit ..."),
                QString::number(total), QStringLiteral("0"), QString::number(step.hi));
            result.compiled = false;
        } else {
            result.ProfileMsg = QStringLiteral("Compile Completed ....");
            result.compiled = true;
        }
    } catch (const CompileFault &fault) {
        result = { false, fault.message, 0 };
        // The failing step's stored row still goes to its table; a table that refuses it ends the
        // compile as any refused row does, and nothing may leave this handler.
        try {
            FlushRow();
        } catch (const std::exception &e) {
            qCWarning(lcCompile) << "compile of chamber" << m_in.chamber.ChamberID << "failed:" << e.what();
            result = { false, QString::fromLatin1(kRuntimeFailureMsg), 0 };
        }
    } catch (const std::exception &e) {
        qCWarning(lcCompile) << "compile of chamber" << m_in.chamber.ChamberID << "failed:" << e.what();
        try {
            FlushRow();
        } catch (const std::exception &again) {
            qCWarning(lcCompile) << "row not kept:" << again.what();
        }
        result = { false, QString::fromLatin1(kRuntimeFailureMsg), 0 };
    }
    return result;
}

void CompileFrame::setErrInfoNumbers(const QStringList &f)
{
    setErrInfo(DoubleText(Val(f[0])), DoubleText(Val(f[1])));
}

QString CompileFrame::ErrMsg(
    const QString &message, const QString &actual, const QString &minimum, const QString &maximum) const
{
    return FBuildRangeErrMsg(db(), message, m_errInfo, actual, minimum, maximum);
}

void CompileFrame::Fail(
    const QString &message, const QString &actual, const QString &minimum, const QString &maximum) const
{
    throw CompileFault { ErrMsg(message, actual, minimum, maximum) };
}

void CompileFrame::FailCode(
    qint32 code, const QString &actual, const QString &minimum, const QString &maximum) const
{
    Fail(FGetProfileErrMsg(code), actual, minimum, maximum);
}

qint16 CompileFrame::CheckInt(const QString &field, RangePair range, const char *message) const
{
    bool ok = false;
    const qint16 v = FCheckIntRange(FieldInt(field), range.lo, range.hi, ok);
    if (!ok)
        Fail(QString::fromLatin1(message), field, QString::number(range.lo), QString::number(range.hi));
    return v;
}

float CompileFrame::CheckSingle(float value, float low, float high, const char *message) const
{
    bool ok = false;
    const float r = FCheckSngRange(value, low, high, ok);
    if (!ok)
        Fail(QString::fromLatin1(message), SingleText(value), SingleText(low), SingleText(high));
    return r;
}

CompileRow &CompileFrame::NewRow()
{
    m_row.emplace(*m_shape);
    m_rowStored = false;
    return *m_row;
}

void CompileFrame::Store()
{
    m_rowStored = true;
}

// A row is written to the table once its step is through, or when the step fails after the row was
// stored: the table then holds it as it stood (the command columns still "DEF" for a template error).
void CompileFrame::FlushRow()
{
    if (!m_row)
        return;
    const bool keep = m_rowStored;
    const CompileRow row = *m_row;
    m_row.reset();
    m_rowStored = false;
    if (keep && !m_rows.AppendRow(m_inputTable, row.writtenColumns(), row.writtenValues()))
        throw std::runtime_error(QStringLiteral("%1: row not stored").arg(m_inputTable).toStdString());
}

std::optional<StepTypeRow> CompileFrame::LookUpStepType(const QString &field1) const
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("Select * from tblAProfileStepTypes where [ProgID] = ?;"));
    q.addBindValue(Val(field1));
    if (!q.exec())
        throw std::runtime_error("step type query: " + DbFailureOf(db(), q.lastError()).text.toStdString());
    if (!q.next())
        return std::nullopt;
    QHash<QString, QVariant> values;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        values.insert(rec.fieldName(i).toLower(), rec.value(i));
    return StepTypeRow(std::move(values));
}

StepTypeRow CompileFrame::RequireStepType(const QString &field1, const char *codeColumn, qint32 &code) const
{
    std::optional<StepTypeRow> type = LookUpStepType(field1);
    if (!type)
        FailCode(6004);
    code = type->code(codeColumn);
    if (code == -1)
        FailCode(6003);
    return std::move(*type);
}

QString CompileFrame::JoinTemplateValues(const QString &templ, qint32 emptyCode, bool allowSingle) const
{
    if (templ.isEmpty())
        FailCode(emptyCode);
    const QStringList names = templ.split(u':');
    if (names.size() < 2 && !allowSingle)
        FailCode(6005);
    QStringList values;
    for (const QString &n : names)
        values.append(m_row->text(n));
    return values.join(u' ');
}

void CompileFrame::AddCommandRows(const QString &stepNum, const QString &modList, const QString &ascList,
    bool walkAscii, const char *cmdWord)
{
    // The step's own row goes first: the command rows follow it in the table.
    FlushRow();
    const QStringList mods = modList.split(u'|');
    const QStringList ascs = ascList.split(u'|');
    const QStringList &walked = walkAscii ? ascs : mods;
    for (int k = 0; k < walked.size(); ++k) {
        const QString item = walked[k].trimmed();
        // "*" stands for a template column with nothing to send; an empty part is what a list ending
        // in "|" leaves behind.
        if (item == u"*" || item.isEmpty())
            continue;
        if (m_cmdNum > 32767)
            throw std::overflow_error("command number beyond 32767");
        const QString asc = ascs.value(k);
        const QStringList ascParts = asc.split(u':');
        if (ascParts.size() < 2)
            throw std::runtime_error("command without its text: " + asc.toStdString());
        const QString num = QString::number(m_cmdNum);
        QStringList columns { QStringLiteral("CmdNum"), QStringLiteral("StepNum"),
            QStringLiteral("P_ASCSTRING"), QStringLiteral("ChamberID"), QStringLiteral("ControllerID"),
            QStringLiteral("P_ASCDISPLAY") };
        QVariantList values { m_cmdNum, stepNum, asc, m_in.chamber.ChamberID, m_in.chamber.ControllerID,
            QStringLiteral("CMD Num = ") + num + QString::fromLatin1(cmdWord) + ascParts[1] };
        if (!walkAscii) {
            const QString mod = mods[k];
            const QStringList modParts = mod.split(u':');
            if (modParts.size() < 3)
                throw std::runtime_error("Modbus item without its register: " + mod.toStdString());
            columns << QStringLiteral("P_MODSTRING") << QStringLiteral("P_MODDISPLAY");
            values << mod
                   << QStringLiteral("CMD Num = ") + num + QStringLiteral(", Addr: ") + modParts[2]
                    + QStringLiteral(", Data: ") + modParts.last();
        }
        if (!m_rows.AppendRow(QString::fromLatin1(kAddressListTable), columns, values))
            throw std::runtime_error("command row not stored");
        ++m_cmdNum;
    }
}
