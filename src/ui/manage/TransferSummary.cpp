/*
 * Words the messages shown before and after a transfer. Each function builds its text from its
 * arguments alone and leaves showing it to the caller. The export and import summaries begin with
 * a fixed paragraph and add further ones only where the result gives cause.
 */
#include "ui/manage/TransferSummary.h"

#include "data/db/DataFile.h"

#include <QDir>

namespace {

// Limits how many left-out lines the import summary lists, so that a file with many bad lines does
// not make the message endlessly tall.
constexpr int ListedLines = 20;

// Only 1 takes the singular; zero reads "0 entries".
QString entries(int count) {
    return count == 1 ? QStringLiteral("1 entry") : QStringLiteral("%1 entries").arg(count);
}

} // namespace

QString TransferSummary::exportWarning() {
    return QStringLiteral(
        "The exported file will hold every title, user name and password of the passwords book "
        "in plain text, without any encryption: anyone who can read the file can read your "
        "passwords.\n\nKeep the file in a safe place and delete it as soon as you no longer need "
        "it. Export the passwords?");
}

QString TransferSummary::backedUp(const QString& path) {
    // Both values go into one arg() call, which fills the markers in a single pass. With chained
    // calls, a path that itself contained "%2" would have the data file's name put into it.
    return QStringLiteral("The data file was backed up to %1.\n\nThe copy is encrypted with the "
                          "database password. To use it, put it in place of %2 in the program's "
                          "folder.")
        .arg(QDir::toNativeSeparators(path), DataFile::FileName);
}

QString TransferSummary::exported(const PasswordTransfer::Exported& result, const QString& path) {
    QString text = QStringLiteral("Exported %1 of the passwords book to %2.\n\nThe file holds "
                                  "the passwords in plain text: keep it safe and delete it when "
                                  "you no longer need it.")
                       .arg(entries(result.written), QDir::toNativeSeparators(path));
    if (!result.unreadable.isEmpty())
        text += QStringLiteral("\n\nThese entries have a user name or password that cannot be "
                               "read; it was left empty in the file: %1")
                    .arg(result.unreadable.join(QStringLiteral(", ")));
    return text;
}

QString TransferSummary::imported(const PasswordTransfer::Imported& result) {
    // Tested first, so that a stopped import reports no counts at all.
    if (result.cancelled)
        return QStringLiteral("The import was stopped: nothing was imported, and the passwords "
                              "book is unchanged.");
    QString text = QStringLiteral("Imported %1 from the %2 file into the passwords book.")
                       .arg(entries(result.added), result.format);
    // Each arg() call fills the lowest marker still open, so the order of the calls must match the
    // numbering. An example: "The file's 13 lines hold 12 entries after the line of column names:
    // 9 imported, 2 already in the book, 1 left out."
    text += QStringLiteral("\n\nThe file's %1 lines hold %2 after the line of column names: "
                           "%3 imported, %4 already in the book, %5 left out.")
                .arg(result.lines)
                .arg(entries(result.entries))
                .arg(result.added)
                .arg(result.alreadyThere)
                .arg(result.leftOut);
    if (result.leftOut > 0) {
        text += QStringLiteral("\n\nLeft out (%1):").arg(entries(result.leftOut));
        // Bounded by the list's own size as well as by the limit, so at() stays in range even if
        // fewer reasons are held than leftOut counts.
        for (qsizetype i = 0; i < result.skipped.size() && i < ListedLines; ++i)
            text += QStringLiteral("\nline %1: %2")
                        .arg(result.skipped.at(i).line)
                        .arg(result.skipped.at(i).reason);
        // With 23 left out, 20 lines may be listed and "and 3 more." follows; with exactly 20 this
        // line is dropped.
        if (result.leftOut > ListedLines)
            text += QStringLiteral("\nand %1 more.").arg(entries(result.leftOut - ListedLines));
    }
    if (result.alreadyThere > 0)
        text += QStringLiteral("\n\nAn entry with the same title, user name and password as "
                               "one already in the book was not imported again.");
    // Stands apart from the counts: it can appear even when every entry was imported.
    if (result.totpLeftOut)
        text += QStringLiteral("\n\nOne-time password (TOTP) secrets have no place in the "
                               "passwords book and were not imported.");
    return text;
}
