/*
 * Checks the CSV parser and writer alone, then the password transfer built on them, by exporting
 * from and importing into real encrypted data files in temporary folders. The Vault helper joins a
 * connection, a book store with predictable keys and the transfer, and turns records and skipped
 * rows into short strings for comparison. The import tests separate two kinds of trouble: a bad
 * row is skipped with its line and reason, while a file unusable as a whole, a database error or a
 * cancelled run must leave the book as it was.
 */
#include "cipher/CodePage.h"
#include "data/books/BookStore.h"
#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "data/db/DbError.h"
#include "data/db/Recordset.h"
#include "data/transfer/Csv.h"
#include "data/transfer/PasswordTransfer.h"
#include "data/transfer/StagedFile.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Makes the type known to Qt's meta-type system, through which addColumn and QFETCH pass the
// expected fields of csvParse.
Q_DECLARE_METATYPE(QList<QStringList>)

namespace {

// Lives at namespace scope, so it outlasts every Vault whose store is built with it.
const CodePage Cp1252 = CodePage::windows1252();

QString fixture(const char* name) {
    return QStringLiteral(COFFERLY_FIXTURES "/") + QLatin1String(name);
}

// The order of the members matters. store and transfer are built from db, so db comes first, and
// destruction in reverse order ends the connection before dir removes the folder with the data
// file.
struct Vault {
    QTemporaryDir dir;
    DbConnection db;
    int keysMade = 0;
    // Supplies keys that are predictable and differ from one another: the first is
    // "Key001abcdefghij", 16 characters long. The padding to three digits keeps that length up to
    // key 999. The lambda holds this, so it is tied to this one Vault object.
    BookStore store{
        db, Books::passwords(), Cp1252,
        [this] { return QStringLiteral("Key%1abcdefghij").arg(++keysMade, 3, 10, QChar(u'0')); }};
    PasswordTransfer transfer{db, store};

    // store and transfer already exist at this point but can do no work until the connection is
    // open. The file must be made before it is opened, with the same password.
    Vault() {
        const QString path = dir.filePath(DataFile::FileName);
        DataFile::make(path, QStringLiteral("pw"));
        db.open(path, QStringLiteral("pw"));
    }
    QString file(const QString& name) const { return dir.filePath(name); }

    // Inserts through the store, so the record gets its keys and encryption just as an imported
    // one does. Returns the id of the new row.
    qint64 add(const QString& title, const QString& user, const QString& password,
               const QString& comment) {
        BookRecord record;
        record.set(QStringLiteral("z_c"), title);
        record.set(QStringLiteral("z_a"), user);
        record.set(QStringLiteral("z_b"), password);
        record.set(QStringLiteral("z_d"), comment);
        return store.insert(record);
    }

    // Every record as "title|user|password|comment", in the order of the ids.
    QStringList records() const {
        QStringList rows;
        // Recordset takes a non-const connection, so the cast lets this const helper run its
        // query, which only reads.
        for (Recordset r(const_cast<DbConnection&>(db),
                         QStringLiteral("SELECT z_id FROM tbl_A ORDER BY z_id"));
             !r.eof(); r.moveNext()) {
            // The query supplies nothing but ids; the fields come decrypted from the store. The
            // dereference relies on the row existing, as its id has just been read.
            const BookRecord record = *store.read(r.integer(QStringLiteral("z_id")));
            rows << QStringList{record.text("z_c"), record.text("z_a"), record.text("z_b"),
                                record.text("z_d")}
                        .join(u'|');
        }
        return rows;
    }

