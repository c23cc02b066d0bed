/*
 * Moves password records between the book's store and CSV text. Export reads the listed records
 * one by one into a staged file, which takes the target's place only at the end. Both import
 * entries lead to one loop: the header row fixes the columns, recordOf turns each later row into a
 * checked record or a reason, and identity tells whether the book or an earlier row already has
 * it. The loop runs inside one transaction, so the store keeps either all new records or none.
 */
#include "data/transfer/PasswordTransfer.h"

#include "data/books/BookStore.h"
#include "data/books/KeyedDigest.h"
#include "data/books/RecordCheck.h"
#include "data/db/DbConnection.h"
#include "data/db/Transaction.h"
#include "data/transfer/Csv.h"
#include "data/transfer/ImportFormat.h"
#include "data/transfer/ImportReason.h"
#include "data/transfer/StagedFile.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <cstring>
#include <unordered_set>

namespace {

const QStringList ExportHeader = {QStringLiteral("Title"), QStringLiteral("Username"),
                                  QStringLiteral("Password"), QStringLiteral("URL"),
                                  QStringLiteral("Notes")};

// Field keys of a record, shared by export, import and identity. Their letters do not follow the
// column order: the title is z_c, the user name z_a.
const QString Title = QStringLiteral("z_c");
const QString UserName = QStringLiteral("z_a");
const QString Password = QStringLiteral("z_b");
const QString Comment = QStringLiteral("z_d");

// How often a long import tells how far it has come.
constexpr qint64 ProgressIntervalMs = 100;

// A short write counts as a failure. The exception leaves the staged file uncommitted, so its
// destructor removes it.
void writeText(QFile& file, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    if (file.write(utf8) != utf8.size())
        throw StagedFile::Error(QStringLiteral("The file could not be written: %1")
                                    .arg(file.errorString())
                                    .toStdString());
}

// Notes "work" and address "a.example" give "work", a line break and "URL: a.example"; with empty
// notes the URL line stands alone.
QString commentWithUrl(const QString& notes, const QString& url) {
    const QString line = QStringLiteral("URL: ") + url;
    return notes.isEmpty() ? line : notes + u'\n' + line;
}

} // namespace

PasswordTransfer::PasswordTransfer(DbConnection& db, BookStore& passwords)
    : db_(db), store_(passwords) {}

PasswordTransfer::Exported PasswordTransfer::exportTo(const QString& path) const {
    const BookLines lines = store_.list();
    // The path of the open database is passed along so that an export onto it, or onto a file kept
    // beside it, is refused before anything is written.
    StagedFile file(path, db_.filePath());
    writeText(file.device(), Csv::record(ExportHeader));
    Exported result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto record = store_.read(lines.id(i));
        if (!record)
            continue; // deleted by another program since the list was read
        // Such a record is still written and counted; its title is listed so that the user can be
        // told.
        if (!record->unreadable.isEmpty())
            result.unreadable << record->text(Title);
        // Values must follow the order of ExportHeader. That header also makes a later import
        // recognise the file as its own export and take the guards off again.
        writeText(file.device(), Csv::record({Csv::guardFormula(record->text(Title)),
                                              Csv::guardFormula(record->text(UserName)),
                                              Csv::guardFormula(record->text(Password)), QString(),
                                              Csv::guardFormula(record->text(Comment))}));
        ++result.written;
    }
    file.commit();
    return result;
}

PasswordTransfer::Imported PasswordTransfer::importFrom(const QString& path,
                                                        const Progress& progress) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("The file %1 could not be read: %2")
                        .arg(path, file.errorString())
                        .toStdString());
    return importFrom(file, progress);
}

PasswordTransfer::Imported PasswordTransfer::importText(const QByteArray& utf8) {
    // QBuffer needs a pointer to a non-const array, and the array must outlive it, so the copy is
    // declared first.
    QByteArray text = utf8;
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    return importFrom(buffer, {});
}

