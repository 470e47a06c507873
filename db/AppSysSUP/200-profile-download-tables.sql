-- Compiled profiles: the profile compilers write one row per controller command of a chamber's
-- profile (CMDSENT 0); the controller link hands the rows out in order during a download and marks
-- each one sent (CMDSENT -1) as it goes, so the progress of a download lives here. A new compile of a
-- chamber first deletes that chamber's rows.

-- Tavrel 3: the field list of one "= STP" step command per row.
CREATE TABLE tblZQY3ProfileInput (
  ZRowID INTEGER PRIMARY KEY AUTOINCREMENT,
  ChamberID INTEGER NOT NULL,
  ControllerID INTEGER NOT NULL,
  StepNum INTEGER NOT NULL,
  P_CMDSTRING TEXT DEFAULT '',
  CMDSENT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxZQY3ProfileInput ON tblZQY3ProfileInput (ChamberID, ControllerID, CMDSENT, StepNum);

-- Tavrel 3: the step commands as read back for display and for the download-data list.
CREATE TABLE tblZQY3ProfileOutput (
  ZRowID INTEGER PRIMARY KEY AUTOINCREMENT,
  ChamberID INTEGER NOT NULL,
  ControllerID INTEGER NOT NULL,
  StepNum INTEGER NOT NULL,
  P_CMDSTRING TEXT DEFAULT '',
  CMDSENT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxZQY3ProfileOutput ON tblZQY3ProfileOutput (ChamberID, ControllerID, StepNum);

-- Tavrel 4: the step rows; its download commands are in tblZModBusAddressList.
CREATE TABLE tblZQY4ProfileInput (
  ZRowID INTEGER PRIMARY KEY AUTOINCREMENT,
  ChamberID INTEGER NOT NULL,
  ControllerID INTEGER NOT NULL,
  StepNum INTEGER NOT NULL,
  P_CMDSTRING TEXT DEFAULT '',
  CMDSENT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxZQY4ProfileInput ON tblZQY4ProfileInput (ChamberID, ControllerID, StepNum);

-- Tavrel 5: the step command in its ASCII form (P_ASCSTRING) is what is sent.
CREATE TABLE tblZQY5ProfileInput (
  ZRowID INTEGER PRIMARY KEY AUTOINCREMENT,
  ChamberID INTEGER NOT NULL,
  ControllerID INTEGER NOT NULL,
  StepNum INTEGER NOT NULL,
  P_CMDSTRING TEXT DEFAULT '',
  P_ASCSTRING TEXT DEFAULT '',
  CMDSENT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxZQY5ProfileInput ON tblZQY5ProfileInput (ChamberID, ControllerID, CMDSENT, StepNum);

-- Watlow 942: the field list of one "= STP" step command per row.
CREATE TABLE tblZW942ProfileInput (
  ZRowID INTEGER PRIMARY KEY AUTOINCREMENT,
  ChamberID INTEGER NOT NULL,
  ControllerID INTEGER NOT NULL,
  StepNum INTEGER NOT NULL,
  P_CMDSTRING TEXT DEFAULT '',
  CMDSENT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxZW942ProfileInput ON tblZW942ProfileInput (ChamberID, ControllerID, CMDSENT, StepNum);

-- Register models (Tavrel 4, Partlow MIC1460, Yokogawa, Watlow F4): one register write or read-back
-- per row in CmdNum order, each in a Modbus form (":6:<register>:1:<value>") and an ASCII form
-- (":W <register>,<value>:1:WRITE" or ":R? <register>,1:1:<data code>") with display texts.
CREATE TABLE tblZModBusAddressList (
  ZRowID INTEGER PRIMARY KEY AUTOINCREMENT,
  ChamberID INTEGER NOT NULL,
  ControllerID INTEGER NOT NULL,
  CmdNum INTEGER NOT NULL,
  StepNum INTEGER NOT NULL,
  P_MODSTRING TEXT DEFAULT '',
  P_MODDISPLAY TEXT DEFAULT '',
  P_ASCSTRING TEXT DEFAULT '',
  P_ASCDISPLAY TEXT DEFAULT '',
  CMDSENT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxZModBusAddressList ON tblZModBusAddressList (ChamberID, ControllerID, CMDSENT, CmdNum);
