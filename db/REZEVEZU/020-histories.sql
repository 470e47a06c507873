-- Finished sends, one row each: a sent e-mail or fax, or one given up after its third attempt.
-- Time is when the attempt started ('yyyy-mm-dd hh:nn:ss'); the other columns are the texts of the
-- history list row.
CREATE TABLE EmailHistory (
    HistID        INTEGER PRIMARY KEY AUTOINCREMENT,
    Time          TEXT NOT NULL,
    Status        TEXT,
    ChamberName   TEXT,
    -- The recipient list the e-mail went to.
    Address       TEXT,
    AlarmMsg      TEXT,
    AlarmCatagory TEXT,
    AlarmOccurred TEXT,
    AlarmID       TEXT
);

CREATE TABLE FaxHistory (
    HistID        INTEGER PRIMARY KEY AUTOINCREMENT,
    Time          TEXT NOT NULL,
    Status        TEXT,
    ChamberName   TEXT,
    -- The fax number as queued, without the dialling prefix.
    Address       TEXT,
    AlarmMsg      TEXT,
    AlarmCatagory TEXT,
    AlarmOccurred TEXT,
    AlarmID       TEXT
);
