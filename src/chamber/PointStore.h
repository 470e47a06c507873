#pragma once
// The data points of a chamber window, by data code. A point is up to four controls sharing one
// index, the CmdButtonIndex (panel x 100 + n): lblData (the last accepted raw value, the window's
// store of the point; "0" until a value came), lblDispData (the text shown), lblcaption (its caption)
// and cmdChange (its command button). Which of the four a code has is the panel's data
// (chamber/panels); every accessor raises the old runtime's error 340 for a control the panel lacks,
// so a decoder's or builder's error path runs exactly where the old window's did.
//
// The point store is a typed view of the window's ControlStore: a change here is a change of the
// control of that name and index, which the view mirrors.
#include <QString>
#include <QVector>

#include "chamber/ControlStore.h"

inline const QString kLblData = QStringLiteral("lblData");
inline const QString kLblDispData = QStringLiteral("lblDispData");
inline const QString kLblCaption = QStringLiteral("lblcaption");
inline const QString kCmdChange = QStringLiteral("cmdChange");

class PointStore
{
public:
    explicit PointStore(ControlStore &controls)
        : m_c(controls)
    {
    }

    bool HasData(int code) const { return m_c.Has(kLblData, code); }
    bool HasDisp(int code) const { return m_c.Has(kLblDispData, code); }
    bool HasCaption(int code) const { return m_c.Has(kLblCaption, code); }
    bool HasButton(int code) const { return m_c.Has(kCmdChange, code); }

    // lblData: the raw value as text.
    QString Data(int code) const { return m_c.Caption(kLblData, code); }
    void SetData(int code, const QString &raw) { m_c.SetCaption(kLblData, code, raw); }
    // The raw value read back as a number: its leading number, 0 when there is none.
    double DataValue(int code) const;

    // lblDispData: the shown text and its colours (OLE colour numbers).
    QString Disp(int code) const { return m_c.Caption(kLblDispData, code); }
    void SetDisp(int code, const QString &text) { m_c.SetCaption(kLblDispData, code, text); }
    quint32 DispBack(int code) const { return m_c.Get(kLblDispData, code).backColor; }
    void SetDispBack(int code, quint32 ole) { m_c.SetBackColor(kLblDispData, code, ole); }
    quint32 DispFore(int code) const { return m_c.Get(kLblDispData, code).foreColor; }
    void SetDispFore(int code, quint32 ole) { m_c.SetForeColor(kLblDispData, code, ole); }
    void SetDispVisible(int code, bool on) { m_c.SetVisible(kLblDispData, code, on); }

    // lblcaption.
    QString Caption(int code) const { return m_c.Caption(kLblCaption, code); }
    void SetCaption(int code, const QString &text) { m_c.SetCaption(kLblCaption, code, text); }
    void SetCaptionVisible(int code, bool on) { m_c.SetVisible(kLblCaption, code, on); }

    // cmdChange.
    QString ButtonCaption(int code) const { return m_c.Caption(kCmdChange, code); }
    void SetButtonCaption(int code, const QString &text) { m_c.SetCaption(kCmdChange, code, text); }
    bool ButtonEnabled(int code) const { return m_c.Get(kCmdChange, code).enabled; }
    void SetButtonEnabled(int code, bool on) { m_c.SetEnabled(kCmdChange, code, on); }
    bool ButtonVisible(int code) const { return m_c.Get(kCmdChange, code).visible; }
    void SetButtonVisible(int code, bool on) { m_c.SetVisible(kCmdChange, code, on); }

    // The codes that have a command button, ascending.
    QVector<int> ButtonCodes() const { return m_c.Indexes(kCmdChange); }

    ControlStore &Controls() { return m_c; }

private:
    ControlStore &m_c;
};
