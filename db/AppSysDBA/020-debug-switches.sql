-- Debug switches: one row per bit of the debug mask that the program tests. The debug switch window
-- lists the active rows as "code,description", so descriptions hold no comma.
-- The descriptions are the project's own short texts.
CREATE TABLE tblZDebugSwitches (
    DebugCode      INTEGER PRIMARY KEY CHECK (DebugCode BETWEEN 0 AND 30),
    errDescription TEXT NOT NULL DEFAULT '',
    Active         INTEGER NOT NULL DEFAULT -1,
    Deleted        INTEGER NOT NULL DEFAULT 0
);

INSERT INTO tblZDebugSwitches (DebugCode, errDescription) VALUES
    (1, 'Write the session log'),
    (2, 'Show the port driver windows'),
    (4, 'Show the active control in the main menu'),
    (5, 'Chamber error dump to the error log'),
    (6, 'Chamber debug dump to a file'),
    (7, 'Trend chart test aid'),
    (8, 'Alarm monitor test aid'),
    (9, 'Wizard list layout aid'),
    (10, 'Shared ports address station 1 only'),
    (11, 'Log the GPIB device counts'),
    (13, 'Tavrel 5 decoder bit trace'),
    (30, 'Leave the debug menu visibility alone');
