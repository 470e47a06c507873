#pragma once
// A chamber window whose status the test sets, and whose close rules can refuse the operator's and the
// program's close as a connected chamber does. It records the close reasons it was given.
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "coreui/ChamberWindowView.h"
#include "coreui/CloseReason.h"

class FakeChamberWindow : public QWidget, public ChamberWindowView
{
public:
    FakeChamberWindow(QMdiArea *area, qint32 id, const QString &name)
        : m_id(id)
        , m_name(name)
    {
        setObjectName(QStringLiteral("frmChamber"));
        QMdiSubWindow *sub = area->addSubWindow(this);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->resize(300, 200);
        sub->show();
    }
    qint32 ChamberID() const override { return m_id; }
    QString ChamberName() const override { return m_name; }
    QString ChamberStatus() override
    {
        m_changed = false;
        return status;
    }
    bool ChamberStatusChange() const override { return m_changed; }
    void SetStatus(const QString &s)
    {
        status = s;
        m_changed = true;
    }

    QString status = QStringLiteral("Disconnected     ");
    bool connected = false;
    QList<int> *reasons = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        const CloseReason r = FCloseReason(this);
        if (reasons)
            *reasons << r;
        if ((r == crCloseBox || r == crProgram) && connected)
            e->ignore();
        else if (r == crSessionEnd)
            e->ignore();
        else
            e->accept();
    }

private:
    qint32 m_id;
    QString m_name;
    bool m_changed = false;
};