    // Gives entries such as "5: it has no user name", so that a test compares line and reason in
    // one step.
    QStringList skippedLines(const PasswordTransfer::Imported& result) const {
        QStringList lines;
        for (const auto& skipped : result.skipped)
            lines << QStringLiteral("%1: %2").arg(skipped.line).arg(skipped.reason);
        return lines;
    }
};

QByteArray readAll(const QString& path) {
    QFile file(path);
    // Returns a marker instead of an empty array, so a file that cannot be opened is not mistaken
    // for an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

} // namespace

class TestTransfer : public QObject {
    Q_OBJECT
  private slots:
    void csvParse_data();
    void csvParse();
    void csvField_data();
    void csvField();
    void roundTrip();
    void exportFileIsOwnerOnlyAndReplacesWhole();
    void exportToMissingFolderLeavesNothing();
    void keePassXcSample();
    void bitwardenSample();
    void badRows();
    void failurePartWayChangesNothing();
    void unusableFilesImportNothing_data();
    void unusableFilesImportNothing();
    void importedRecordsHaveFreshKeys();
    void unclosedQuoteImportsNothing();
    void everyEntryIsAccountedFor();
    void formulasAreGuardedAndComeBack();
    void stoppedImportStoresNothing();
};

// For each text, the expected rows are given as three parallel lists: the fields, the line on
// which the row starts and the error, which is empty for a good row.
void TestTransfer::csvParse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("fields");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QStringList>("errors");

    using Rows = QList<QStringList>;
    QTest::newRow("plain, CRLF") << "a,b\r\nc,d\r\n"
                                 << Rows{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2}
                                 << QStringList{"", ""};
    QTest::newRow("LF and no last line end")
        << "a,b\nc,d" << Rows{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2} << QStringList{"", ""};
    QTest::newRow("lone CR") << "a\rb\r" << Rows{{"a"}, {"b"}} << QList<int>{1, 2}
                             << QStringList{"", ""};
    // Two commas separate three empty fields; this is a row, unlike the line without any
    // characters further down, which is left out.
    QTest::newRow("empty fields") << ",,\n"
                                  << Rows{{"", "", ""}} << QList<int>{1} << QStringList{""};
    QTest::newRow("quoted comma and quote")
        << "\"a,b\",\"say \"\"hi\"\"\"\n"
        << Rows{{"a,b", "say \"hi\""}} << QList<int>{1} << QStringList{""};
    QTest::newRow("line breaks inside quotes count lines")
        << "\"1\n2\r\n3\",x\ny,z\n"
        << Rows{{"1\n2\r\n3", "x"}, {"y", "z"}} << QList<int>{1, 4} << QStringList{"", ""};
    QTest::newRow("blanks kept") << "  a , b  \n"
                                 << Rows{{"  a ", " b  "}} << QList<int>{1} << QStringList{""};
    QTest::newRow("blank lines left out")
        << "a\n\n\r\nb\n"
        << Rows{{"a"}, {"b"}} << QList<int>{1, 4} << QStringList{"", ""};
    // The mark has to go, or the first column name would not equal "Title" and a header could not
    // be recognised by it.
    QTest::newRow("byte-order mark") << "\uFEFFTitle,x\n"
                                     << Rows{{"Title", "x"}} << QList<int>{1} << QStringList{""};
    // A quote has its special meaning only at the start of a field.
    QTest::newRow("quote inside an unquoted field is text")
        << "ab\"c,d\n"
        << Rows{{"ab\"c", "d"}} << QList<int>{1} << QStringList{""};
    // The row keeps the field read before the error and drops the rest of its line; parsing goes
    // on with the next line, so one bad row does not cost the others.
    QTest::newRow("text after closing quote, next row read")
        << "\"a\"b,c\nd,e\n"
        << Rows{{"a"}, {"d", "e"}} << QList<int>{1, 2}
        << QStringList{"text follows a closing quote", ""};
    QTest::newRow("empty quoted field") << "\"\",x\n"
                                        << Rows{{"", "x"}} << QList<int>{1} << QStringList{""};
}

void TestTransfer::csvParse() {
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, fields);
    QFETCH(QList<int>, lines);
    QFETCH(QStringList, errors);
    const QList<Csv::Row> rows = Csv::parse(text);
    // The sizes are compared first because a failed check leaves the function, which keeps the
    // loop from indexing past a shorter list.
    QCOMPARE(rows.size(), fields.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].fields, fields[i]);
        QCOMPARE(rows[i].line, lines[i]);
        QCOMPARE(rows[i].error, errors[i]);
    }
}

