-- The address book. The pair (LastName, FirstName) names a contact; the program keeps one row per
-- pair and finds rows by it, letter case counting. A text column is written only with a value that is
-- not empty, so columns never given stay NULL. The two flags put the contact on the e-mail and fax
-- recipient lists: exactly 1 is on, anything else (0, NULL) off. Rows whose LastName or FirstName is
-- NULL are removed when the server starts.
CREATE TABLE Contacts (
    ContactID    INTEGER PRIMARY KEY AUTOINCREMENT,
    LastName     TEXT,
    FirstName    TEXT,
    -- The contact's e-mail address (the column holds the address, not a name).
    EmailName    TEXT,
    -- The digits of the fax number without separators: area code, exchange and line, 10 digits.
    FaxNumber    TEXT,
    Notes        TEXT,
    EMailEnabled INTEGER,
    FaxEnabled   INTEGER
);

CREATE UNIQUE INDEX idxContactsName ON Contacts (LastName, FirstName);
