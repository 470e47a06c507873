-- System options: one row per application id, one column per option. The main program is
-- application 1. The program reads the row through qryPSysOptions and writes one column at a time,
-- by name, after checking the name against the columns of tblSSysOptions.
CREATE TABLE tblSSysOptions (
    APPID            INTEGER PRIMARY KEY,
    EnableChanges    INTEGER,
    MAXLOGRECORDS    INTEGER,
    MAXALARMLOGS     INTEGER,
    ShowSplashScreen INTEGER,
    AutoLoad         INTEGER,
    MaxAutoLoad      INTEGER,
    ProfilePath      TEXT,
    ExportFolderName TEXT
);

CREATE VIEW qryPSysOptions AS
SELECT APPID, EnableChanges, MAXLOGRECORDS, MAXALARMLOGS, ShowSplashScreen, AutoLoad, MaxAutoLoad,
       ProfilePath, ExportFolderName
FROM tblSSysOptions;

-- The shipped row of the main program holds the values the program falls back on when the row is
-- missing, except two:
-- - EnableChanges is on: a new station can change set points, log and download profiles. The
--   fallback stays off, so a folder whose row is lost only watches. A site makes its stations
--   monitoring-only by setting the column to 0 (README, "Where the data lives").
-- - MaxAutoLoad: the fallback -1 would refuse every auto-load mark, so the row ships the five
--   chambers the auto-load window names as its maximum.
-- The two folders are left empty: an empty export folder loads as the program folder, and the
-- profile editor opens the program folder when the profile path is empty.
INSERT INTO tblSSysOptions (APPID, EnableChanges, MAXLOGRECORDS, MAXALARMLOGS, ShowSplashScreen, AutoLoad,
                            MaxAutoLoad, ProfilePath, ExportFolderName)
VALUES (1, -1, 65535, 1000, -1, 0, 5, '', '');
