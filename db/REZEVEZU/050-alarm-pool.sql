-- The pending-alarm pool: a fixed set of rows, each free (OverWrite -1) or holding one alert that waits
-- for its level's periodic report (OverWrite 0). Rows are taken and freed, never inserted or deleted by
-- the program; the pool's size is the number of rows shipped here. Catagory is the alert category code
-- 5000 to 5007, Priority the level 0 to 3 it was stored under, AlarmString the alert's message text
-- and HistData its history fields. EntryDate and ErrID are written only.
CREATE TABLE AlarmMsgs (
    AlarmMsgID  INTEGER PRIMARY KEY AUTOINCREMENT,
    EntryDate   TEXT,
    ErrID       TEXT,
    OverWrite   BOOLEAN NOT NULL DEFAULT -1,
    Priority    INTEGER,
    Catagory    INTEGER,
    AlarmString TEXT,
    HistData    TEXT
);

CREATE INDEX idxAlarmMsgsState ON AlarmMsgs (OverWrite, Priority, Catagory);

-- 250 free rows: a day of hourly reports from a busy lab fits with room to spare; a full pool drops
-- what it holds (with a log line) rather than refusing new alerts.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250)
INSERT INTO AlarmMsgs (OverWrite) SELECT -1 FROM n;
