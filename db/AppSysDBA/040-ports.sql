-- Ports: one row per defined port. Rows are never removed: a deleted port is blanked (PortSetup and
-- GroupName empty, Active 0, Deleted -1) and the next new port takes the row over.
CREATE TABLE tblSCommPortList (
    ComPortID    INTEGER PRIMARY KEY AUTOINCREMENT,
    CommMethodID INTEGER NOT NULL DEFAULT 0,
    PortSetup    TEXT DEFAULT '',
    GroupName    VARCHAR(40) DEFAULT '',
    Active       INTEGER NOT NULL DEFAULT -1,
    Deleted      INTEGER NOT NULL DEFAULT 0
);

-- The live port rows.
CREATE VIEW qrytblSCommPortList AS
SELECT ComPortID, CommMethodID, PortSetup, GroupName, Active, Deleted
FROM tblSCommPortList
WHERE Deleted = 0;

-- The live ports for display. Port is the set-up text before its first ';' (the board name of a GPIB
-- card, the TCP port, the serial port number) and Settings the rest (the IP address of a TCP/IP port),
-- so Port, ';' and Settings give back the set-up text.
CREATE VIEW qryPDisplayPortList AS
SELECT p.ComPortID AS "Port ID",
       p.GroupName AS "Group Name",
       m.CommMethodName AS "Method Name",
       CASE WHEN instr(p.PortSetup, ';') > 0 THEN substr(p.PortSetup, 1, instr(p.PortSetup, ';') - 1)
            ELSE p.PortSetup END AS "Port",
       CASE WHEN instr(p.PortSetup, ';') > 0 THEN substr(p.PortSetup, instr(p.PortSetup, ';') + 1)
            ELSE '' END AS "Settings",
       p.CommMethodID AS CommMethodID,
       m.CommProgramID AS CommProgramID,
       p.ComPortID AS ComPortID,
       p.PortSetup AS PortSetup,
       p.GroupName AS GroupName
FROM tblSCommPortList p
LEFT JOIN tblSCommMethods m ON m.CommMethodID = p.CommMethodID
WHERE p.Deleted = 0;
