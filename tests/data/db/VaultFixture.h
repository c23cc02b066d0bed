#pragma once

#include "cipher/CodePage.h"
#include "cipher/basBlowfishFns.h"
#include "data/books/AccountStore.h"
#include "data/books/BookStore.h"
#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "data/db/SealedFile.h"

#include <QDateTime>
#include <QTemporaryDir>

// A vault in a folder of its own: the data file made as the build makes it, the agreement
// accepted, the account row, and a password, a note and a phone record with texts that can be
// looked for. Sealing uses the light costs, which still take 64 MiB.
struct VaultFixture {
    static inline const QString DatabasePassword = QStringLiteral("FigLamp%28");
    static inline const QString UserName = QStringLiteral("marguerite.owner");
    static inline const QString Password = QStringLiteral("Lantern-Oak-91");
    static inline const QString Title = QStringLiteral("Harbourmaster portal");
    static inline const QString SiteUser = QStringLiteral("quayside.keeper");
    static inline const QString NoteText = QStringLiteral("Meet at the blue door at seven");

    static const CodePage& codePage() {
        static const CodePage page = CodePage::windows1252();
        return page;
    }

    QTemporaryDir dir;
    QString path = dir.filePath(DataFile::FileName);
    DbConnection db;
    AccountStore accounts{db, codePage(), randomKeyString, SealedFile::light()};

    VaultFixture() {
        DataFile::make(path, DatabasePassword);
        db.open(path, DatabasePassword);
        accounts.acceptAgreement(QDateTime::currentDateTime());
        accounts.addAccount(UserName, Password, QStringLiteral("m@example.org"));
        add(Books::passwords(), {{"z_c", Title}, {"z_a", SiteUser}, {"z_b", "s3cret"}});
        add(Books::notes(), {{"z_Title", "Errands"}, {"z_Note", NoteText}});
        add(Books::phones(), {{"z_a", "Dentist"}, {"z_b", "+44 20 7946 0000"}});
    }

    qint64 add(const BookDescriptor& book, const QHash<QString, QString>& values) {
        BookRecord record;
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            record.set(value.key(), value.value());
        return BookStore(db, book, codePage(), randomKeyString).insert(record);
    }

    // Every record of the book as the program reads it.
    static QList<BookRecord> records(DbConnection& connection, const BookDescriptor& book) {
        return BookStore(connection, book, codePage(), randomKeyString).readAll();
    }
};
