#pragma once
// The client of one Quarlex multi-sensor box, one per chamber window, without widgets: a master and
// up to nine slaves of seventeen sensors behind one TCP address. Once a second, when no question is
// outstanding, it asks the next unit of a back-and-forth sweep for its readings, waits for the reply
// (15 s at most), parses it into the unit table, and keeps its counters, lamps, pages and message log
// in a QuarlexView that the Qt page (QuarlexPage) renders. It never writes the chamber record and
// never shows a message box: it raises events and its host (QuarlexService) stores and reports.
//
// Every wait is bounded: the connect by its 3 s time-out, each reply by 15 s, the close of the
// socket by closeWaitMs.
//
// Split by concern: QuarlexControl_conversation.cpp (poll tick, sweep, framing, time-outs, socket
// events), _parse.cpp (replies, sensors, unit table, sensor page), _setup.cpp (address, connect,
// disconnect, export enables), _status.cpp (counters, message log, pages, log columns).
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>

#include "quarlex/QuarlexView.h"

class WinsockControl;

struct QuarlexUnit {
    bool blnActive = false;
    std::array<QString, 17> strUUTField;
    bool blnExport = false;
    QString strQuery;
    int intUnitMode = -1; // 1 C, 2 F, -1 not yet reported
    QString strLabel; // "M00-", "S01-" ...
    std::array<QString, 17> strSensorName;
    std::array<QString, 17> strValue;
    std::array<QString, 17> strDisplay;
    std::array<QString, 17> strExportCol;
    std::array<QString, 17> strExportTitle;
};

// The control's periods; tests shorten them.
struct QuarlexTiming {
    int pollMs = 1000;
    int replyMs = 15000;
    int connectMs = 3000;
    int closeWaitMs = 5000;
};

class QuarlexControl : public QObject
{
    Q_OBJECT
public:
    explicit QuarlexControl(QObject *parent = nullptr);
    ~QuarlexControl() override;

    // ----- public members of the control -----
    void QUARLEX_ChamberTempMode(bool blnTempMode);
    bool Quarlex_ConnectStatus() const { return m_blnPolling; }
    bool Quarlex_Connect();
    void Quarlex_DisConnect();
    void Quarlex_SetIPAddr(const QString &strTCPIPAddr);
    void Quarlex_SetLogEnables(const QString &strLogEnables);
    bool Quarlex_SaveIPAddr(const QString &strTCPIPAddr);
    // The box's 170 values and their columns UUT001..UUT170, appended to the caller's row texts.
    bool Quarlex_FCSVLogData(QString &strCSvData, QString &strCSVFieldName, int &intArraySize);
    // The exported units' columns appended to the export's select list, their titles to the title.
    bool Quarlex_FCSVLogExport(QString &strCSVQryStr, QString &strCSVQryFld, int &intArraySize);
    bool Enabled() const { return m_view.enabled; }
    void setEnabled(bool blnNewValue);
    QString Quarlex_PrintList() const;

    // ----- operator input (the page forwards it) -----
    void OnAddressChanged(const QString &text); // the address box's text changed
    void OnAddressLostFocus();
    void OnAddressEnter(); // Enter in the address box
    void OnConnectClick(int index); // 0 Connect, 1 Disconnect, 2 Accept
    void OnLogEnableClick(int unit, int value); // the operator set an export box
    void OnTabClick(int tab); // 1..12
    void OnLedClick(int index);
    void OnCommStatusClose();

    // ----- state, for the page and the tests -----
    const QuarlexView &View() const { return m_view; }
    const QuarlexUnit &Unit(int u) const { return m_units[size_t(u)]; }
    qint32 StatusCount(int item) const { return m_lngStatusCount[size_t(item)]; }
    QString CurrentCommand() const { return m_strCurrCmd; }
    QString CurrentRaw() const { return m_strCurrRaw; }
    QString BoxAddress() const { return m_strBoxAddress; }
    QString LogEnables() const { return m_strLogEnables; }
    int CurrentUnit() const { return m_intCurUnit; }
    bool Connected() const { return m_blnConnected; }
    int SocketState() const;

