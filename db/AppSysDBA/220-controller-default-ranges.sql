-- Default range limits per controller model, chamber mode and range kind (normal or extended). Each
-- chamber mode has a yes/no column named by its mode abbreviation (ModeAbbrev of the chamber list):
-- a row serves every mode whose column holds -1. R1Scale and R2Scale are powers of ten: the display
-- divisor of the channel is 10 ^ scale. The mode columns T, H, P, TT, TH, TP, TV and TA are the
-- ModeAbbrev texts of the chamber modes 1 to 8 (tblSChamberModes); a new mode needs a column here.
CREATE TABLE tblAControllerDefaultRanges (
  RangeID INTEGER PRIMARY KEY AUTOINCREMENT,
  ControllerID INTEGER NOT NULL,
  Extended INTEGER NOT NULL DEFAULT 0,
  T INTEGER NOT NULL DEFAULT 0,
  H INTEGER NOT NULL DEFAULT 0,
  P INTEGER NOT NULL DEFAULT 0,
  TT INTEGER NOT NULL DEFAULT 0,
  TH INTEGER NOT NULL DEFAULT 0,
  TP INTEGER NOT NULL DEFAULT 0,
  TV INTEGER NOT NULL DEFAULT 0,
  TA INTEGER NOT NULL DEFAULT 0,
  R1Scale INTEGER NOT NULL DEFAULT 0,
  R2Scale INTEGER NOT NULL DEFAULT 0,
  R1Low REAL NOT NULL DEFAULT 0,
  R1High REAL NOT NULL DEFAULT 0,
  R2Low REAL NOT NULL DEFAULT 0,
  R2High REAL NOT NULL DEFAULT 0
);

CREATE VIEW qryPControllerDefaultRanges AS
  SELECT * FROM tblAControllerDefaultRanges ORDER BY ControllerID, RangeID;
