#pragma once
// The controller models and communication methods the program knows, as one table: the ids as they
// stand in the catalogue (tblSControllers, tblSCommMethods) and in every chamber record, and for each
// model what the code needs to know of it. Code never writes a model or method id as a number: it
// names the enum value, or asks the model's row.
//
// Model tags. Every per-model unit carries its model's tag in its name (SubQY3, CompileWF4, the
// command rows of the Y750), so that `find src -name '*WF4*'` lists everything about one model:
//   General  general controller            (InterfaceID 0)
//   QY3      Tavrel 3                      (1)
//   QY4      Tavrel 4                      (2)
//   QY5      Tavrel 5                      (3)
//   W942     Watlow 942                    (4)
//   P1460    Partlow MIC1460/1462          (5)
//   Y750     Yokogawa Pro550/Pro750        (6)
//   WF4      Watlow F4                     (7)
//   T4800    Thermotron 4800               (8)
#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <span>

// The controller interface id (a chamber's ControllerID, the link's InterfaceID): which model, and
// so which panel, decoder, builders and compiler serve the chamber.
enum class InterfaceId : qint32 {
    General = 0,
    QY3 = 1,
    QY4 = 2,
    QY5 = 3,
    W942 = 4,
    P1460 = 5,
    Y750 = 6,
    WF4 = 7,
    T4800 = 8,
};

// The communication method id (a chamber's CommMethodID, the link's CommPortType). The catalogue
// names 1 and 5 "TCP/IP", 2 and 8 "RS-232", 4 and 7 "GPIB Device": the second of each pair is offered
// only to the register models (QY4, P1460, Y750, WF4), which talk plain ASCII on it through a
// converter in front of the controller ("R? reg,n" / "W reg,value"; plain lines for the Y750 on 8),
// while on 2, 3 and 6 they speak their own protocol (Modbus RTU / TCP, or PC-LINK for the Y750).
enum class CommMethod : qint32 {
    TcpIp = 1,
    Rs232 = 2,
    Rs485 = 3,
    GpibDevice = 4,
    TcpIpConverter = 5,
    ModbusTcp = 6,
    GpibConverter = 7,
    Rs232Converter = 8,
    GpibCard = 9, // the card a GPIB device chamber hangs on; no chamber talks through it directly
    SharedRs232 = 10,
    SharedTcpIp = 11,
    SharedGpib = 12,
};

constexpr qint32 ToId(InterfaceId m)
{
    return static_cast<qint32>(m);
}
constexpr qint32 ToId(CommMethod m)
{
    return static_cast<qint32>(m);
}
// True when the stored id is that model / method.
constexpr bool IsModel(qint32 interfaceId, InterfaceId m)
{
    return interfaceId == ToId(m);
}
constexpr bool IsMethod(qint32 commMethodId, CommMethod m)
{
    return commMethodId == ToId(m);
}

// A set of communication methods.
class MethodSet
{
public:
    constexpr MethodSet() = default;
    constexpr MethodSet(std::initializer_list<CommMethod> methods)
    {
        for (CommMethod m : methods)
            m_bits |= 1u << ToId(m);
    }
    static constexpr MethodSet All()
    {
        MethodSet s;
        s.m_bits = 0xFFFFFFFEu; // every id from 1 on
        return s;
    }
    constexpr bool contains(qint32 commMethodId) const
    {
        return commMethodId >= 0 && commMethodId < 32 && ((m_bits >> commMethodId) & 1u);
    }
    constexpr bool contains(CommMethod m) const { return contains(ToId(m)); }
    constexpr bool empty() const { return m_bits == 0; }

private:
    quint32 m_bits = 0;
};

// ----- what a model's GPIB exchange needs -----

// What ends a command on the bus.
enum class GpibEndStep {
    ClearDevice, // device clear
    AddressListen, // address the device to listen, so it is ready for the next command at once
};

// What follows a read that failed.
enum class GpibRecovery {
    ClearDevice,
    ErrorQuery, // "E?" and "*CLS" written, then a device clear: the controller keeps an error queue
    Nothing,
};

constexpr int kCloseWaitIsTimeOut = -1;

struct GpibSettings {
    bool known; // false: the model has no GPIB settings and cannot be served on the bus
    char terminator; // the end-of-string character of the controller's answers
    int tmoCode; // device time-out code (T10s, T3s of the GPIB layer)
    bool eosWrite; // EOI sent with the terminator on writes
    int bufferSize; // longest answer read in one step
    int writePauseMs;
    int readPauseMs;
    int closeWaitMs; // kCloseWaitIsTimeOut: the chamber's time-out
    GpibEndStep endCommand;
    GpibRecovery recoverRead;
    bool clearWhenUnterminated; // device clear after an answer without terminator
    bool offlineAtClose; // the descriptor is taken offline when the driver closes
};

// ----- the status decoder of a model -----

struct DecoderSources {
    const char *name; // the decoder procedure (SubQY3 ...); nullptr for the general controller
    const char *traceTag; // source of the diagnostic dump
    const char *badReplySource; // source of the category 5004 message
    const char *errorSource; // source of the category 5002 message
    bool errorSourceAddsCode; // the data code is appended to errorSource in decimal
    const char *alarmSource; // source of the category 5005 messages
};

