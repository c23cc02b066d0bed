/*
 * Gives the address tests a user-level driver and a direct look at storage. Book logs in, enters
 * the section and works the controls by name, while storedAddresses() reads the table through a
 * connection of its own and decrypts what it finds. A test can thus act through the window and
 * check the file independently. The name lists tie the two sides together by position: entry i of
 * a value list such as Home goes into entry i of Boxes.
 */
#pragma once

#include "support/TestApp.h"
#include "support/Ui.h"

#include "cipher/basBlowfish.h"
#include "cipher/basBlowfishFns.h"
#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"
#include "ui/books/AddressBook.h"
#include "ui/start/LoginFrame.h"
#include "ui/window/Form4.h"

#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QVariant>

// What the address book tests share: the editor's boxes and the card's labels by name, the
// rows of tbl_D as stored, and the section driven as a user would.
namespace AddressTest {

// The editor's boxes in the order a user fills them; the comment last.
inline const QStringList Boxes = {"txtAddressTitle", "txtAddressFName",  "txtAddressStreet",
                                  "txtAddressCity",  "txtAddressState",  "txtAddressCountry",
                                  "txtAddressZIP",   "txtAddressComment"};
// card() returns the texts in this order, so tests can index it: 0 is the title, 3 the line that
// joins city and state, 5 the ZIP. The comment has no label here.
inline const QStringList Card = {"lblAddressTitle",   "lblAddressTo",
                                 "lblAddressStreet",  "lblAddressCity_State",
                                 "lblAddressCountry", "lblAddressCountry_ZIP"};
inline const QStringList ListControls = {"List4",          "cmdAddressesAdd",
                                         "cmdEditAddress", "cmdAddressDelete",
                                         "cmdPrintLabels", "cmdPrintEnvelope"};
inline const QStringList EmptyCard(6, QString());
// Each encrypted column with the key column it is stored under.
inline const QList<QPair<QString, QString>> Encrypted = {
    {"z_g", "z_k"}, {"z_b", "z_h"}, {"z_e", "z_m"}, {"z_d", "z_i"}};
inline const QStringList Plain = {"z_a", "z_c", "z_n", "z_f"};
// z_j has no partner in Encrypted: it is read and compared as bytes, but nothing is decrypted with
// it.
inline const QStringList Keys = {"z_k", "z_h", "z_m", "z_i", "z_j"};

inline const QStringList Home = {"Home", "Ann Smith", "1 Main St", "Springfield",
                                 "IL",   "USA",       "62701",     "gate code 12"};

// The key is set apart from the decryption and stays in force for it, so it has to be set anew for
// each field.
inline QString decrypt(const QString& cipher, const QByteArray& key, const CodePage& codePage) {
    if (!BlowfishSetKey(key))
        qFatal("stored key refused");
    return DecryptText(cipher, codePage);
}

// A row of tbl_D as the data file holds it, with each encrypted field decrypted under its own
// key column.
struct Stored {
    qint64 id = 0;
    QHash<QString, QVariant> columns; // as stored: plain text, cipher text, key bytes or Null
    QHash<QString, QString> clear;    // the encrypted fields decrypted
    // Only the stored columns count. As cipher text and keys are among them, a row encrypted again
    // under new keys differs even if its clear text is the same.
    bool operator==(const Stored& other) const { return columns == other.columns; }
};

inline QList<Stored> storedAddresses(TestApp& test) {
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    QList<Stored> rows;
    for (Recordset r(db, QStringLiteral("SELECT * FROM tbl_D ORDER BY z_id")); !r.eof();
         r.moveNext()) {
        Stored s;
        s.id = r.text("z_id").toLongLong();
        for (const QString& column : Plain)
            s.columns[column] = r.isNull(column) ? QVariant() : QVariant(r.text(column));
        for (const QString& key : Keys)
            s.columns[key] = r.isNull(key) ? QVariant() : QVariant(r.bytes(key));
        for (const auto& [field, key] : Encrypted) {
            s.columns[field] = r.isNull(field) ? QVariant() : QVariant(r.text(field));
            // A field gets an entry in clear only if both it and its key are present, so a size of
            // 4 means that all four pairs are filled.
            if (!r.isNull(field) && !r.isNull(key))
                s.clear[field] = decrypt(r.text(field), r.bytes(key), test.app.codePage);
        }
        rows << s;
    }
    return rows;
}

class Book {
  public:
    // test and form are declared before section and so are initialised first; the body needs the
    // logged-in form to enter the section and find its frame.
    explicit Book(TestApp& test) : test(test), form(test.startLoggedIn()) {
        Ui::click(form, "Command4");
        section = form.findChild<AddressBook*>(QStringLiteral("frameAddressMAin"));
    }

    void add(const QStringList& values) {
        Ui::click(form, "cmdAddressesAdd");
        fill(values);
        Ui::click(form, "cmdAddress_Save");
    }
    void fill(const QStringList& values) {
        for (qsizetype i = 0; i < Boxes.size(); ++i) {
            QWidget* box = Ui::find(form, qPrintable(Boxes[i]));
            // Ui::type() empties only a QLineEdit, so a multi-line box is cleared here; otherwise
            // the new text would join the old.
            if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
                multi->clear();
            // value() gives an empty string past the end, so a short list leaves the remaining
            // boxes empty.
            Ui::type(box, values.value(i));
        }
    }
    QStringList fields() const {
        QStringList texts;
        for (const QString& box : Boxes) {
            QWidget* w = Ui::find(form, qPrintable(box));
            auto* multi = qobject_cast<QPlainTextEdit*>(w);
            // The cast is unchecked: every name in Boxes must belong to a QPlainTextEdit or a
            // QLineEdit.
            texts << (multi ? multi->toPlainText() : static_cast<QLineEdit*>(w)->text());
        }
        return texts;
    }
    QStringList card() const {
        QStringList texts;
        for (const QString& label : Card)
            texts << Ui::find<QLabel>(form, qPrintable(label))->text();
        return texts;
    }
    void view(int row) { Ui::clickRow(form, "List4", row); }
    QString mode() const { return Ui::find<QLabel>(form, "lblCommand")->text(); }
    bool editorOpen() const { return Ui::shown(form, "frameAddressSub"); }

    TestApp& test;
    Form4& form;
    AddressBook* section;
};

} // namespace AddressTest