// Pairs a value with its written form. Separators, quotes, line breaks and blanks at either end
// call for quoting; an inner blank or a letter beyond ASCII does not.
void TestTransfer::csvField_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "abc"
                           << "abc";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("comma") << "a,b"
                           << "\"a,b\"";
    QTest::newRow("quote") << "say \"hi\""
                           << "\"say \"\"hi\"\"\"";
    QTest::newRow("LF") << "1\n2"
                        << "\"1\n2\"";
    QTest::newRow("CR") << "1\r2"
                        << "\"1\r2\"";
    QTest::newRow("leading blank") << " x"
                                   << "\" x\"";
    QTest::newRow("trailing tab") << "x\t"
                                  << "\"x\t\"";
    QTest::newRow("inner blank") << "a b"
                                 << "a b";
    QTest::newRow("letters beyond ASCII") << "Grüße€"
                                          << "Grüße€";
}

void TestTransfer::csvField() {
    QFETCH(QString, value);
    QFETCH(QString, written);
    QCOMPARE(Csv::field(value), written);
    // What is written reads back as the value.
    const QList<Csv::Row> rows = Csv::parse(Csv::record({value, QStringLiteral("end")}));
    // The second field "end" is needed for the empty value: written alone, it would make a blank
    // line, which the parser leaves out, and no row would come back.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].fields, (QStringList{value, QStringLiteral("end")}));
}

// The three entries put separators, quotes, several kinds of line break and outer blanks into
// different fields, so a slip in quoting or parsing changes at least one of them.
void TestTransfer::roundTrip() {
    Vault source;
    source.add("Bank, \"main\"", " leading blank", "p,w\"1\n2", "line one\nline two, \"quoted\"");
    source.add("Café Ünïon", "zoë", "Grüße€ñ", "");
    source.add("  spaces  ", "u\r\nv", "\"", "trailing blank ");
    const QString path = source.file(QStringLiteral("out.csv"));
    const PasswordTransfer::Exported exported = source.transfer.exportTo(path);
    QCOMPARE(exported.written, 3);
    QVERIFY(exported.unreadable.isEmpty());
    const QByteArray bytes = readAll(path);
    // The header is the very start of the file, so no byte-order mark comes before it.
    QVERIFY(bytes.startsWith("Title,Username,Password,URL,Notes\r\n"));
    QVERIFY(bytes.contains("Caf\xc3\xa9 \xc3\x9cn\xc3\xafon,zo\xc3\xab,")); // UTF-8, no quotes

    // Importing into the source vault would add nothing, as the entries would be found already
    // there.
    Vault target;
    const PasswordTransfer::Imported imported = target.transfer.importFrom(path);
    // The entries went in as Bank, Café, spaces, but the export sorts by title. The new ids follow
    // the file, so the title that starts with blanks comes first below.
    QCOMPARE(imported.added, 3);
    QVERIFY(imported.skipped.isEmpty());
    // The list's order (letters' case ignored) is the export's order.
    QCOMPARE(target.records(),
             (QStringList{"  spaces  |u\r\nv|\"|trailing blank ",
                          "Bank, \"main\"| leading blank|p,w\"1\n2|line one\nline two, \"quoted\"",
                          "Café Ünïon|zoë|Grüße€ñ|"}));
}

