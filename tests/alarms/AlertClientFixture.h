#pragma once
// The alert-server client without a main window: a stand-in main window that keeps its status-line
// messages, a program folder with the support database open as GO_objDBLogData and the error log.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QStringList>

#include "TestSupport.h"
#include "core/AppGlobals.h"
#include "core/clsDBLogData.h"
#include "coreui/MainWindowServices.h"

class StatusLine : public MainWindowServices
{
public:
    void PShowStatusMsg(const QString &text, bool) override { messages << text; }
    QMdiArea *MdiArea() const override { return mdi; }
    QStringList messages;
    QMdiArea *mdi = nullptr;
};

class AlertClientFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GS_strSUPFile = home.file(QStringLiteral("AppSysSUP.mde"));
        GS_strErrLogFile = home.file(QStringLiteral("Mervane32Err.Log"));
        sup = std::make_unique<clsDBLogData>();
        GO_objDBLogData = sup.get();
        SetMainWindowServices(&statusLine);
        GB_blnAlertServerOn = false;
    }
    void TearDown() override
    {
        SetMainWindowServices(nullptr);
        GO_objDBLogData = nullptr;
        sup.reset();
        GS_strSUPFile.clear();
        GS_strErrLogFile.clear();
        GB_blnAlertServerOn = false;
    }
    QString errorLog() const { return QString::fromLocal8Bit(home.read(QStringLiteral("Mervane32Err.Log"))); }

    TempProgramFolder home;
    std::unique_ptr<clsDBLogData> sup;
    StatusLine statusLine;
};
