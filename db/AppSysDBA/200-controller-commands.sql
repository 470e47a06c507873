-- The command sets of the controller models: one row per command key of a model. The controller link
-- reads a model's rows once when a chamber window starts and builds its poll list from the rows marked
-- RD. The texts are the tail of a command string after the station number and begin with ":":
--   ASCII  ":<command>:<reply fields>:<tag or WRITE>"
--   Modbus ":<function>:<register>:<count>:<value or tag>"
-- A write text may hold "#" where the value goes. The rows of each model are shipped separately.
CREATE TABLE tblAControllerCmds (
  CmdID INTEGER PRIMARY KEY AUTOINCREMENT,
  ControllerID INTEGER NOT NULL,
  -- -1: the row belongs to the command set the link loads; 0: kept but not loaded.
  TH INTEGER NOT NULL DEFAULT -1,
  RetAddr INTEGER NOT NULL,
  ASC_CMD TEXT NOT NULL DEFAULT '',
  ASCREAD TEXT NOT NULL DEFAULT '',
  ASCWRITE TEXT NOT NULL DEFAULT '',
  MBusAddr INTEGER NOT NULL DEFAULT 0,
  MBusReaD TEXT NOT NULL DEFAULT '',
  MBusWRite TEXT NOT NULL DEFAULT '',
  RD INTEGER NOT NULL DEFAULT 0,
  WR INTEGER NOT NULL DEFAULT 0,
  ArgOnWR INTEGER NOT NULL DEFAULT 0,
  RDafterWR INTEGER NOT NULL DEFAULT 0,
  Description TEXT NOT NULL DEFAULT ''
);
CREATE INDEX idxControllerCmds ON tblAControllerCmds (ControllerID, TH, CmdID);

-- The rows of a model come out in the order they were written: that order is the poll cycle.
CREATE VIEW qryPControllerCmds AS
  SELECT CmdID, ControllerID, TH, RetAddr, ASC_CMD, ASCREAD, ASCWRITE, MBusAddr, MBusReaD, MBusWRite,
         RD, WR, ArgOnWR, RDafterWR, Description
  FROM tblAControllerCmds
  ORDER BY ControllerID, CmdID;
