-- Mail server, return address and the two enable switches as left at the last change: one row.
-- EmailServerPort is the SMTP server's TCP port (25 unless the site's server listens elsewhere).
CREATE TABLE SetupComm (
    SetupCommID        INTEGER PRIMARY KEY,
    EmailServer        TEXT NOT NULL DEFAULT '',
    EmailReturnAddress TEXT NOT NULL DEFAULT '',
    -- Stored and shown only: no sender uses it.
    EmailReturnName    TEXT NOT NULL DEFAULT '',
    -- Stored and shown only: never given to the fax modem.
    FaxStation         TEXT NOT NULL DEFAULT '',
    -- 1 on, 0 off.
    EmailEnabledAtBoot INTEGER NOT NULL DEFAULT 0,
    FaxEnabledAtBoot   INTEGER NOT NULL DEFAULT 0,
    EmailServerPort    INTEGER NOT NULL DEFAULT 25
);

INSERT INTO SetupComm (SetupCommID, EmailServer, EmailReturnAddress, EmailReturnName, FaxStation,
                       EmailEnabledAtBoot, FaxEnabledAtBoot, EmailServerPort)
VALUES (1, '', '', '', '', 0, 0, 25);

-- The fax modem's initialisation string and the chosen class option: 0 Auto Select, 1 Class 1,
-- 2 Class 2, 3 Class 2.0. One row.
CREATE TABLE SetupModem (
    SetupModemID INTEGER PRIMARY KEY,
    DevInitStr   TEXT NOT NULL DEFAULT 'AT&FE0V1&C1&D2S0=0',
    ClassOptBtn  INTEGER NOT NULL DEFAULT 0
);

INSERT INTO SetupModem (SetupModemID, DevInitStr, ClassOptBtn) VALUES (1, 'AT&FE0V1&C1&D2S0=0', 0);
