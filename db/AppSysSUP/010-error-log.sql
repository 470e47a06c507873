-- The chamber message log and the alert queue built on it. One row per chamber, message code and
-- category: a message that occurs again counts up its row, refreshes its time and alert text and makes
-- its alert ready to send once more.
CREATE TABLE tblZErrorLog (
  ErrLogID INTEGER PRIMARY KEY AUTOINCREMENT,
  ChamberID INTEGER NOT NULL,
  -- Decimal, or hexadecimal for negative codes, as the chamber window writes it.
  ErrCode TEXT NOT NULL,
  ErrCategory INTEGER NOT NULL,
  Message TEXT,
  Source TEXT,
  -- The alert text of the latest occurrence, handed to the alert server unchanged.
  AlertText TEXT,
  ErrCount INTEGER NOT NULL DEFAULT 1,
  LogTime TEXT,
  -- The alert of the latest occurrence has been taken for sending.
  AlertSent BOOLEAN NOT NULL DEFAULT 0,
  -- The alert server has reported on it.
  AlertReply BOOLEAN NOT NULL DEFAULT 0,
  DateAlert TEXT,
  DateReply TEXT
);

CREATE UNIQUE INDEX idxZErrorLogMessage ON tblZErrorLog (ChamberID, ErrCode, ErrCategory);

-- Alerts ready to send: every message whose latest occurrence has not been taken yet.
CREATE VIEW qryPAlertReady AS
  SELECT ErrLogID, ChamberID, ErrCode, ErrCategory, AlertText AS Alertmsg, AlertSent, DateAlert, LogTime
  FROM tblZErrorLog WHERE AlertSent = 0;

-- Alerts taken for sending, answered or not.
CREATE VIEW qryPAlertSent AS
  SELECT ErrLogID, ChamberID, AlertSent, AlertReply, DateAlert, DateReply
  FROM tblZErrorLog WHERE AlertSent <> 0;