void TestTransfer::exportFileIsOwnerOnlyAndReplacesWhole() {
    Vault vault;
    vault.add("Mail", "ann", "secret", "");
    const QString path = vault.file(QStringLiteral("out.csv"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Much longer than the export that follows, so an overwrite in place would leave a tail of x
    // characters behind.
    old.write(QByteArray(5000, 'x'));
    old.close();
    // Opens the old file to group and others, to show that the export does not take over the
    // rights of the file it replaces.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                            QFile::ReadGroup));

    vault.transfer.exportTo(path);
    // The User flags describe the rights of whoever runs the test, so they are masked out; what
    // remains must be the owner's rights with nothing for group or others.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(readAll(path),
             QByteArray("Title,Username,Password,URL,Notes\r\nMail,ann,secret,,\r\n"));
    // The two files are the data file and out.csv.
    QCOMPARE(QDir(vault.dir.path()).entryList(QDir::Files).size(), 2); // no staged leftovers
}

// The export does not create the folder; it fails with an exception, and no file appears at the
// target.
void TestTransfer::exportToMissingFolderLeavesNothing() {
    Vault vault;
    vault.add("Mail", "ann", "secret", "");
    const QString path = vault.file(QStringLiteral("missing/out.csv"));
    QVERIFY_THROWS_EXCEPTION(StagedFile::Error, vault.transfer.exportTo(path));
    QVERIFY(!QFile::exists(path));
}

void TestTransfer::keePassXcSample() {
    Vault vault;
    const PasswordTransfer::Imported result = vault.transfer.importFrom(fixture("keepassxc.csv"));
    QCOMPARE(result.format, QStringLiteral("KeePassXC CSV"));
    QCOMPARE(result.added, 2);
    // A row without a user name is skipped and named by its line, while the two others are still
    // added.
    QCOMPARE(vault.skippedLines(result), QStringList{"5: it has no user name"});
    QVERIFY(result.totpLeftOut);
    // The book has no column for a URL, so it is appended to the comment as a line "URL: ...". In
    // the second record the address serves as the title instead and is not repeated in the
    // comment.
    QCOMPARE(vault.records(),
             (QStringList{"Mail|anna@example.org|k3y,pass|first line\nsecond line\nURL: "
                          "https://mail.example.org",
                          "https://bank.example.com|carl|p\"q|"}));
}

// The source program is recognised from the file, as the test passes no format. A row that is a
// note and not a login is skipped with its line, and totpLeftOut stays false here.
void TestTransfer::bitwardenSample() {
    Vault vault;
    const PasswordTransfer::Imported result = vault.transfer.importFrom(fixture("bitwarden.csv"));
    QCOMPARE(result.format, QStringLiteral("Bitwarden CSV"));
    QCOMPARE(result.added, 2);
    QCOMPARE(vault.skippedLines(result), QStringList{"3: it is a note, not a login"});
    QVERIFY(!result.totpLeftOut);
    QCOMPARE(vault.records(),
             (QStringList{"Café Ünïon|zoë|Grüße€1|Notes, with comma\nURL: https://cafe.example.org",
                          "https://intranet.example.com|dave|say \"hi\"|"}));
}

// Three kinds of bad row, each skipped for its own reason: a character that Windows-1252 lacks,
// too few fields and a quoting error. The good rows around them are still imported.
void TestTransfer::badRows() {
    Vault vault;
    const PasswordTransfer::Imported result = vault.transfer.importFrom(fixture("badrows.csv"));
    QCOMPARE(result.added, 2);
    QCOMPARE(vault.skippedLines(result),
             (QStringList{"3: its user name holds the character \"ł\", which the code page "
                          "cannot hold",
                          "4: it has 2 fields where the first line names 5",
                          "5: text follows a closing quote"}));
    QCOMPARE(vault.records(), (QStringList{"Good one|ann|pw1|", "Last one|eve|pw4|fine"}));
}

void TestTransfer::failurePartWayChangesNothing() {
    Vault vault;
    vault.add("Existing", "ann", "pw", "kept");
    const QStringList before = vault.records();
    // The trigger can compare z_c with 'Boom' because titles are stored unencrypted. ABORT undoes
    // just the failing statement and leaves the transaction open, so removing "First", which was
    // inserted before it, is up to the import.
    vault.db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_A WHEN "
                                    "NEW.z_c = 'Boom' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QByteArray file = "Title,Username,Password,URL,Notes\r\nFirst,a,1,,\r\nBoom,b,2,,\r\n"
                            "Third,c,3,,\r\n";
    try {
        vault.transfer.importText(file);
        QFAIL("the forced failure was not reported");
    } catch (const DbError& error) {
        QVERIFY(error.description().contains(QStringLiteral("refused")));
    }
    QCOMPARE(vault.records(), before);
    // The connection is usable again: the next import is written.
    vault.db.execute(QStringLiteral("DROP TRIGGER refuse"));
    // Had "First" survived the failed run, it would count as already there and added would be 2
    // instead of 3.
    QCOMPARE(vault.transfer.importText(file).added, 3);
    QCOMPARE(vault.records().size(), 4);
}

// These files are refused as a whole, before a row is stored. The expected message is a fragment,
// so the rest of its wording may change.
void TestTransfer::unusableFilesImportNothing_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << "does not name the columns";
    QTest::newRow("unknown header")
        << QByteArray("a,b,c\r\n1,2,3\r\n") << "does not name the columns";
    QTest::newRow("no password column")
        << QByteArray("Title,Username,URL\r\nx,y,z\r\n") << "does not name the columns";
    // 0xE9 is é in Latin-1, but in UTF-8 it opens a sequence of three bytes, and the comma after
    // it cannot continue one.
    QTest::newRow("not UTF-8") << QByteArray("Title,Username,Password\r\nCaf\xe9,a,b\r\n")
                               << "not UTF-8";
}

