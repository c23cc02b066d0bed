-- Every table of the data file. Record ids are filled by the engine; key columns are BLOBs;
-- encrypted fields are TEXT holding code-page characters; dates are ISO 8601 text; yes/no is 0/1.
-- Columns the lists sort by, and the login's user name, ignore letter case.

CREATE TABLE tblLogonInfo (
    table_id INTEGER PRIMARY KEY AUTOINCREMENT,
    z_download_date TEXT,
    z_uid TEXT COLLATE NOCASE,
    z_combo TEXT,
    z_key_combo BLOB,
    z_email TEXT
);

CREATE TABLE tblLegal (
    z_id INTEGER PRIMARY KEY AUTOINCREMENT,
    z_legal_agreement TEXT
);

CREATE TABLE tbl_A (
    z_id INTEGER PRIMARY KEY AUTOINCREMENT,
    z_a TEXT,
    z_b TEXT,
    z_c TEXT COLLATE NOCASE,
    z_d TEXT,
    z_e BLOB,
    z_f BLOB
);

CREATE TABLE tbl_B (
    z_id INTEGER PRIMARY KEY AUTOINCREMENT,
    z_a TEXT COLLATE NOCASE,
    z_b TEXT,
    z_d TEXT,
    z_e BLOB,
    z_f BLOB
);

CREATE TABLE tbl_C (
    z_id INTEGER PRIMARY KEY AUTOINCREMENT,
    z_a TEXT COLLATE NOCASE,
    z_b TEXT,
    z_c BLOB,
    z_d TEXT,
    z_f BLOB
);

CREATE TABLE tbl_D (
    z_id INTEGER PRIMARY KEY AUTOINCREMENT,
    z_a TEXT COLLATE NOCASE,
    z_b TEXT,
    z_c TEXT,
    z_d TEXT,
    z_e TEXT,
    z_f TEXT,
    z_g TEXT,
    z_h BLOB,
    z_i BLOB,
    z_j BLOB,
    z_k BLOB,
    z_m BLOB,
    z_n TEXT
);

CREATE TABLE tblNotes (
    z_id INTEGER PRIMARY KEY AUTOINCREMENT,
    z_Title TEXT COLLATE NOCASE,
    z_Note TEXT,
    z_Date TEXT
);

CREATE TABLE tblBusinessCards (
    z_id INTEGER PRIMARY KEY AUTOINCREMENT,
    z_FName TEXT,
    z_LName TEXT COLLATE NOCASE,
    z_Suffix TEXT,
    z_Title TEXT,
    z_SubTitle TEXT,
    z_Company TEXT,
    z_Street TEXT,
    z_City TEXT,
    z_State TEXT,
    z_ZIP TEXT,
    z_Email TEXT,
    z_Phone TEXT,
    z_Fax TEXT,
    z_Cell TEXT,
    z_Comment TEXT
);

-- Label margins and envelope size in decimal inches; the program keeps the one row.
CREATE TABLE tblPrintSizes (
    z_id INTEGER PRIMARY KEY AUTOINCREMENT,
    z_add_label_width REAL NOT NULL,
    z_add_label_height REAL NOT NULL,
    z_add_envel_width REAL NOT NULL,
    z_add_envel_height REAL NOT NULL
);

CREATE TABLE tblMyAddress (
    z_id INTEGER PRIMARY KEY AUTOINCREMENT,
    z_my_name TEXT,
    z_street_apt TEXT,
    z_city_state TEXT,
    z_country_zip TEXT,
    z_show_return_YN INTEGER NOT NULL DEFAULT 0
);
