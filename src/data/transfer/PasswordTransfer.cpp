#include "data/transfer/PasswordTransfer.h"

#include "data/books/BookStore.h"
#include "data/books/RecordCheck.h"
#include "data/db/DbConnection.h"
#include "data/db/Transaction.h"
#include "data/transfer/Csv.h"
#include "data/transfer/ImportFormat.h"
#include "data/transfer/StagedFile.h"

#include <QFile>
#include <QStringDecoder>

namespace {

const QStringList ExportHeader = {QStringLiteral("Title"), QStringLiteral("Username"),
                                  QStringLiteral("Password"), QStringLiteral("URL"),
                                  QStringLiteral("Notes")};

const QString Title = QStringLiteral("z_c");
const QString UserName = QStringLiteral("z_a");
const QString Password = QStringLiteral("z_b");
const QString Comment = QStringLiteral("z_d");

void writeText(QFile& file, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    if (file.write(utf8) != utf8.size())
        throw StagedFile::Error(QStringLiteral("The file could not be written: %1")
                                    .arg(file.errorString())
                                    .toStdString());
}

QString commentWithUrl(const QString& notes, const QString& url) {
    const QString line = QStringLiteral("URL: ") + url;
    return notes.isEmpty() ? line : notes + u'\n' + line;
}

// The summary names the first character the code page cannot hold.
QString reasonOf(const RecordCheck::Fault& fault) {
    if (fault.kind == RecordCheck::Fault::Kind::Missing)
        return QStringLiteral("it has no %1").arg(fault.field->name);
    return QStringLiteral("its %1 holds the character \"%2\", which the code page cannot hold")
        .arg(fault.field->name, fault.characters.first());
}

} // namespace

PasswordTransfer::PasswordTransfer(DbConnection& db, BookStore& passwords)
    : db_(db), store_(passwords) {}

PasswordTransfer::Exported PasswordTransfer::exportTo(const QString& path) const {
    const BookLines lines = store_.list();
    StagedFile file(path, db_.filePath());
    writeText(file.device(), Csv::record(ExportHeader));
    Exported result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto record = store_.read(lines.id(i));
        if (!record)
            continue; // deleted by another program since the list was read
        if (!record->unreadable.isEmpty())
            result.unreadable << record->text(Title);
        writeText(file.device(),
                  Csv::record({record->text(Title), record->text(UserName), record->text(Password),
                               QString(), record->text(Comment)}));
        ++result.written;
    }
    file.commit();
    return result;
}

PasswordTransfer::Imported PasswordTransfer::importFrom(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("The file %1 could not be read: %2")
                        .arg(path, file.errorString())
                        .toStdString());
    return importText(file.readAll());
}

PasswordTransfer::Imported PasswordTransfer::importText(const QByteArray& utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(utf8);
    if (decoder.hasError())
        throw Error("The file is not UTF-8 text, so nothing was imported. Save it as CSV in "
                    "UTF-8 and import it again.");
    const QList<Csv::Row> rows = Csv::parse(text);
    const auto format = rows.isEmpty() || !rows.first().error.isEmpty()
                            ? std::nullopt
                            : ImportFormat::fromHeader(rows.first().fields);
    if (!format)
        throw Error(QStringLiteral("The first line of the file does not name the columns of "
                                   "passwords, so nothing was imported. Expected: %1.")
                        .arg(ImportFormat::expectedHeaders())
                        .toStdString());
    Imported result;
    result.format = format->name;
    Transaction transaction(db_);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const Csv::Row& row = rows.at(i);
        QString reason = row.error;
        const auto record = reason.isEmpty() ? recordOf(row.fields, *format, reason) : std::nullopt;
        if (!record) {
            result.skipped << Skipped{row.line, reason};
            continue;
        }
        if (!ImportFormat::value(row.fields, format->totp).isEmpty())
            result.totpLeftOut = true;
        store_.insert(*record);
        ++result.added;
    }
    transaction.commit();
    return result;
}

std::optional<BookRecord> PasswordTransfer::recordOf(const QStringList& fields,
                                                     const ImportFormat& format,
                                                     QString& reason) const {
    if (fields.size() != format.columns) {
        reason = QStringLiteral("it has %1 fields where the first line names %2")
                     .arg(fields.size())
                     .arg(format.columns);
        return std::nullopt;
    }
    const QString type = ImportFormat::value(fields, format.type);
    if (format.type >= 0 && !type.isEmpty() && type.compare(u"login", Qt::CaseInsensitive) != 0) {
        reason = QStringLiteral("it is a %1, not a login").arg(type);
        return std::nullopt;
    }
    const QString title = ImportFormat::value(fields, format.title);
    const QString url = ImportFormat::value(fields, format.url);
    const QString notes = ImportFormat::value(fields, format.notes);
    BookRecord record;
    record.set(Title, title.isEmpty() ? url : title);
    record.set(UserName, ImportFormat::value(fields, format.username));
    record.set(Password, ImportFormat::value(fields, format.password));
    record.set(Comment, title.isEmpty() || url.isEmpty() || url == title
                            ? notes
                            : commentWithUrl(notes, url));
    if (const auto fault = RecordCheck::check(store_.descriptor(), record, store_.codePage())) {
        reason = reasonOf(*fault);
        return std::nullopt;
    }
    return record;
}
