#pragma once
// The chamber wizard's lists filled from the configuration database's text lists, as plain rows: the
// defined chambers, the controller catalogue, a controller's modes and communication methods, the
// defined ports of a method, the chosen port's settings and the review of the whole definition. Each
// fill empties its list first; an empty source gives the list's placeholder row (tag -1).
#include <QString>

#include "wizards/WizardFrame.h"

// ChamberListString ("ID|Name|Description|Controller|Status|AutoLoad" CR ...) into lvwChamberList.
void PFillChamberRows(WizList &list, const QString &chamberList);
// ControllerListString into lvwControllers; false (with the placeholder) when it holds no controller.
bool FFillControllerRows(WizList &list, const QString &controllerList);
// A controller's modes field ("ProgramID,ModeName,ControllerID#" ...) into lvwControllerModes.
bool FFillModeRows(WizList &list, const QString &modes);
// A controller's methods field ("CommMethodID;Name;CommProgramID;ControllerID*" ...) into
// lvwCommMethods; false for an empty text (the list stays empty) or "*****NONE".
bool FFillCommMethodRows(WizList &list, const QString &methods);
// The defined ports (DefinedPortListString) whose CommMethodID is filterId into lvwDefinedPorts; 0
// when at least one was listed, else 1008. methodId chooses the column layout.
qint32 FFillDefinedPortRows(WizList &list, qint32 methodId, qint32 filterId, const QString &portList);

// The port settings display of a method's set-up string: its columns and its one row, and the caption
// of lblDisplayParms (unchanged, so not written, for a method without a display: the result is false).
bool PShowPortSettings(WizList &list, qint32 methodId, const QString &portSetup, QString &caption);

// The review list lvwChamberConfig ("Item", "Value"). A serial port's review is the longest.
constexpr int kLongestReview = 14;
struct ChamberReview {
    QString name, description, station, controllerName, modeText, portName;
};
void PFillReviewRows(WizList &list, const ChamberReview &review, qint32 methodId, const QString &portSetup,
    const QString &methodName);

// The name a list shows for a method: the catalogue's name, which two methods share for each kind of
// line ("TCP/IP" for 1 and 5, "RS-232" for 2 and 8, "GPIB Device" for 4 and 7), with " (converter)"
// after the second of each pair, whose controller is reached through a protocol converter.
QString FMethodListName(qint32 methodId, const QString &catalogueName);

// Texts of the serial flow control (set-up field 2) and protocol (field 3) codes.
QString FFlowText(const QString &field);
QString FProtocolText(const QString &field);

// The port-list filter of a chamber's method: 9 (the GPIB cards) for the GPIB device methods, the
// method itself for the others that take a port, 0 for the card method and unknown ids.
qint32 FPortFilterOf(qint32 methodId);
// The chamber address range of a method ("1".."1", "1".."30"); false for the card method and unknown ids.
bool FAddressRange(qint32 methodId, QString &minValue, QString &maxValue);