PasswordTransfer::Imported PasswordTransfer::importFrom(QIODevice& file, const Progress& progress) {
    try {
        Csv::Reader reader(file);
        // Reading the header moves the reader on, so the loop below begins with the first entry.
        const auto header = reader.next();
        const auto format = !header || !header->error.isEmpty()
                                ? std::nullopt
                                : ImportFormat::fromHeader(header->fields);
        if (!format)
            throw Error(QStringLiteral("The first line of the file does not name the columns of "
                                       "passwords, so nothing was imported. Expected: %1.")
                            .arg(ImportFormat::expectedHeaders())
                            .toStdString());
        Imported result;
        result.format = format->name;
        Transaction transaction(db_);
        // One digest object serves the stored records and the rows alike; digests under different
        // keys could not be compared.
        const KeyedDigest digests;
        std::unordered_set<Identity, IdentityHash> known;
        for (const BookRecord& record : store_.readAll())
            known.insert(identity(record, digests));
        QElapsedTimer sinceProgress; // told at the first entry, then every interval
        while (const auto row = reader.next()) {
            // An unstarted timer is not valid, which makes the first row report at once; later
            // rows report only after 100 ms have passed.
            if (progress &&
                (!sinceProgress.isValid() || sinceProgress.elapsed() >= ProgressIntervalMs)) {
                sinceProgress.start();
                if (!progress(reader.bytesRead(), file.size())) {
                    result.cancelled = true;
                    return result; // the transaction rolls back
                }
            }
            // Unless the import is stopped, entries equals added plus alreadyThere plus leftOut,
            // as each row ends in exactly one of them.
            ++result.entries;
            QString reason = row->error;
            // A malformed row keeps the reader's error as its reason and never reaches recordOf.
            const auto record =
                reason.isEmpty() ? recordOf(row->fields, *format, reason) : std::nullopt;
            if (!record) {
                ++result.leftOut;
                // Only the list is capped: 1500 unusable rows give leftOut 1500 and 1000 listed
                // reasons.
                if (result.skipped.size() < MaxListedSkipped)
                    result.skipped << Skipped{row->line, reason};
                continue;
            }
            // This comes before the duplicate test, so an entry already in the book sets the flag
            // too.
            if (!ImportFormat::value(row->fields, format->totp).isEmpty())
                result.totpLeftOut = true;
            // The insert both asks and remembers, which also catches a repeat within the file.
            // Notes and address are not compared: a row that differs only there counts as already
            // there.
            if (!known.insert(identity(*record, digests)).second) {
                ++result.alreadyThere;
                continue;
            }
            store_.insert(*record);
            ++result.added;
        }
        transaction.commit();
        result.lines = reader.lastLine();
        return result;
    } catch (const Csv::UnclosedQuote& error) {
        // By the time this handler runs, the transaction has gone out of scope uncommitted, so
        // records inserted before the broken line are undone.
        throw Error(QStringLiteral("The quote that opens a field on line %1 is not closed before "
                                   "the end of the file, so every line after it would be read "
                                   "as part of that field. Nothing was imported: add the "
                                   "closing quote and import the file again.")
                        .arg(error.line())
                        .toStdString());
    } catch (const Csv::NotUtf8&) {
        throw Error("The file is not UTF-8 text, so nothing was imported. Save it as CSV in "
                    "UTF-8 and import it again.");
    }
}

PasswordTransfer::Identity PasswordTransfer::identity(const BookRecord& record,
                                                      const KeyedDigest& digests) const {
    const KeyedDigest::Value digest =
        digests.of({record.text(Title).toUtf8(), record.text(UserName).toUtf8(),
                    record.text(Password).toUtf8()});
    // 128 bits of the digest tell a million entries apart with no chance worth counting.
    Identity id;
    // Takes the first 16 bytes of the digest. Their byte order does not matter, since identities
    // are compared only within one import.
    std::memcpy(id.data(), digest.data(), sizeof id);
    return id;
}

std::optional<BookRecord> PasswordTransfer::recordOf(const QStringList& fields,
                                                     const ImportFormat& format,
                                                     QString& reason) const {
    // An exact match is required because a stray comma shifts the values after it: under five
    // column names, a row with six fields is left out.
    if (fields.size() != format.columns) {
        reason = QStringLiteral("it has %1 fields where the first line names %2")
                     .arg(fields.size())
                     .arg(format.columns);
        return std::nullopt;
    }
    const QString type = ImportFormat::value(fields, format.type);
    // A layout without a type column, or an empty type, counts as a login.
    if (format.type >= 0 && !type.isEmpty() && type.compare(u"login", Qt::CaseInsensitive) != 0) {
        reason = QStringLiteral("it is a %1, not a login").arg(type);
        return std::nullopt;
    }
    // Our own export guards values a spreadsheet would run; that guard comes off again.
    const auto value = [&](qsizetype column) {
        const QString text = ImportFormat::value(fields, column);
        return format.ownExport ? Csv::unguardFormula(text) : text;
    };
    const QString title = value(format.title);
    const QString url = value(format.url);
    const QString notes = value(format.notes);
    BookRecord record;
    // With no title, the address becomes the title and is not repeated in the comment. Title
    // "Mail" with "a.example" keeps the title and adds the URL line; a title equal to the address
    // adds none.
    record.set(Title, title.isEmpty() ? url : title);
    record.set(UserName, value(format.username));
    record.set(Password, value(format.password));
    record.set(Comment, title.isEmpty() || url.isEmpty() || url == title
                            ? notes
                            : commentWithUrl(notes, url));
    // Checked last, on the finished record, so that a title taken from the address and a URL line
    // added to the comment are covered as well.
    if (const auto fault = RecordCheck::check(store_.descriptor(), record, store_.codePage())) {
        reason = ImportReason::of(*fault);
        return std::nullopt;
    }
    return record;
}
