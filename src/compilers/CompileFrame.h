#pragma once
// The compile frame every model compiler runs on. It reads the profile text (lines ended by CR, 25
// fields each), refuses empty and malformed lines, hands each line to the model, stores the model's
// rows, numbers the register commands, checks the step total against the step range and leaves the
// message and the step total for the link.
//
// Two ways out of a compile besides success:
// - a coded or range error (CompileFault): ProfileMsg holds the error block naming the step, ProfileTTLSteps
//   is 0, the rows of the steps before stay in the tables (they are never downloaded: the download
//   only follows a successful compile, and the next compile clears them);
// - a run-time failure (any other exception: a value beyond the controller's 16-bit field, a template
//   naming a missing column, a database error): ProfileMsg "Error During Compile ....", ProfileTTLSteps 0.
//   The link never reports "Profile Transferred ...." for a profile that was not compiled.
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>

#include "compilers/CompileRoutines.h"
#include "compilers/CompileRow.h"
#include "link/ProfileCompiler.h"

inline constexpr const char *kAddressListTable = "tblZModBusAddressList";
inline constexpr const char *kRuntimeFailureMsg = "Error During Compile ....";

// A coded or range error: the message block is already built.
struct CompileFault {
    QString message;
};

// The profile limits a compile reads from the controller's options.
enum class Limit {
    Step,
    JCnt,
    AutoHrs,
    AutoMin,
    AutoSec,
    RampHrs,
    RampMin,
    RampSec,
    WaitHrs,
    WaitMin,
    WaitSec
};

// The tblAProfileStepTypes row of a step's type.
class StepTypeRow
{
public:
    explicit StepTypeRow(QHash<QString, QVariant> values)
        : m_values(std::move(values))
    {
    }
    // The model's step code; -1 also for a column without a value. Throws for a value that is no number.
    qint32 code(const char *column) const;
    // The model's template column as text (empty when it has no value).
    QString templateText(const char *column) const;

private:
    QHash<QString, QVariant> m_values; // by lower-case column name
};

class CompileFrame;

// What one controller model adds to the frame: its checks and writes per line, and its step total.
class ModelCompiler
{
public:
    virtual ~ModelCompiler() = default;
    // Before the first line (the link values are read).
    virtual void Begin(CompileFrame &) { }
    // One line of the profile, fields 0..24; index counts the lines from 0.
    virtual void Line(CompileFrame &frame, const QStringList &f, int index) = 0;
    // The number of steps the controller holds, checked against the step range at the end.
    virtual int StepTotal(const CompileFrame &frame) const;
};

class CompileFrame
{
public:
    CompileFrame(const ProfileCompileInput &input, ProfileRowStore &rows, const QString &inputTable);

    ProfileCompileResult Run(ModelCompiler &model);

    // ----- what the model reads -----
    const ProfileChamber &chamber() const { return m_in.chamber; }
    qint16 ProfileNum() const { return m_profileNum; }
    const QString &ProfileName() const { return m_in.ProfileName; }
    RangePair limit(Limit l) const { return m_limits[int(l)]; }
    QSqlDatabase db() const { return m_rows.Database(); }

    // ----- the step named in error messages -----
    void setErrInfo(const QString &number, const QString &type)
    {
        m_errInfo[0] = number;
        m_errInfo[1] = type;
    }
    // The decimal texts of the numeric values of fields 0 and 1.
    void setErrInfoNumbers(const QStringList &f);

    // ----- errors -----
    [[noreturn]] void Fail(
        const QString &message, const QString &actual, const QString &minimum, const QString &maximum) const;
    [[noreturn]] void FailCode(qint32 code, const QString &actual = QStringLiteral("0"),
        const QString &minimum = QStringLiteral("0"), const QString &maximum = QStringLiteral("0")) const;

    // ----- tests -----
    // The integer rule: the field's integer through FCheckIntRange; out of range fails with message,
    // the field's text and the limits.
    qint16 CheckInt(const QString &field, RangePair range, const char *message) const;
    qint16 CheckInt(const QString &field, Limit l, const char *message) const
    {
        return CheckInt(field, limit(l), message);
    }
    // A channel value against its single-precision limits; out of range fails with message, the value
    // and the limits.
    float CheckSingle(float value, float low, float high, const char *message) const;

    // ----- rows -----
    // The step's row of the model's input table.
    CompileRow &NewRow();
    CompileRow &row() { return *m_row; }
    // The row is stored (from here on it stays, whatever happens to the rest of its step).
    void Store();
    // The tblAProfileStepTypes row of field 1's value; none when the table has no such row.
    std::optional<StepTypeRow> LookUpStepType(const QString &field1) const;
    // The step type of field 1 for a model whose step code stands in codeColumn, with that code:
    // error 6004 when the table has no such type, 6003 when the type has no code for this model.
    StepTypeRow RequireStepType(const QString &field1, const char *codeColumn, qint32 &code) const;
    // The values of the template's columns, read back from the row and joined by single blanks. Errors
    // 6004 (empty), 6005 (fewer than two names) unless allowSingle; a column without a value throws.
    QString JoinTemplateValues(const QString &templ, qint32 emptyCode, bool allowSingle) const;

    // ----- register command rows -----
    // Appends one tblZModBusAddressList row per item of the two parallel lists (joined by "|") whose
    // item of the walked list is neither "*" nor empty. walkAscii: the Yokogawa walks its ASCII list
    // and writes no Modbus form. cmdWord: ", CMD: " (Tavrel 4) or ", Cmd: ".
    void AddCommandRows(const QString &stepNum, const QString &modList, const QString &ascList,
        bool walkAscii, const char *cmdWord);

    int stepCount = 0; // steps stored, the frame's count

private:
    QString ErrMsg(
        const QString &message, const QString &actual, const QString &minimum, const QString &maximum) const;
    void FlushRow();
    void readLimits();

    const ProfileCompileInput &m_in;
    ProfileRowStore &m_rows;
    QString m_inputTable;
    std::unique_ptr<TableShape> m_shape;
    std::optional<CompileRow> m_row;
    bool m_rowStored = false;
    qint16 m_profileNum = -1;
    RangePair m_limits[11];
    QString m_errInfo[2];
    qint32 m_cmdNum = 1;
};

// The items of one register write: ":6:" r ":1:" v and ":W " r "," v ":1:WRITE".
QString ModbusItem(const QString &reg, const QString &value);
QString AsciiItem(const QString &reg, const QString &value);