// A range of data codes (panel x 100 + n); empty when high < low.
struct DataCodeRange {
    int low = 0;
    int high = -1;
    constexpr bool contains(int code) const { return code >= low && code <= high; }
};

// ----- what the link and the port drivers must do differently for a model -----

struct LinkQuirks {
    // Command texts of the command rows: on which methods the Modbus texts (MBusReaD / MBusWRite)
    // are taken and on which the ASCII texts; a model with both empty reads ASCII everywhere.
    MethodSet pollModbus {}, pollAscii {};
    MethodSet writeModbus {}, writeAscii {};
    // The compiled register commands of a download (P_MODSTRING / P_ASCSTRING); both empty for the
    // models whose download sends "= STP" step rows.
    MethodSet downloadModbus {}, downloadAscii {};
    bool registerDownload = false; // the download reads the compiled register commands
    // "<Modbus form>|<ASCII form>" profile option lists: which methods take which alternative.
    MethodSet optionFirst {}, optionSecond {};
    bool prefixAlternatives = false; // the prefix list is such a pair
    bool suffixAlternatives = false; // the suffix list is such a pair
    bool prefixAlternativeList = false; // the prefix alternatives are all sent, one after the other

    // Answers: values separated by "," and checked against the announced count; "TIMEOUT" in an
    // answer is the controller's own time-out.
    bool checksCommaAnswers = false;
    // Serial lines (RS-232 / RS-485) take the PC-LINK driver.
    bool pcLinkOnSerial = false;
    // Writes over a direct TCP/IP line get no answer from the controller.
    bool writesUnansweredOnTcp = false;
    // Some commands are acknowledged with characters but no line end; the exchange ends there.
    bool ackWithoutLineEnd = false;
    // Writes are queued as a list and sent together after the last one.
    bool buildsWriteLists = false;
    // After a write over TCP/IP or the shared serial line the controller needs this long before it
    // answers (0: no pause).
    int writePauseMs = 0;
    // After a download command that changes the running program (see downloadHoldRegisters) the
    // controller needs this long before it takes the next one.
    int downloadHoldPauseMs = 0;
    const char *downloadHoldRegisters = nullptr; // "," separated; nullptr when none
    // Pause after handing out a queued write on these methods.
    int settleAfterWriteMs = 0;
    MethodSet settleAfterWriteOn {};
    // Pause after a start-test command, and after a profile prefix or suffix command, on these methods.
    int settleAfterSpecialReadMs = 0;
    int settleAfterProfileListMs = 0;
    MethodSet settleListOn {};
    // Behind the shared GPIB device the controller needs the chamber's whole time-out after a write.
    bool sharedGpibWaitsTimeOut = false;
    // The dual-channel setting changes at run time (the controller reports it).
    bool dualChannelAtRunTime = false;
};

struct ControllerModel {
    InterfaceId id;
    const char *tag; // the model tag of the header comment
    const char *catalogueName; // ControllerName as shipped in tblSControllers
    const char *panelCaption; // the caption of the model's controller panel
    char valueSeparator; // between the values of one reply
    DataCodeRange codes; // the data codes its panel and decoder own
    DataCodeRange moreCodes; // a second range (the WF4's 1000-1200), else empty
    DecoderSources decoder;
    GpibSettings gpib;
    LinkQuirks link;

    qint32 interfaceId() const { return ToId(id); }
    bool ownsCode(int code) const { return codes.contains(code) || moreCodes.contains(code); }
    // The decoder's error source for a data code ("SubY750-612").
    QString ErrorSource(int code) const;
};

// How a method's chambers share a port.
enum class PortSharing {
    Direct, // one driver holds the port alone
    OwnDriver, // every chamber gets a driver of its own on the same card
    Shared, // one driver serves up to five chambers as clients
    None, // no driver
};

struct CommMethodInfo {
    CommMethod id;
    const char *catalogueName; // CommMethodName as shipped in tblSCommMethods
    PortSharing sharing;
    bool offeredForPorts; // PortList: a port may be defined with it

    qint32 commMethodId() const { return ToId(id); }
};

// All models in id order, General first.
std::span<const ControllerModel> ControllerModelRows();
// The row of an interface id, or nullptr for an id outside the catalogue.
const ControllerModel *FindControllerModel(qint32 interfaceId);
// The row of an interface id; an id outside the catalogue gets a row that knows nothing (no codes,
// no decoder, no GPIB settings, no quirks) with id General and tag "".
const ControllerModel &FControllerModel(qint32 interfaceId);
inline const ControllerModel &FControllerModel(InterfaceId m)
{
    return FControllerModel(ToId(m));
}
// The model whose data codes hold the code, or nullptr.
const ControllerModel *FModelOfDataCode(int code);

// All methods in id order.
std::span<const CommMethodInfo> CommMethodRows();
// The row of a method id, or nullptr.
const CommMethodInfo *FindCommMethod(qint32 commMethodId);