void TestTransfer::unusableFilesImportNothing() {
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    Vault vault;
    vault.add("Existing", "ann", "pw", "");
    // QFAIL is reached only if the import returns normally; an exception of another type is not
    // caught here and fails the test too.
    try {
        vault.transfer.importText(file);
        QFAIL("an unusable file was imported");
    } catch (const PasswordTransfer::Error& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(message), error.what());
    }
    QCOMPARE(vault.records(), QStringList{"Existing|ann|pw|"});
}

// Both rows have the same user name and password, so equal plain text stands in four fields. Four
// different keys and four different cipher texts show that no key is shared between fields or
// records.
void TestTransfer::importedRecordsHaveFreshKeys() {
    Vault vault;
    vault.transfer.importText("Title,Username,Password,URL,Notes\nA,same,same,,\nB,same,same,,\n");
    QSet<QByteArray> keys;
    QSet<QString> ciphers;
    // Reads the table directly, because the store would return the decrypted text.
    for (Recordset r(vault.db, QStringLiteral("SELECT * FROM tbl_A")); !r.eof(); r.moveNext()) {
        keys << r.bytes(QStringLiteral("z_e")) << r.bytes(QStringLiteral("z_f"));
        ciphers << r.text(QStringLiteral("z_a")) << r.text(QStringLiteral("z_b"));
    }
    QCOMPARE(keys.size(), 4);
    QCOMPARE(ciphers.size(), 4);
    QVERIFY(!ciphers.contains(QStringLiteral("same")));
}

// A quote that is never closed would swallow every line after it: the file is broken, and the
// place where the quote opened is named.
void TestTransfer::unclosedQuoteImportsNothing() {
    Vault vault;
    vault.add("Existing", "ann", "pw", "");
    QByteArray file = "Title,Username,Password,URL,Notes\r\n";
    for (int line = 2; line <= 1000; ++line)
        file += line == 11 ? QByteArray("\"Broken,bob,pw,,\r\n")
                           : QStringLiteral("Entry %1,user,pw%1,,\r\n").arg(line).toUtf8();
    try {
        vault.transfer.importText(file);
        QFAIL("a broken file was imported");
    } catch (const PasswordTransfer::Error& error) {
        // The message must name the line where the quote opened, not the end of the file, where
        // its absence is noticed.
        QVERIFY2(QString::fromUtf8(error.what())
                     .contains(QStringLiteral("on line 11 is not "
                                              "closed")),
                 error.what());
    }
    QCOMPARE(vault.records(), QStringList{"Existing|ann|pw|"});
}

// Every entry of the file is imported, found already in the book, or left out with its line;
// a second import of the same file finds them all there.
void TestTransfer::everyEntryIsAccountedFor() {
    Vault vault;
    vault.add("Bank", "ann", "pw1", "");
    const QByteArray file = "Title,Username,Password,URL,Notes\r\n"
                            "Bank,ann,pw1,,already there\r\n"
                            "Bank,ann,other,,\r\n"
                            "\r\n"
                            "Mail,bob,pw2,,\"two\r\nlines\"\r\n"
                            "Mail,bob,pw2,,the same again\r\n"
                            "Short,row\r\n"
                            ",,pw3,,\r\n";
    const PasswordTransfer::Imported first = vault.transfer.importText(file);
    QCOMPARE(first.lines, 9);
    QCOMPARE(first.entries, 6);
    QCOMPARE(first.added, 2);
    QCOMPARE(first.alreadyThere, 2);
    QCOMPARE(first.leftOut, 2);
    QCOMPARE(vault.skippedLines(first), (QStringList{"8: it has 2 fields where the first line "
                                                     "names 5",
                                                     "9: it has no title / URL"}));
    // "Bank|ann|pw1" keeps its empty comment: an entry found already there does not update the
    // stored record.
    QCOMPARE(vault.records(),
             (QStringList{"Bank|ann|pw1|", "Bank|ann|other|", "Mail|bob|pw2|two\r\nlines"}));

    const PasswordTransfer::Imported second = vault.transfer.importText(file);
    QCOMPARE(second.added, 0);
    QCOMPARE(second.alreadyThere, 4);
    QCOMPARE(second.leftOut, 2);
    QCOMPARE(vault.records().size(), 3);
}

