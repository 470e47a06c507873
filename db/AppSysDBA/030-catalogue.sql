-- Controller catalogue: the controller models, the chamber modes, which chamber modes each model
-- offers, the communication methods and which methods each model may use. The chamber wizard reads
-- it as one text built from qrypControllerlist, qryPControllerModeList and qryPControllerCommMethods;
-- none of the names below may hold ':', ',', '#', ';', '*' or a line break.

-- Controller models by interface id. CommandSet is left empty so that the controller link uses the
-- model's command rows. Poll interval and time-out are milliseconds; a time-out of 0 lets each port
-- driver use its own default. DefaultRangeEnabled asks the Thermotron 4800 panel to show the model's
-- default ranges.
-- Channel Config, ModeConfig, TCP_PORT, PollInterval and Timeout values are the project's own.
CREATE TABLE tblSControllers (
    ControllerID        INTEGER PRIMARY KEY,
    ControllerName      TEXT NOT NULL,
    "Channel Config"    INTEGER NOT NULL DEFAULT 1,
    ModeConfig          INTEGER NOT NULL DEFAULT 1,
    TCP_PORT            INTEGER NOT NULL DEFAULT 0,
    PollInterval        INTEGER NOT NULL DEFAULT 500,
    Timeout             INTEGER NOT NULL DEFAULT 0,
    DefaultRangeEnabled INTEGER NOT NULL DEFAULT 0,
    CommandSet          TEXT NOT NULL DEFAULT '',
    Active              INTEGER NOT NULL DEFAULT -1
);

INSERT INTO tblSControllers (ControllerID, ControllerName, "Channel Config", ModeConfig, DefaultRangeEnabled) VALUES
    (0, 'General', 2, 6, 0),
    (1, 'Tavrel 3', 2, 3, 0),
    (2, 'Tavrel 4', 2, 4, 0),
    (3, 'Tavrel 5', 2, 5, 0),
    (4, 'Watlow 942', 1, 1, 0),
    (5, 'Partlow MIC1460', 2, 3, 0),
    (6, 'Yokogawa Pro550/Pro750', 2, 6, 0),
    (7, 'Watlow F4', 2, 5, 0),
    (8, 'Thermotron 4800', 2, 4, -1);

-- Chamber modes (the ProgramID of a chamber). ModeAbbrev names the mode's column in the controller
-- default-range table; DualChannel is -1 for the modes that use both channels.
CREATE TABLE tblSChamberModes (
    ProgramID   INTEGER PRIMARY KEY,
    ModeName    TEXT NOT NULL,
    ModeAbbrev  TEXT NOT NULL,
    DualChannel INTEGER NOT NULL DEFAULT 0
);

-- ModeAbbrev texts are the project's own.
INSERT INTO tblSChamberModes (ProgramID, ModeName, ModeAbbrev, DualChannel) VALUES
    (1, 'Temperature', 'T', 0),
    (2, 'Humidity', 'H', 0),
    (3, 'Pressure', 'P', 0),
    (4, 'Temperature/Temperature', 'TT', -1),
    (5, 'Temperature/Humidity', 'TH', -1),
    (6, 'Temperature/Pressure', 'TP', -1),
    (7, 'Temperature/Vibration', 'TV', -1),
    (8, 'Temperature/Altitude', 'TA', -1);

-- Controller modes: a chamber mode offered by a controller model, keyed by CModeID. A deleted chamber
-- row carries CModeID 1, the first row below.
CREATE TABLE tblSControllerModes (
    CModeID      INTEGER PRIMARY KEY AUTOINCREMENT,
    ControllerID INTEGER NOT NULL REFERENCES tblSControllers (ControllerID),
    ProgramID    INTEGER NOT NULL REFERENCES tblSChamberModes (ProgramID),
    Active       INTEGER NOT NULL DEFAULT -1,
    UNIQUE (ControllerID, ProgramID)
);

-- Which model offers which chamber mode is the project's own choice, following the channel displays
-- of each model: vibration only on the Tavrel 5, altitude only on the Watlow F4.
INSERT INTO tblSControllerModes (ControllerID, ProgramID) VALUES
    (0, 1), (0, 2), (0, 3), (0, 4), (0, 5), (0, 6),
    (1, 1), (1, 5), (1, 6),
    (2, 1), (2, 4), (2, 5), (2, 6),
    (3, 1), (3, 4), (3, 5), (3, 6), (3, 7),
    (4, 1),
    (5, 1), (5, 4), (5, 5),
    (6, 1), (6, 2), (6, 3), (6, 4), (6, 5), (6, 6),
    (7, 1), (7, 4), (7, 5), (7, 6), (7, 8),
    (8, 1), (8, 4), (8, 5), (8, 6);

