#pragma once
// The frame every status decoder follows for one reply value, written once, and the tools the model
// cases share. A model is a table of rules (ModelDecoder): per data code the check its value must
// pass, what the raw store and the display get, an optional case function for what more the code
// does, and whether the code gives its command button back. DecodeValue runs one value through it:
//
//   the rule of the code (none: the code is ignored) -> the check (failed: the value is bad and the
//   point is not written) -> raw store, display, case function, button -> the command trace ->
//   a bad value: "OK" only to the message line, anything else one category 5004 report.
//
// Every failure inside (a control the panel lacks, an overflowing conversion, a division by zero)
// ends that value with one category 5002 message carrying the old runtime's error number and text;
// what was written before the failure stays, and the rest of the reply is still decoded.
//
// Decoders write the chamber window only through ChamberWindowHost and the link; they touch no
// widget and send nothing.
#include <QString>

#include <span>

#include "chamber/ChamberWindowHost.h"
#include "core/ControllerModels.h"

class clsChamberCntrl;
class ControlStore;
class PointStore;

// The window flags that one decoder each keeps between values (all False when the window opens).
struct DecoderFlags {
    bool mblnQY4ProgRun = false; // the Tavrel 4 runs a program (mode letter R)
    bool mblnW942RunMode = false; // the Watlow 942 mode word has its run bit
    bool mblnP1460Running = false; // the Partlow run state is RUNNING
    bool mblnP1460ManHold = false; // the Partlow manual hold is on
    bool mblnT4800ProgRun = false; // the Thermotron 4800 runs a program
};

// The check a value must pass before its point is written.
enum class Check : quint8 {
    None, // no check of the code's own (alias codes, profile command replies)
    Numeric, // a whole number text: blanks around, sign, digits, point, exponent, &H / &O
    Digits, // numeric, and only digits, blanks and NUL characters
    NumericChars, // numeric, and only digits, blanks, "+", "-" and "."
    Hex, // "&H" followed by the value is numeric, and only hexadecimal digits
    NonEmpty, // at least one character
    Own, // the case function judges the value itself (it accepts texts such as "OFF" first)
};

// What lblData(code) receives before the case function runs.
enum class Raw : quint8 {
    None,
    Value, // the value as received
    Number, // the value's number in the general text form ("05.0" is stored as 5)
};

// What lblDispData(code) receives before the case function runs.
enum class Shown : quint8 {
    None,
    Value, // the value as received
    ValuePercent, // the value as received, " %"
};

class Call;
using CaseFn = void (*)(Call &);

struct DecodeRule {
    qint16 first; // the codes first..last share the rule
    qint16 last;
    Check check;
    Raw raw = Raw::None;
    Shown shown = Shown::None;
    CaseFn effect = nullptr;
    bool reenable = false; // a good value gives cmdChange(code) back (when it is disabled)
};

struct ModelDecoder {
    InterfaceId model;
    std::span<const DecodeRule> rules;
    // A bad value that arrives while the link works off its writes is reported with the value as the
    // report's text (message code 5007) instead of the command's key and description.
    bool valueDetailWhileWriting = false;
};

// One reply value on its way through a decoder: the value, its code and the whole reply, the window
// and the link it writes, and the bad-reply flag of this call.
class Call
{
public:
    Call(ChamberWindowHost &window, DecoderFlags &flags, const ModelDecoder &decoder, qint16 code,
        const QString &value, const QString &reply);

    ChamberWindowHost &w;
    DecoderFlags &flags;
    const ModelDecoder &decoder;
    const qint16 code;
    const QString &value;
    const QString &reply;
    const double n; // the value's leading number (0 when it has none)
    bool bad = false;

    clsChamberCntrl &L() const;
    PointStore &P() const;
    ControlStore &C() const;
    qint32 Id() const; // the chamber's interface id, which indexes the per-model controls
    qint32 Mode() const; // the chamber mode

    // The number in lblData(x), as the code that stored it left it.
    double RawOf(int x) const;
    // A stored text as single precision, as the old runtime's conversion of a control's caption: a
    // text that is no number raises 13, a number beyond the single range 6.
    static float SingleOf(const QString &text);

    // Decodes the same value and reply as another code of the same model, through the whole frame
    // (its trace, dump and bad-value report included); the caller then runs its own trace only.
    void Alias(qint16 target) const;
    // cmdChange(x) back to the operator when it is disabled (only while connected, by the window's rule).
    void Reenable(int x) const;
    // A category 5005 chamber message with the data code and the model's alarm source.
    void AlarmMessage(const QString &text) const;
    // The "Chamber" panel of the model's status bar: its text, "Chamber Alarm" written, emptied only when
    // it is not already empty.
    QString ChamberPanel() const;
    void ShowChamberAlarm() const;
    void ClearChamberPanel() const;
    // A status panel of the model (1 "Status", 2 "Chamber", 3 "Program").
    void StatusPanel(int kind, const QString &text) const;

    // The tool bar of the model: pressed (1) or released (0) buttons, and the pair's enable step (both
    // enabled when the first is disabled and the link is connected).
    void PressPair(const QString &on, const QString &off, bool onPressed) const;
    void EnablePair(const QString &first, const QString &second) const;

    // An on/off point: "ON" on green or "OFF" on white.
    void ShowOnOff(int x, bool on) const;
    // A frame's caption and enabled state (fraChan1(id), fraInfo4(2) ...).
    void SetFrameCaption(const QString &frame, int index, const QString &caption) const;
    // Information frames that the operator may use only while no program runs.
    void LockWhileRunning(const QString &frame, std::initializer_list<int> indexes, bool running) const;

    // The run grid's row-1 cell, centred.
    void GridCell(int col, const QString &text) const;
    int GridCols() const;
};

// Runs one value through a model's decoder: the frame above.
void DecodeValue(ChamberWindowHost &window, DecoderFlags &flags, const ModelDecoder &decoder, qint16 code,
    const QString &value, const QString &reply);

// The bad-reply report: a category 5004 message keyed by the command being answered (its key and
// description), or, with a detail, code 5007 with the detail as its text.
void PLogCmdParseError(ChamberWindowHost &window, const QString &strSource, const QString &strDetail);

// The value passes the check (Check::None and Check::Own always pass).
bool FPassesCheck(const QString &value, Check check);

// ----- texts shared by the decoders -----

// The degree sign.
inline constexpr QChar kDegree = QChar(0x00B0);
// A temperature unit after a number: a blank, the degree sign and the letter.
QString DegreeSuffix(QChar letter);
// " %".
inline const QString kPercent = QStringLiteral(" %");
inline const QString kProfileRunning = QStringLiteral("Profile Running - Not Active");
