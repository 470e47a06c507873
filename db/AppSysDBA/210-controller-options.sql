-- Profile options of the controller models: at most one enabled row per model. The link reads the
-- row when a chamber window starts. Range texts are "<low>|<high>". ProfileStepTitle is the column
-- list of the compiled-profile display views. The prefix and suffix command lists are separated by
-- ";" (Yokogawa prefixes by "|"); the Partlow MIC1460 and Watlow F4 give a Modbus and an ASCII form
-- of the same list, separated by "|".
CREATE TABLE tblAControllerOptions (
  OptionID INTEGER PRIMARY KEY AUTOINCREMENT,
  ControllerID INTEGER NOT NULL,
  ProfileNum INTEGER NOT NULL DEFAULT -1,
  ProfileMinSteps INTEGER NOT NULL DEFAULT -1,
  ProfileMaxSteps INTEGER NOT NULL DEFAULT -1,
  ProfileMinJmpCnt INTEGER NOT NULL DEFAULT -1,
  ProfileMaxJmpCnt INTEGER NOT NULL DEFAULT -1,
  ProfileJCntRange TEXT NOT NULL DEFAULT '',
  ProfileStepRange TEXT NOT NULL DEFAULT '',
  ProfileAutoHrsRange TEXT NOT NULL DEFAULT '',
  ProfileAutoMinRange TEXT NOT NULL DEFAULT '',
  ProfileAutoSecRange TEXT NOT NULL DEFAULT '',
  ProfileRampHrsRange TEXT NOT NULL DEFAULT '',
  ProfileRampMinRange TEXT NOT NULL DEFAULT '',
  ProfileRampSecRange TEXT NOT NULL DEFAULT '',
  ProfileWaitHrsRange TEXT NOT NULL DEFAULT '',
  ProfileWaitMinRange TEXT NOT NULL DEFAULT '',
  ProfileWaitSecRange TEXT NOT NULL DEFAULT '',
  ProfileMaxFiles INTEGER NOT NULL DEFAULT -1,
  ProfileStepTitle TEXT NOT NULL DEFAULT '',
  ProfileEnabled INTEGER NOT NULL DEFAULT 0,
  ScaleAdjust INTEGER NOT NULL DEFAULT 1,
  ProfilePrefix INTEGER NOT NULL DEFAULT 0,
  ProfilePrefixCmd TEXT,
  ProfileSuffix INTEGER NOT NULL DEFAULT 0,
  ProfileSuffixCmd TEXT
);

CREATE VIEW qrytblAControllerOptions AS
  SELECT * FROM tblAControllerOptions ORDER BY ControllerID, OptionID;