// A spreadsheet opening the export runs nothing; our own import gives every value back.
void TestTransfer::formulasAreGuardedAndComeBack() {
    Vault vault;
    // Six values start with a character that can make a spreadsheet read a formula. The others
    // test the guard itself: a value that already looks guarded, a plain leading quote, ordinary
    // text and an equals sign further in.
    const QStringList values = {
        "=cmd|' /C calc'!A0", "+1",     "-2",    "@SUM(A1)", "\tTab", "\rReturn",
        "'=already guarded",  "'plain", "plain", "a=b"};
    for (const QString& value : values)
        vault.add(value, value, value, value);
    const QString path = vault.file(QStringLiteral("out.csv"));
    vault.transfer.exportTo(path);

    const QList<Csv::Row> rows = Csv::parse(QString::fromUtf8(readAll(path)));
    // The extra row is the header, which the loops below skip with mid(1).
    QCOMPARE(rows.size(), values.size() + 1);
    for (const Csv::Row& row : rows.mid(1)) {
        for (const QString& cell :
             QStringList{row.fields[0], row.fields[1], row.fields[2], row.fields[4]}) {
            // field[3], the URL, is not checked because these records have none. The test looks at
            // the parsed cell, since quotes around a field in the file do not stop a spreadsheet
            // from evaluating it.
            const bool runs = !cell.isEmpty() && QStringLiteral("=+-@\t\r").contains(cell[0]);
            QVERIFY2(!runs, qPrintable(cell));
        }
    }
    QStringList titles;
    for (const Csv::Row& row : rows.mid(1))
        titles << row.fields[0];
    // A value that starts with a quote and a formula character gets a second quote. Without it,
    // "'=already guarded" would lose its own quote on import and come back as "=already guarded".
    // "'plain" is not ambiguous and stays as it is.
    for (const char* written : {"'=cmd|' /C calc'!A0", "''=already guarded", "'plain", "a=b"})
        QVERIFY2(titles.contains(QString::fromUtf8(written)), written);

    Vault target;
    QCOMPARE(target.transfer.importFrom(path).added, int(values.size()));
    QStringList back = target.records();
    QStringList stored = vault.records();
    // The target's ids follow the order of the export and the source's the order of insertion, so
    // both lists are sorted before they are compared.
    back.sort();
    stored.sort();
    QCOMPARE(back, stored);
}

void TestTransfer::stoppedImportStoresNothing() {
    Vault vault;
    vault.add("Existing", "ann", "pw", "");
    // The header has 35 bytes and the hundred rows 1990, so the callback should be told a total of
    // 2025.
    QByteArray file = "Title,Username,Password,URL,Notes\r\n";
    for (int i = 0; i < 100; ++i)
        file += QStringLiteral("Entry %1,user,pw,,\r\n").arg(i).toUtf8();
    const QString path = vault.file(QStringLiteral("in.csv"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    // Closing writes out what is still buffered, so the import finds the complete file.
    out.close();
    QList<qint64> told;
    // The callback asks to stop only if the total is the file's size in bytes and done does not
    // exceed it. With wrong figures the import would run through, and the check of cancelled below
    // would fail.
    const PasswordTransfer::Imported result =
        vault.transfer.importFrom(path, [&](qint64 done, qint64 total) {
            told << done;
            return total == file.size() && done <= total ? false : true;
        });
    QVERIFY(result.cancelled);
    // One report, and no more after the callback has asked to stop.
    QCOMPARE(told.size(), 1);
    QCOMPARE(vault.records(), QStringList{"Existing|ann|pw|"});
}

// The test class is declared in this source file, so the moc output has to be included below it
// for its slots to be found.
QTEST_GUILESS_MAIN(TestTransfer)
#include "tst_transfer.moc"
