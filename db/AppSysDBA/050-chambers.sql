-- Chambers: one row per chamber definition. Rows are never removed: a deleted chamber is blanked and
-- flagged Deleted, and the next new chamber takes the row over. Loaded is -1 while a chamber window is
-- open. Name and description are cut to their declared sizes when saved.
CREATE TABLE tblAChamberlist (
    ChamberID     INTEGER PRIMARY KEY AUTOINCREMENT,
    ChamberName   VARCHAR(50) NOT NULL DEFAULT '',
    ChamberDesc   VARCHAR(100) NOT NULL DEFAULT '',
    ControllerID  INTEGER NOT NULL DEFAULT 0,
    CommMethodID  INTEGER NOT NULL DEFAULT -1,
    ComPortID     INTEGER NOT NULL DEFAULT -1,
    StationID     INTEGER NOT NULL DEFAULT -1,
    CModeID       INTEGER NOT NULL DEFAULT 1,
    UserID        INTEGER NOT NULL DEFAULT -1,
    LogSetup      TEXT DEFAULT '',
    AlarmSetup    TEXT DEFAULT '',
    Notes         TEXT DEFAULT '',
    AutoLoad      INTEGER NOT NULL DEFAULT 0,
    Loaded        INTEGER NOT NULL DEFAULT 0,
    Deleted       INTEGER NOT NULL DEFAULT 0,
    QLXIPAddress  TEXT DEFAULT 'None',
    QLXLogEnables TEXT DEFAULT ''
);

-- A chamber with everything a chamber window needs: its row, its controller, method, port and mode.
-- The catalogue joins are outer joins so that a chamber with a broken reference still shows (and
-- fails to open with a clear error) instead of vanishing.
CREATE VIEW qrytblAChamberlist AS
SELECT c.ChamberID, c.ChamberName, c.ChamberDesc, c.ControllerID, c.CommMethodID, c.ComPortID,
       c.StationID, c.CModeID, c.UserID, c.LogSetup, c.AlarmSetup, c.Notes, c.AutoLoad, c.Loaded,
       c.Deleted, c.QLXIPAddress, c.QLXLogEnables,
       k.ControllerName AS ControllerName,
       m.CommMethodName AS CommMethodName,
       p.GroupName AS GroupName,
       p.PortSetup AS PortSetup,
       ch.DualChannel AS DualChannel,
       k.PollInterval AS PollInterval,
       k.Timeout AS Timeout,
       cm.ProgramID AS ProgramID,
       ch.ModeAbbrev AS ModeAbbrev,
       k.DefaultRangeEnabled AS DefaultRangeEnabled,
       ch.ModeName AS ModeName,
       k.CommandSet AS CommandSet
FROM tblAChamberlist c
LEFT JOIN tblSControllers k ON k.ControllerID = c.ControllerID
LEFT JOIN tblSCommMethods m ON m.CommMethodID = c.CommMethodID
LEFT JOIN tblSCommPortList p ON p.ComPortID = c.ComPortID
LEFT JOIN tblSControllerModes cm ON cm.CModeID = c.CModeID
LEFT JOIN tblSChamberModes ch ON ch.ProgramID = cm.ProgramID;

-- Opening and closing a chamber writes its Loaded mark through the view.
CREATE TRIGGER qrytblAChamberlist_Loaded INSTEAD OF UPDATE OF Loaded ON qrytblAChamberlist
BEGIN
    UPDATE tblAChamberlist SET Loaded = NEW.Loaded WHERE ChamberID = OLD.ChamberID;
END;

-- The chambers the operator may open, edit or mark for auto-load: every row not deleted, by id.
CREATE VIEW qryPChamberList AS
SELECT c.ChamberID AS "ID",
       c.ChamberName AS "Name",
       c.ChamberDesc AS "Description",
       k.ControllerName AS "Controller",
       CASE WHEN c.Loaded = 0 THEN 'NOT LOADED' ELSE 'LOADED' END AS "Status",
       c.AutoLoad AS "AutoLoad"
FROM tblAChamberlist c
LEFT JOIN tblSControllers k ON k.ControllerID = c.ControllerID
WHERE c.Deleted = 0
ORDER BY c.ChamberID;