    void setTiming(const QuarlexTiming &t);
    // The box listens on port 23; tests and demonstrations point the control at a simulator.
    void setRemotePort(int port) { m_remotePort = port; }

    // The receive buffer holds at most this much of one reply.
    static constexpr qsizetype kMaxReplyBytes = 64 * 1024;

signals:
    void QuarlexSocketClosed();
    void QuarlexSocketConnected();
    void QuarlexSocketError();
    // The host stores the change; strNotSaved: what the database said when it did not (left empty for
    // a change refused for another reason, such as an address another chamber reads).
    void QuarlexClrIPAddr(bool &blnClrOk, QString &strNotSaved);
    void QuarlexSaveIPAddr(const QString &strIPAddress, bool &blnSaveOk, QString &strNotSaved);
    void QuarlexSaveLogEnables(const QString &strLogEnables, bool &blnSaveOk, QString &strNotSaved);
    // The view changed; the page renders it (focusAddress: the focus goes into the address box).
    void ViewChanged();
    void FocusAddress();

private:
    // conversation
    void tmrClientPoll_Timer();
    void tmrTimeOut_Timer();
    void OnSocketConnect();
    void OnSocketClose();
    void OnSocketDataArrival(qint64 bytesTotal);
    void OnSocketError(int number, const QString &description);
    void PResetTimeOut();
    QString FNextCommand();
    void PSetLed(int intLed, quint32 lngColor);
    void PClosePath();
    void PEmptyBuffers();
    void PDropReply(const QString &why);
    // parsing
    void PProcessData(const QString &varReply);
    void PStoreDataLine(const QString &line);
    void PParseSensors(const QStringList &fields);
    void PShowPrompt(const QString &strText);
    void PInitUnits();
    void PClearUnits(int intFirst);
    void PCountSlaves();
    void PShowUnitPage(int intUnit);
    void PShowSensorLabels(bool blnVisible);
    void PSetLogEnableValue(int unit, int value);
    void chkLogEnable_Click(int unit);
    // set-up
    bool FOpenConnection();
    void PCloseConnection();
    void PCloseSocket();
    void PAcceptIPAddr();
    void PSaveLogEnables();
    void PApplyLogEnables();
    void PResetControl();
    void PSetAddressText(const QString &text);
    // status
    void PStatusUpdate(int intItem, const QString &varValue);
    void PStatusSet(int intItem, qint32 value);
    void PLogMessage(const QString &strSource, const QString &strMessage);
    void PShowSocketState();
    void PInitMessageLog();
    void PClearSensorPage();
    void PShowPage(int intPage);
    void PSelectInfoTab();
    void PChanged();

    QuarlexView m_view;
    std::array<QuarlexUnit, 10> m_units;
    WinsockControl *m_socket;
    QTimer m_tmrClientPoll;
    QTimer m_tmrTimeOut;
    QuarlexTiming m_timing;
    int m_remotePort = 23;
    bool m_changePending = false;

    bool m_blnConnected = false;
    bool m_blnPolling = false;
    bool m_blnAwaitReply = false;
    bool m_blnTimedOut = false;
    bool m_blnRestartSweep = false;
    bool m_blnSweepDown = false;
    int m_intCurUnit = -1;
    bool m_blnPeerClosed = false;
    bool m_blnCommError = false;
    bool m_blnHoldEnables = false;
    bool m_blnDataValid = false;
    int m_intChamberUnit = 0;
    int m_intPageUnit = 0;
    QByteArray m_varRcvBuffer;
    bool m_bufferStale = false; // the reply being assembled began while none was awaited
    bool m_overflowed = false; // the reply passed kMaxReplyBytes: the rest up to ">" is thrown away
    bool m_inClosePath = false;
    std::array<bool, 10> m_inLogEnableClick {};

    QString m_strBoxAddress;
    QString m_strLogEnables;

    std::array<qint32, 7> m_lngStatusCount {};
    QString m_strCurrCmd, m_strCurrRaw, m_strPrevCmd, m_strPrevRaw;
};
