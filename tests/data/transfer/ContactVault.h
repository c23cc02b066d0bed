/*
 * Makes a real data file in a temporary folder and sets the four contact stores and the importer
 * over one connection to it. A test plans an import from vCard text, passes the plan to importAll
 * and reads the stores back. The free functions turn records, plans and skipped entries into
 * strings, so that whole lists can be compared at once.
 */
#pragma once

// A data file with the four contact books for the import and export tests, and records as text.

#include "cipher/CodePage.h"
#include "data/books/BookStore.h"
#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"
#include "data/transfer/ContactExport.h"
#include "data/transfer/ContactImport.h"
#include "data/transfer/StagedFile.h"
#include "data/transfer/VcardReader.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace ContactVault {

inline const CodePage Cp1252 = CodePage::windows1252();

inline QString fixture(const QString& name) {
    return QStringLiteral(COFFERLY_FIXTURES "/vcard/") + name;
}

// A data file with the four contact books, keys made as the program makes them.
struct Vault {
    QTemporaryDir dir;
    // Members are built in the order of declaration, and each one below uses those above it, so
    // the order must stay. The connection is opened only afterwards, in the constructor's body.
    DbConnection db;
    int keysMade = 0;
    BookStore::KeyMaker keys = [this] {
        // The first key is Key001abcdefghij, 16 characters. From the thousandth on the text has
        // 17, and right(16) drops the K to keep the length.
        return QStringLiteral("Key%1abcdefghij").arg(++keysMade, 3, 10, QChar(u'0')).right(16);
    };
    BookStore phones{db, Books::phones(), Cp1252, keys};
    BookStore emails{db, Books::emails(), Cp1252, keys};
    BookStore addresses{db, Books::addresses(), Cp1252, keys};
    BookStore cards{db, Books::businessCards(), Cp1252, keys};
    ContactBooks books{phones, emails, addresses, cards};
    ContactImport import{db, books};

    Vault() {
        const QString path = dir.filePath(DataFile::FileName);
        DataFile::make(path, QStringLiteral("pw"));
        db.open(path, QStringLiteral("pw"));
    }
    BookStore& store(int book) {
        // The index follows this order, from 0 for phones to 3 for cards; other values are out of
        // range.
        BookStore* all[] = {&phones, &emails, &addresses, &cards};
        return *all[book];
    }

    ContactImport::Plan planText(const QByteArray& text) {
        QByteArray copy = text;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return *import.plan(buffer, copy.size());
    }
    void importAll(const ContactImport::Plan& plan) {
        // A failed QVERIFY leaves only this helper: the test is marked as failed, but its next
        // lines still run.
        QVERIFY(import.store(plan, {true, true, true, true}));
    }
};

// A record as "column=value" in the order of the book's fields; Null and empty alike.
inline QString summary(const BookRecord& record, const BookDescriptor& book) {
    QStringList parts;
    for (const FieldDescriptor& field : book.fields) {
        if (!record.text(field.column).isEmpty())
            parts << field.column + u'=' + record.text(field.column);
    }
    return parts.join(QStringLiteral(" | "));
}

inline QStringList summaries(const QList<BookRecord>& records, const BookDescriptor& book) {
    QStringList rows;
    for (const BookRecord& record : records)
        rows << summary(record, book);
    return rows;
}

inline QStringList summaries(const ContactImport::BookPlan& plan) {
    QStringList rows;
    for (qsizetype i = 0; i < plan.size(); ++i)
        rows << summary(plan.record(i), ContactImport::descriptor(plan.book));
    return rows;
}

inline QStringList skipped(const ContactImport::BookPlan& plan) {
    QStringList rows;
    for (const auto& s : plan.skipped)
        rows << QStringLiteral("%1: %2").arg(s.line).arg(s.reason);
    return rows;
}

inline BookRecord
record(std::initializer_list<std::pair<const char*, std::optional<QString>>> values) {
    BookRecord r;
    for (const auto& [column, value] : values)
        r.set(QLatin1String(column), value);
    return r;
}

} // namespace ContactVault
