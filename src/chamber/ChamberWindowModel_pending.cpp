// Procedures of the window whose bodies follow in their own files.
#include "chamber/ChamberWindowModel.h"

bool ChamberWindowModel::FResetRunControl()
{
    return false;
}
void ChamberWindowModel::PSetRunControlState(int)
{
}
void ChamberWindowModel::PSelectRunProfileStep(const QString &)
{
}
void ChamberWindowModel::tbrChamber_ButtonClick(const QString &)
{
}
void ChamberWindowModel::PConnectChamber()
{
}
void ChamberWindowModel::PDisconnectChamber(bool)
{
}
void ChamberWindowModel::tmrStatus_Timer()
{
}
void ChamberWindowModel::cmdChange_Click(int)
{
}
void ChamberWindowModel::PRunBuilder(int, int, bool)
{
}
void ChamberWindowModel::cmdNumber_Click(int)
{
}
void ChamberWindowModel::cmdCntrl_Click(int)
{
}
bool ChamberWindowModel::KeyPress(int &)
{
    return false;
}
bool ChamberWindowModel::KeyPadOpen() const
{
    return false;
}
void ChamberWindowModel::PShowKeyPad(bool)
{
}
void ChamberWindowModel::PCommitKeyPadEntry()
{
}
void ChamberWindowModel::Default_TabSetup(const QString &)
{
}
void ChamberWindowModel::PResetProfileViews()
{
}
void ChamberWindowModel::PShowProfileInfo(int)
{
}
void ChamberWindowModel::PFillProfileList(int, const QString &, const QString &, const QString &)
{
}
void ChamberWindowModel::cmdProfView_Click(int)
{
}
void ChamberWindowModel::PSizeInfoListColumns()
{
}
void ChamberWindowModel::OnProfileItemClick(int)
{
}
void ChamberWindowModel::OnRunProfileItemClick(int)
{
}
void ChamberWindowModel::lvwProfile_Input()
{
}
void ChamberWindowModel::lvwRunProfile_Input()
{
}
void ChamberWindowModel::cmdNProfile_Click(int)
{
}
void ChamberWindowModel::PProfileAction(int)
{
}
bool ChamberWindowModel::FDownloadBlocked()
{
    return true;
}
void ChamberWindowModel::PResetProfileState()
{
}
void ChamberWindowModel::cmdProfCntrl_Click(int)
{
}
void ChamberWindowModel::HSPtn_Change(int, int)
{
}
void ChamberWindowModel::cmdRun6_Click(int)
{
}
void ChamberWindowModel::lblMode6_Click(int)
{
}
void ChamberWindowModel::lblMode6_MouseMove(int)
{
}
void ChamberWindowModel::cntrlr_ProfileDownloadBegin()
{
}
void ChamberWindowModel::cntrlr_ProfileDownloadComplete()
{
}
void ChamberWindowModel::Cntrlr_ProfileUpdate()
{
}
void ChamberWindowModel::sstChamberInfo_Click(int)
{
}
void ChamberWindowModel::PShowUtilityFrame(int)
{
}
void ChamberWindowModel::tbInfoDisp_Click(int, int)
{
}
void ChamberWindowModel::PShowFramePage(const QString &, int)
{
}
void ChamberWindowModel::UpdateInfo(
    const QString &, const QString &, const QString &, const QString &, const QString &)
{
}
QString ChamberWindowModel::FBuildAlertText(const QString &, const QString &, const QString &, qint32)
{
    return {};
}
void ChamberWindowModel::ApplyBuilderAction(const BuilderAction &)
{
}
void ChamberWindowModel::LogBuilderError(int)
{
}
void ChamberWindowModel::PStepDetail(bool, int)
{
}
void ChamberWindowModel::SetRunButtons(const char *)
{
}
bool ChamberWindowModel::ViewShown(const QString &) const
{
    return false;
}
void ChamberWindowModel::PMessageLine(const QString &)
{
}
void ChamberWindowModel::PDropProfileEditor()
{
}