-- Communication methods. PortList -1 marks the methods a port may be defined with (a GPIB device
-- chamber hangs on a GPIB card port, so methods 4 and 7 are not offered). TCP_PORT is the port number
-- the port wizard proposes for a TCP/IP method.
-- CommProgramID and TCP_PORT values are the project's own.
CREATE TABLE tblSCommMethods (
    CommMethodID   INTEGER PRIMARY KEY,
    CommMethodName TEXT NOT NULL,
    CommProgramID  INTEGER NOT NULL,
    TCP_PORT       INTEGER NOT NULL DEFAULT 0,
    PortList       INTEGER NOT NULL DEFAULT -1
);

INSERT INTO tblSCommMethods (CommMethodID, CommMethodName, CommProgramID, TCP_PORT, PortList) VALUES
    (1, 'TCP/IP', 1, 5000, -1),
    (2, 'RS-232', 2, 0, -1),
    (3, 'RS-485', 3, 0, -1),
    (4, 'GPIB Device', 4, 0, 0),
    (5, 'TCP/IP', 5, 5000, -1),
    (6, 'Modbus TCP', 6, 502, -1),
    (7, 'GPIB Device', 7, 0, 0),
    (8, 'RS-232', 8, 0, -1),
    (9, 'GPIB Card', 9, 0, -1),
    (10, 'Shared RS-232', 10, 0, -1),
    (11, 'Shared TCP/IP', 11, 5000, -1),
    (12, 'Shared GPIB Device', 12, 0, -1);

-- Methods each controller model may use.
CREATE TABLE tblSControllerCommMethods (
    LinkID       INTEGER PRIMARY KEY AUTOINCREMENT,
    ControllerID INTEGER NOT NULL REFERENCES tblSControllers (ControllerID),
    CommMethodID INTEGER NOT NULL REFERENCES tblSCommMethods (CommMethodID),
    UNIQUE (ControllerID, CommMethodID)
);

-- The links are the project's own choice. For the Tavrel 4, the Partlow, the Yokogawa and the Watlow
-- F4 they are the methods for which the model's command rows carry a read text; the other models
-- talk plain ASCII on every kind of line.
INSERT INTO tblSControllerCommMethods (ControllerID, CommMethodID) VALUES
    (0, 1), (0, 2), (0, 3), (0, 4), (0, 10), (0, 11), (0, 12),
    (1, 1), (1, 2), (1, 3), (1, 4), (1, 10), (1, 11), (1, 12),
    (2, 2), (2, 4), (2, 5), (2, 6), (2, 7), (2, 8),
    (3, 1), (3, 2), (3, 4), (3, 10), (3, 11), (3, 12),
    (4, 1), (4, 2), (4, 3), (4, 10), (4, 11),
    (5, 2), (5, 3), (5, 4), (5, 5), (5, 7), (5, 8), (5, 10), (5, 11), (5, 12),
    (6, 2), (6, 3), (6, 4), (6, 5), (6, 7), (6, 8),
    (7, 2), (7, 4), (7, 5), (7, 6), (7, 7), (7, 8), (7, 10), (7, 11), (7, 12),
    (8, 1), (8, 2), (8, 4), (8, 10), (8, 11), (8, 12);

-- Alarm and error texts of the controllers, read by the Tavrel 5 status decoder. Shipped empty: a code
-- without a row reads as "Unsupported Code - " and the code.
CREATE TABLE tblSControllerErrCodes (
    ErrCodeID      INTEGER PRIMARY KEY AUTOINCREMENT,
    ControllerID   INTEGER NOT NULL,
    ErrorCode      INTEGER NOT NULL,
    errDescription TEXT NOT NULL DEFAULT '',
    UNIQUE (ControllerID, ErrorCode)
);

CREATE VIEW qrypControllerlist AS
SELECT ControllerID, ControllerName, "Channel Config", ModeConfig, TCP_PORT
FROM tblSControllers
WHERE Active = -1;

CREATE VIEW qryPControllerModeList AS
SELECT cm.ProgramID AS ProgramID, ch.ModeName AS ModeName, cm.ControllerID AS ControllerID,
       cm.CModeID AS CModeID
FROM tblSControllerModes cm
JOIN tblSChamberModes ch ON ch.ProgramID = cm.ProgramID
WHERE cm.Active = -1;

CREATE VIEW qryPControllerCommMethods AS
SELECT m.CommMethodID AS CommMethodID, m.CommMethodName AS CommMethodName,
       m.CommProgramID AS CommProgramID, l.ControllerID AS ControllerID
FROM tblSControllerCommMethods l
JOIN tblSCommMethods m ON m.CommMethodID = l.CommMethodID;

CREATE VIEW qryPCommOptions AS
SELECT CommMethodID AS "ID", CommMethodName AS "Method Name", CommProgramID AS CommProgramID,
       TCP_PORT AS TCP_PORT, PortList AS PortList
FROM tblSCommMethods;

CREATE VIEW qryPControllerErrCodes AS
SELECT ControllerID, ErrorCode, errDescription
FROM tblSControllerErrCodes;
