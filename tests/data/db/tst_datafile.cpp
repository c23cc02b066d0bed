/*
 * Checks the encrypted data file and the settings file through the classes the application code
 * uses. Before each test a file is made and opened on one connection, which the tests share with
 * their recordsets; afterwards it is closed. The tests that count rows depend on that file
 * starting with empty record tables. Failures are checked by the number a DbError carries: the
 * engine's own codes pass through beside other numbers for misuse of a recordset. The settings
 * tests leave the database alone and work on ini files in the same temporary folder.
 */
#include "data/books/Settings.h"
#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "data/db/DbError.h"
#include "data/db/Recordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Also the expected default in settingsDefaultAndFromFile(), so changing it here alone breaks that
// test.
const QString Password = QStringLiteral("FigLamp%28");
}

class TestDataFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path_;
    DbConnection db_;

    // Reads what is on the disk, past the connection and its decryption.
    QByteArray fileBytes() const {
        QFile file(path_);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

  private slots:
    // Qt Test runs this before each test and each data row, while dir_ lasts as long as the
    // object. Files under other names therefore survive from one test to the next, which is why
    // some tests remove theirs first.
    void init() {
        path_ = dir_.filePath(QStringLiteral("cfdb.mdb"));
        DataFile::make(path_, Password);
        db_.open(path_, Password);
    }
    void cleanup() { db_.close(); }

    void suppliedFileIsEncryptedAndComplete() {
        const QByteArray bytes = fileBytes();
        // An unencrypted SQLite file begins with this text and keeps its table names readable in
        // the schema, so finding any of these strings would mean pages were written in the clear.
        QVERIFY(!bytes.startsWith("SQLite format 3"));
        QVERIFY(!bytes.contains("LICENCE AGREEMENT"));
        QVERIFY(!bytes.contains("tblLogonInfo"));

        Recordset logon(db_, QStringLiteral("SELECT * FROM tblLogonInfo"));
        QCOMPARE(logon.recordCount(), 1);
        QCOMPARE(logon.integer(QStringLiteral("table_id")), 1);
        QVERIFY(logon.isNull(QStringLiteral("z_download_date")));
        Recordset legal(db_, QStringLiteral("SELECT * FROM tblLegal"));
        QVERIFY(legal.text(QStringLiteral("z_legal_agreement")).contains("No warranty"));
        Recordset sizes(db_, QStringLiteral("SELECT * FROM tblPrintSizes"));
        QCOMPARE(sizes.number(QStringLiteral("z_add_envel_width")), 9.5);
        QCOMPARE(sizes.number(QStringLiteral("z_add_envel_height")), 4.125);
        QCOMPARE(sizes.number(QStringLiteral("z_add_label_width")), 0.5);
        for (const char* table :
             {"tbl_A", "tbl_B", "tbl_C", "tbl_D", "tblNotes", "tblBusinessCards", "tblMyAddress"}) {
            Recordset rows(db_, QStringLiteral("SELECT * FROM %1").arg(table));
            // Both ends at once means there is no row. The table name is the failure message,
            // since the loop would otherwise not show which table had rows.
            QVERIFY2(rows.eof() && rows.bof(), table);
        }
    }

    void openFailures_data() {
        // A content of "*" stands for a real data file made with the right password; other text is
        // written to the file as it is.
        QTest::addColumn<QString>("content"); // empty: no file at all
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("number");
        QTest::newRow("missing file") << QString() << Password << 14;
        QTest::newRow("not a database") << "plain text, not a data file" << Password << 26;
        // Differs from the real password only in case. A wrong key gives the same number as a file
        // that is no database, because pages that do not decrypt cannot be told from foreign
        // bytes.
        QTest::newRow("wrong password") << "*"
                                        << "figlamp%28" << 26;
    }
    void openFailures() {
        QFETCH(QString, content);
        QFETCH(QString, password);
        QFETCH(int, number);
        db_.close();
        const QString path = dir_.filePath(QStringLiteral("other.mdb"));
        // The rows share one path, and the missing file row needs it to be absent.
        QFile::remove(path);
        if (content == u"*") {
            DataFile::make(path, Password);
        } else if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content.toUtf8());
        }
        QByteArray before;
        if (QFile file(path); file.open(QIODevice::ReadOnly))
            before = file.readAll();

        DbConnection db;
        try {
            db.open(path, password);
            QFAIL("the data file opened");
        } catch (const DbError& error) {
            QCOMPARE(error.number(), number);
            QVERIFY(!error.description().isEmpty());
        }
        QVERIFY(!db.isOpen());
        // SQLite can create a file when it opens a path that does not exist; a failed open must
        // not leave one behind, nor alter the one that was there.
        QCOMPARE(QFile::exists(path), !content.isEmpty());
        if (QFile file(path); file.open(QIODevice::ReadOnly))
            QCOMPARE(file.readAll(), before);
    }

    void userValuesAreBoundNotPasted() {
        // Pasted into the SQL, the apostrophe would end the literal early and the rest could run
        // as statements.
        const QString hostile = QStringLiteral("O'Brien \"x\"; DROP TABLE tbl_A; -- ");
        db_.execute(QStringLiteral("INSERT INTO tbl_A (z_c) VALUES (?)"), {QStringLiteral("keep")});
        // This recordset opens on the "keep" row; addNew() must start a second row, not overwrite
        // that one, hence the count of 2 at the end.
        Recordset insert(db_, QStringLiteral("SELECT * FROM tbl_A"));
        insert.addNew();
        insert.setValue(QStringLiteral("z_c"), hostile);
        insert.update();

        Recordset found(db_, QStringLiteral("SELECT * FROM tbl_A WHERE z_c = ?"), {hostile});
        QCOMPARE(found.recordCount(), 1);
        QCOMPARE(found.text(QStringLiteral("z_c")), hostile);
        Recordset all(db_, QStringLiteral("SELECT * FROM tbl_A"));
        QCOMPARE(all.recordCount(), 2);
    }

    void textAndBytesRoundTripExactly() {
        QString text;
        // Starts with U+0000, so text cut at a terminator would come back empty. The characters
        // added after the loop include two beyond Latin-1.
        for (int c = 0; c < 256; ++c)
            text += QChar(c);
        text += QStringLiteral("€Œ\u0081");
        QByteArray bytes;
        for (int b = 255; b >= 0; --b)
            bytes += char(b);

        Recordset insert(db_, QStringLiteral("SELECT * FROM tbl_A"));
        insert.addNew();
        insert.setValue(QStringLiteral("z_a"), text);
        insert.setValue(QStringLiteral("z_e"), bytes);
        insert.setValue(QStringLiteral("z_f"), QByteArray());
        insert.update();
        // The recordset stands on the new row after update(), so the generated id can be read
        // without another query.
        const qint64 id = insert.integer(QStringLiteral("z_id"));
        QVERIFY(id > 0);

        Recordset row(db_, QStringLiteral("SELECT * FROM tbl_A WHERE z_id = ?"), {id});
        QCOMPARE(row.text(QStringLiteral("z_a")), text);
        QCOMPARE(row.bytes(QStringLiteral("z_e")), bytes);
        // The column is z_e: names are matched without regard to case, and a blob keeps its type
        // instead of turning into text.
        QCOMPARE(row.value(QStringLiteral("Z_E")).typeId(), QMetaType::QByteArray);
    }

    void updateChangesOnlyTheCurrentRow() {
        for (const char* title : {"b", "a", "C"})
            db_.execute(QStringLiteral("INSERT INTO tbl_A (z_c, z_d) VALUES (?, 'x')"),
                        {QString::fromLatin1(title)});
        Recordset sorted(db_, QStringLiteral("SELECT * FROM tbl_A Order by z_c asc"));
        QStringList order;
        for (; !sorted.eof(); sorted.moveNext())
            order << sorted.text(QStringLiteral("z_c"));
        // The sort ignores case: by plain byte order "C" (0x43) would come before "a" (0x61).
        QCOMPARE(order, QStringList({"a", "b", "C"}));

        Recordset one(db_, QStringLiteral("SELECT * FROM tbl_A WHERE z_c = ?"), {"b"});
        one.setValue(QStringLiteral("z_d"), QStringLiteral("changed"));
        one.setValue(QStringLiteral("z_e"), QVariant());
        one.update();
        Recordset check(db_, QStringLiteral("SELECT * FROM tbl_A Order by z_id"));
        QStringList comments;
        for (; !check.eof(); check.moveNext())
            comments << check.text(QStringLiteral("z_d"));
        // "b" was inserted first and so has the lowest id, which puts its changed comment at the
        // front; the other two rows keep their "x".
        QCOMPARE(comments, QStringList({"changed", "x", "x"}));
        // The loop ended past the last row, so this also shows that a recordset can go back from
        // there.
        check.moveLast();
        QCOMPARE(check.text(QStringLiteral("z_c")), QStringLiteral("C"));
    }

    void readingFailures_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("number");
        // tbl_A is empty here, so the column exists but there is no row to read it from.
        QTest::newRow("no current row") << "SELECT * FROM tbl_A"
                                        << "z_a" << 3021;
        QTest::newRow("unknown column") << "SELECT * FROM tblLogonInfo"
                                        << "z_nothing" << 3265;
        // Null is not passed off as an empty string: text() throws, and callers must ask isNull()
        // first.
        QTest::newRow("typed read of Null") << "SELECT * FROM tblLogonInfo"
                                            << "z_uid" << 94;
        QTest::newRow("unknown table") << "SELECT * FROM tbl_Z"
                                       << "z_a" << 1;
    }
    void readingFailures() {
        QFETCH(QString, sql);
        QFETCH(QString, column);
        QFETCH(int, number);
        try {
            // Inside the try because an unknown table may fail as soon as the query runs, before
            // any column is read.
            Recordset rows(db_, sql);
            rows.text(column);
            QFAIL("the read succeeded");
        } catch (const DbError& error) {
            QCOMPARE(error.number(), number);
        }
    }

    void readOnlyConnectionRefusesWritesWithTheEngineMessage() {
        // SQLite then refuses writes on this connection but still reads. The setting belongs to
        // the connection, not the file, so it does not reach later tests.
        db_.execute(QStringLiteral("PRAGMA query_only = 1"));
        Recordset logon(db_, QStringLiteral("SELECT * FROM tblLogonInfo"));
        // Outside the try: setting a value only changes the recordset, and the refusal must come
        // from update().
        logon.setValue(QStringLiteral("z_uid"), QStringLiteral("x"));
        try {
            logon.update();
            QFAIL("the write succeeded");
        } catch (const DbError& error) {
            QCOMPARE(error.number(), 8);
            QVERIFY(error.description().contains("readonly"));
        }
    }

    void settingsDefaultAndFromFile() {
        const QString ini = dir_.filePath(QStringLiteral("cofferly.ini"));
        // With no file present, load() must supply the defaults instead of failing.
        QFile::remove(ini);
        QCOMPARE(Settings::load(ini).databasePassword, Password);
        QCOMPARE(Settings::load(ini).codePage, QStringLiteral("windows-1252"));
        QCOMPARE(Settings::load(ini).recoveryHost, QStringLiteral("recovery.cofferly.invalid"));
        QCOMPARE(Settings::load(ini).makerWebAddress,
                 QStringLiteral("https://www.cofferly.invalid/"));
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A value holding ";" is written in double quotes.
        file.write("DatabasePassword=\"Other;Pass%28\"\nCodePage=ISO-8859-1\n"
                   "RecoveryHost=help.example.org:8443\n"
                   "MakerWebAddress=https://www.example.org/about\n");
        file.close();
        const Settings read = Settings::load(ini);
        // The semicolon survives because of the quotes, and "%28" stays as typed instead of being
        // decoded to a bracket.
        QCOMPARE(read.databasePassword, QStringLiteral("Other;Pass%28"));
        QCOMPARE(read.codePage, QStringLiteral("ISO-8859-1"));
        QCOMPARE(read.recoveryHost, QStringLiteral("help.example.org:8443"));
        QCOMPARE(read.makerWebAddress, QStringLiteral("https://www.example.org/about"));
        // Keys absent from the file come back empty.
        QCOMPARE(read.labelSheet, QString());
        QCOMPARE(read.labelTemplates, QString());
        QCOMPARE(read.file, ini);
    }

    // The label sheet chosen in the window is written into the settings file, beside the keys
    // the user wrote there, and only its owner may read the file, which can hold the password.
    void labelSheetIsStored() {
        const QString ini = dir_.filePath(QStringLiteral("sheet.ini"));
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("DatabasePassword=Mine\nLabelTemplates=/opt/labels\n");
        file.close();
        // Others may read the file at first, so the permission check below passes only if storing
        // the sheet takes that right away.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        Settings settings = Settings::load(ini);
        QCOMPARE(settings.labelTemplates, QStringLiteral("/opt/labels"));
        settings.storeLabelSheet(QStringLiteral("Avery 5160"));
        QCOMPARE(settings.labelSheet, QStringLiteral("Avery 5160"));
        // Loaded again so that the file is checked, not just the object that stored the value.
        const Settings read = Settings::load(ini);
        QCOMPARE(read.labelSheet, QStringLiteral("Avery 5160"));
        QCOMPARE(read.databasePassword, QStringLiteral("Mine"));
        QCOMPARE(read.labelTemplates, QStringLiteral("/opt/labels"));
        QCOMPARE(QFile::permissions(ini) & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());

        // Beneath a file no folder can be made: the failure is said and nothing changes.
        Settings nowhere = Settings::load(ini + QStringLiteral("/cofferly.ini"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 nowhere.storeLabelSheet(QStringLiteral("Avery 5160")));
        // The member must still be empty after the throw, so the object never claims a sheet that
        // was not saved.
        QCOMPARE(nowhere.labelSheet, QString());
    }
};

QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
