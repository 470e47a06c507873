#pragma once
// One port definition as the port wizard and the configuration database object pass it: a row of
// tblSCommPortList. ComPortID 0 is a port not stored yet.
#include <QString>

#include "core/ErrorInfo.h"

struct DbFailure;

class clsSysPort
{
public:
    clsSysPort();

    qint32 ComPortID() const { return m_comPortId; }
    void setComPortID(qint32 v) { m_comPortId = v; }
    qint32 CommMethodID() const { return m_commMethodId; }
    void setCommMethodID(qint32 v) { m_commMethodId = v; }
    // The PortSetupString: ";"-separated settings whose layout depends on the method.
    QString PortSetup() const { return m_portSetup; }
    void setPortSetup(const QString &v) { m_portSetup = v; }
    QString GroupName() const { return m_groupName; }
    void setGroupName(const QString &v) { m_groupName = v; }

    QString GetErrorInfo() { return m_errorInfo.Take(); }
    // Stores the record (FPAddSysPort) and returns the port's id, 0 on failure. A write the database
    // refuses also gives, when failure is given, its number and what happened; a port not stored for
    // another reason leaves failure's number 0.
    qint32 Update(DbFailure *failure = nullptr);
    // Fills the record from the port of that id (FFindSysPort); true when found.
    bool FindSysPortByID(qint32 lngComPortID);

private:
    qint32 m_comPortId = 0;
    qint32 m_commMethodId = 0;
    QString m_portSetup;
    QString m_groupName;
    ErrorInfo m_errorInfo;
};
