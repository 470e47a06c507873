-- Compiled profiles: the profile compilers write one row per step of a chamber's profile (CMDSENT 0)
-- and, for the register models, one tblZModBusAddressList row per register write; the controller link
-- hands the rows out in order during a download and marks each one sent (CMDSENT -1) as it goes, so
-- the progress of a download lives here. A new compile of a chamber first deletes that chamber's rows.
--
-- Value columns are TEXT: a compiler writes the exact text that goes into the controller command
-- ("255", "255.0", "*"), and the read-backs show it as written. Step columns are INTEGER so that the
-- steps sort by number. A column a step does not write keeps its default, which is what a template
-- naming it then sends. Register columns are named "<label>;<register>" (the Yokogawa adds ";<kind>").

-- Tavrel 3: the field list of one "= STP" step command per row (P_CMDSTRING).
CREATE TABLE tblZQY3ProfileInput (
  ZRowID INTEGER PRIMARY KEY AUTOINCREMENT,
  ChamberID INTEGER NOT NULL,
  ControllerID INTEGER NOT NULL,
  StepNum INTEGER NOT NULL DEFAULT 0,
  StepType INTEGER DEFAULT 0,
  CH1SP TEXT DEFAULT '-1',
  CH2SP TEXT DEFAULT '-1',
  RampHrs TEXT DEFAULT '0',
  RampMin TEXT DEFAULT '0',
  RampSec TEXT DEFAULT '0',
  Event1 TEXT DEFAULT '0',
  Event2 TEXT DEFAULT '0',
  Event3 TEXT DEFAULT '0',
  Event4 TEXT DEFAULT '0',
  Event5 TEXT DEFAULT '0',
  Event6 TEXT DEFAULT '0',
  CH1ACT TEXT DEFAULT '*',
  CH2ACT TEXT DEFAULT '*',
  WaitHrs TEXT DEFAULT '0',
  WaitMin TEXT DEFAULT '0',
  WaitSec TEXT DEFAULT '0',
  WaitEvent TEXT DEFAULT '*',
  JmpStp TEXT DEFAULT '0',
  JmpCnt TEXT DEFAULT '0',
  AutoDay TEXT DEFAULT '0',
  AutoHour TEXT DEFAULT '0',
  AutoMin TEXT DEFAULT '0',
  Hold TEXT DEFAULT '0',
  Lev1 TEXT DEFAULT '0',
  Lev2 TEXT DEFAULT '0',
  P_CMDSTRING TEXT DEFAULT '',
  CMDSENT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxZQY3ProfileInput ON tblZQY3ProfileInput (ChamberID, ControllerID, CMDSENT, StepNum);

-- Tavrel 3: step commands kept for the download-data read-back; no compiler writes it.
CREATE TABLE tblZQY3ProfileOutput (
  ZRowID INTEGER PRIMARY KEY AUTOINCREMENT,
  ChamberID INTEGER NOT NULL,
  ControllerID INTEGER NOT NULL,
  StepNum INTEGER NOT NULL,
  P_CMDSTRING TEXT DEFAULT '',
  CMDSENT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxZQY3ProfileOutput ON tblZQY3ProfileOutput (ChamberID, ControllerID, StepNum);

-- Tavrel 4: the step rows; the register columns' order is the order in which a step's registers
-- are written (its download commands are in tblZModBusAddressList).
CREATE TABLE tblZQY4ProfileInput (
  ZRowID INTEGER PRIMARY KEY AUTOINCREMENT,
  ChamberID INTEGER NOT NULL,
  ControllerID INTEGER NOT NULL,
  StepType INTEGER DEFAULT 0,
  "CH1SP;9020" TEXT DEFAULT '-10',
  "CH2SP;9022" TEXT DEFAULT '-10',
  RampHrs TEXT DEFAULT '0',
  "RampMin;9114" TEXT DEFAULT '0',
  "RampSec;9115" TEXT DEFAULT '0',
  "Event1;9024" TEXT DEFAULT '0',
  "Event2;9025" TEXT DEFAULT '0',
  "Event3;9026" TEXT DEFAULT '0',
  "Event4;9027" TEXT DEFAULT '0',
  "Event5;9028" TEXT DEFAULT '0',
  "Event6;9029" TEXT DEFAULT '0',
  "CH1ACT;9606" TEXT DEFAULT '9999',
  "CH2ACT;9607" TEXT DEFAULT '9999',
  WaitHrs TEXT DEFAULT '0',
  "WaitMin;9604" TEXT DEFAULT '0',
  "WaitSec;9605" TEXT DEFAULT '0',
  WaitEvent TEXT DEFAULT '0',
  "JmpStp;8942" TEXT DEFAULT '0',
  "JmpCnt;8944" TEXT DEFAULT '0',
  "AutoDay;8950" TEXT DEFAULT '0',
  "AutoHour;8951" TEXT DEFAULT '0',
  "AutoMin;8952" TEXT DEFAULT '0',
  "AutoEnable;8953" TEXT DEFAULT '0',
  "StepNum;9016" INTEGER DEFAULT 0,
  "Hold;9141" TEXT DEFAULT '0',
  "FirstStp;8976" TEXT DEFAULT '0',
  "LastStp;8996" TEXT DEFAULT '0',
  "Lev1;8946" TEXT DEFAULT '0',
  "Inp;9036" TEXT DEFAULT '0',
  "GS1;9038" TEXT DEFAULT '0',
  "GS2;9040" TEXT DEFAULT '0',
  FileNum INTEGER DEFAULT 0,
  P_CMDSTRING TEXT DEFAULT '',
  P_MODSTRING TEXT DEFAULT '',
  P_ASCSTRING TEXT DEFAULT '',
  CMDSENT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxZQY4ProfileInput ON tblZQY4ProfileInput (ChamberID, ControllerID, "StepNum;9016");

-- Tavrel 5: the step command's argument text in P_ASCSTRING (P_CMDSTRING keeps "DEF"); numbers are
-- the controller's tenths.
CREATE TABLE tblZQY5ProfileInput (
  ZRowID INTEGER PRIMARY KEY AUTOINCREMENT,
  ChamberID INTEGER NOT NULL,
  ControllerID INTEGER NOT NULL,
  FileNum INTEGER DEFAULT 0,
  StepNum INTEGER NOT NULL DEFAULT 0,
  StepType INTEGER DEFAULT 0,
  CH1SP TEXT DEFAULT '-10000',
  CH2SP TEXT DEFAULT '-10000',
  RampHrs TEXT DEFAULT '0',
  RampMin TEXT DEFAULT '0',
  RampSec TEXT DEFAULT '0',
  Event1 TEXT DEFAULT '0',
  Event2 TEXT DEFAULT '0',
  Event3 TEXT DEFAULT '0',
  Event4 TEXT DEFAULT '0',
  Event5 TEXT DEFAULT '0',
  Event6 TEXT DEFAULT '0',
  CH1ACT TEXT DEFAULT '-10000',
  CH2ACT TEXT DEFAULT '-10000',
  WaitHrs TEXT DEFAULT '0',
  WaitMin TEXT DEFAULT '0',
  WaitSec TEXT DEFAULT '0',
  WaitEvent TEXT DEFAULT '0',
  JmpStp TEXT DEFAULT '0',
  JmpCnt TEXT DEFAULT '0',
  AutoDay TEXT DEFAULT '0',
  AutoHour TEXT DEFAULT '0',
  AutoMin TEXT DEFAULT '0',
  Hold TEXT DEFAULT '0',
  Lev1 TEXT DEFAULT '0',
  Lev2 TEXT DEFAULT '0',
  P_CMDSTRING TEXT DEFAULT '',
  P_ASCSTRING TEXT DEFAULT '',
  CMDSENT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxZQY5ProfileInput ON tblZQY5ProfileInput (ChamberID, ControllerID, CMDSENT, StepNum);

-- Watlow 942: the field list of one "= STP" step command per row (P_CMDSTRING).
CREATE TABLE tblZW942ProfileInput (
  ZRowID INTEGER PRIMARY KEY AUTOINCREMENT,
  ChamberID INTEGER NOT NULL,
  ControllerID INTEGER NOT NULL,
  StepNum INTEGER NOT NULL DEFAULT 0,
  StepType INTEGER DEFAULT 0,
  CH1SP TEXT DEFAULT '-1',
  RampHrs TEXT DEFAULT '0',
  RampMin TEXT DEFAULT '0',
  RampSec TEXT DEFAULT '0',
  Event1 TEXT DEFAULT '0',
  Event2 TEXT DEFAULT '0',
  WaitHrs TEXT DEFAULT '0',
  WaitMin TEXT DEFAULT '0',
  WaitSec TEXT DEFAULT '0',
  WaitEvent1 TEXT DEFAULT '0',
  WaitEvent2 TEXT DEFAULT '0',
  JmpStp TEXT DEFAULT '0',
  JmpCnt TEXT DEFAULT '0',
  Hold TEXT DEFAULT '0',
  P_CMDSTRING TEXT DEFAULT '',
  CMDSENT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxZW942ProfileInput ON tblZW942ProfileInput (ChamberID, ControllerID, CMDSENT, StepNum);

-- Partlow MIC1460: a segment's values; the register of a column is ProfileNum x 100 + the segment's
-- index + the column's number. A column without a value sends nothing.
CREATE TABLE tblZP1460ProfileInput (
  ZRowID INTEGER PRIMARY KEY AUTOINCREMENT,
  ChamberID INTEGER NOT NULL,
  ControllerID INTEGER NOT NULL,
  StepNum INTEGER NOT NULL DEFAULT 0,
  StepType INTEGER DEFAULT 0,
  "FSetPoint;1007" TEXT,
  RHours TEXT DEFAULT '0',
  RMins TEXT DEFAULT '0',
  RSecs TEXT DEFAULT '0',
  Ev1 TEXT DEFAULT '0',
  Ev2 TEXT DEFAULT '0',
  Ev3 TEXT DEFAULT '0',
  Ev4 TEXT DEFAULT '0',
  "EOutputs;1039" TEXT,
  WHours TEXT DEFAULT '0',
  WMins TEXT DEFAULT '0',
  WSecs TEXT DEFAULT '0',
  "TRate;1023" TEXT,
  JStep TEXT DEFAULT '0',
  JCnt TEXT DEFAULT '0',
  "Cycles;1001" TEXT,
  FileNum INTEGER DEFAULT 0,
  P_CMDSTRING TEXT DEFAULT '',
  P_MODSTRING TEXT DEFAULT '',
  P_ASCSTRING TEXT DEFAULT '',
  CMDSENT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxZP1460ProfileInput ON tblZP1460ProfileInput (ChamberID, ControllerID, StepNum);

-- Yokogawa Pro550/Pro750: a pattern segment's registers; the third part of a register column's name
-- is its confirmation group (0 segment registers, 1 pattern registers, 2 the selection). A register
-- column reads "*" (nothing to send) until written.
CREATE TABLE tblZY750ProfileInput (
  ZRowID INTEGER PRIMARY KEY AUTOINCREMENT,
  ChamberID INTEGER NOT NULL,
  ControllerID INTEGER NOT NULL,
  "PTN;1701;2" TEXT DEFAULT '*',
  "SEG;1702;2" INTEGER DEFAULT 0,
  StepType INTEGER DEFAULT 0,
  "TSP1;1811;0" TEXT DEFAULT '*',
  "TSP2;1812;0" TEXT DEFAULT '*',
  "TIME;1813;0" TEXT DEFAULT '*',
  "ON1;1817;0" TEXT DEFAULT '*',
  "OFF1;1818;0" TEXT DEFAULT '*',
  "ON2;1820;0" TEXT DEFAULT '*',
  "OFF2;1821;0" TEXT DEFAULT '*',
  "ON3;1823;0" TEXT DEFAULT '*',
  "OFF3;1824;0" TEXT DEFAULT '*',
  "ON4;1826;0" TEXT DEFAULT '*',
  "OFF4;1827;0" TEXT DEFAULT '*',
  "ON5;1829;0" TEXT DEFAULT '*',
  "OFF5;1830;0" TEXT DEFAULT '*',
  "ON6;1832;0" TEXT DEFAULT '*',
  "OFF6;1833;0" TEXT DEFAULT '*',
  "JC;1840;0" TEXT DEFAULT '*',
  "1WTM;1716;1" TEXT DEFAULT '*',
  "RST;1730;1" TEXT DEFAULT '*',
  "REN;1731;1" TEXT DEFAULT '*',
  "RCY;1729;1" TEXT DEFAULT '*',
  "SSP1;1711;1" TEXT DEFAULT '*',
  "SSP2;1712;1" TEXT DEFAULT '*',
  "STC;1713;1" TEXT DEFAULT '*',
  P_CMDSTRING TEXT DEFAULT '',
  P_MODSTRING TEXT DEFAULT '',
  P_ASCSTRING TEXT DEFAULT '',
  CMDSENT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxZY750ProfileInput ON tblZY750ProfileInput (ChamberID, ControllerID, "SEG;1702;2");

-- Watlow F4: a step's profile registers (4001 the step, 4003 its type, 4008-4060 its values). The
-- register columns have no default: a column a step does not write sends nothing. PnameStart and
-- PnameEnd are the ten registers of profile 1's name.
CREATE TABLE tblZWF4ProfileInput (
  ZRowID INTEGER PRIMARY KEY AUTOINCREMENT,
  ChamberID INTEGER NOT NULL,
  ControllerID INTEGER NOT NULL,
  "FileNum;4000" TEXT,
  "StepNum;4001" INTEGER DEFAULT 0,
  "StepType;4003" TEXT,
  "ADayNum;4008" TEXT,
  "AHour;4009" TEXT,
  "AMin;4010" TEXT,
  "RHours;4009" TEXT,
  "RMins;4010" TEXT,
  "RSecs;4011" TEXT,
  "WHours;4009" TEXT,
  "WMins;4010" TEXT,
  "WSecs;4011" TEXT,
  "WaitFlag;4012" TEXT,
  "WDig1;4013" TEXT,
  "Dig2;4014" TEXT,
  "Dig3;4015" TEXT,
  "Dig4;4016" TEXT,
  "ANL1_EN;4021" TEXT,
  "CH1ACT;4022" TEXT,
  "ANL2_EN;4023" TEXT,
  "CH2ACT;4024" TEXT,
  "Anl3_en;4025" TEXT,
  "Ev1;4030" TEXT,
  "Ev2;4031" TEXT,
  "Ev3;4032" TEXT,
  "Ev4;4033" TEXT,
  "Ev5;4034" TEXT,
  "Ev6;4035" TEXT,
  "CH1SP;4044" TEXT,
  "CH2SP;4045" TEXT,
  "JProfile;4050" TEXT,
  "JStep;4051" TEXT,
  "JCnt;4052" TEXT,
  "EndStep;4060" TEXT,
  PnameStart INTEGER DEFAULT 3500,
  PnameEnd INTEGER DEFAULT 3509,
  P_CMDSTRING TEXT DEFAULT '',
  P_MODSTRING TEXT DEFAULT '',
  P_ASCSTRING TEXT DEFAULT '',
  CMDSENT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxZWF4ProfileInput ON tblZWF4ProfileInput (ChamberID, ControllerID, "StepNum;4001");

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
