-- The priority level of each alert category, one row per category in category order (CategoryID 0
-- COMM_ERROR to 7 GENERAL_STATUS; rows are matched to categories by that order). PLevelID is the level
-- as decimal text: "0" High, "1" Mid, "2" Low, "3" Ignore.
CREATE TABLE SetupPriority (
    CategoryID INTEGER PRIMARY KEY,
    PLevelID   TEXT
);

-- Shipped levels: link and controller faults (0, 1) and chamber alarms (5) go out at once (High);
-- application and program faults (2, 6) wait for the Mid level's hourly report; command response and
-- parse noise and the status summaries (3, 4, 7) for the Low level's daily one.
INSERT INTO SetupPriority (CategoryID, PLevelID) VALUES
    (0, '0'), (1, '0'), (2, '1'), (3, '2'), (4, '2'), (5, '0'), (6, '1'), (7, '2');

-- The three priority definitions, PriorityID 0 High, 1 Mid, 2 Low, in that order. Immediate sends each
-- alert at once; OnceEvery keeps it for a periodic report: -1 None, 0 Minute, 1 Hourly (at minute
-- OnceEveryHourMin), 2 Daily (at OnceEveryDayHour:OnceEveryHourMin), 3 Weekly (also on
-- OnceEveryWeekDay, 0 Sunday to 6 Saturday). The Send First/After and Reset columns are kept and
-- stored with a definition but drive nothing.
CREATE TABLE SetupPriorityDef (
    PriorityID       INTEGER PRIMARY KEY,
    Immediate        BOOLEAN NOT NULL DEFAULT 0,
    OnceEvery        INTEGER NOT NULL DEFAULT -1,
    OnceEveryHourMin INTEGER NOT NULL DEFAULT 0,
    OnceEveryDayHour INTEGER NOT NULL DEFAULT 1,
    OnceEveryWeekDay INTEGER NOT NULL DEFAULT 0,
    SendFirstEnabled BOOLEAN NOT NULL DEFAULT 0,
    SendAfterEnabled BOOLEAN NOT NULL DEFAULT 0,
    SendFirst        INTEGER NOT NULL DEFAULT 0,
    SendAfter        INTEGER NOT NULL DEFAULT 0,
    ResetHour        INTEGER NOT NULL DEFAULT 1,
    ResetDay         INTEGER NOT NULL DEFAULT 0
);

-- High: at once only. Mid: an hourly report on the hour. Low: a daily report at 07:00.
INSERT INTO SetupPriorityDef (PriorityID, Immediate, OnceEvery, OnceEveryHourMin, OnceEveryDayHour,
                              OnceEveryWeekDay, SendFirstEnabled, SendAfterEnabled, SendFirst, SendAfter,
                              ResetHour, ResetDay) VALUES
    (0, -1, -1, 0, 1, 0, 0, 0, 10, 10, 12, 3),
    (1, 0, 1, 0, 1, 0, 0, 0, 10, 10, 12, 3),
    (2, 0, 2, 0, 7, 0, 0, 0, 10, 10, 12, 3);
