/*
 * Turns export results and import plans into message texts; it shows and stores nothing. The texts
 * before and after an import share the helpers for counts and for a file that breaks off.
 * imported() passes one running count through its calls of list(), so that the length of the
 * listing is limited over all groups together.
 */
#include "ui/manage/ContactSummary.h"

#include <QDir>

namespace {

// The limit holds for the whole message, not for each heading.
constexpr int ListedLines = 20;

// Indexed with the same number as plan.books and chosen, so the order must stay that of
// ContactImport::Book.
const char* const BookNames[] = {"Phone Numbers", "E-mail Addresses", "Addresses",
                                 "Business Cards"};

// Zero takes the plural, and %L1 groups the digits by the default locale, as in "1,200 contacts"
// for English.
QString contacts(qsizetype count) {
    return count == 1 ? QStringLiteral("1 contact") : QStringLiteral("%L1 contacts").arg(count);
}

QString brokenEnd(int line) {
    return QStringLiteral("The file breaks off in the middle of the contact that begins on line "
                          "%L1; that contact is left out.")
        .arg(line);
}

// The left-out entries under a heading, as long as the listing has room.
void list(QString& text, const QString& heading, const QList<ContactImport::Skipped>& skipped,
          int& listed) {
    if (skipped.isEmpty())
        return;
    text += QStringLiteral("\n\n%1, left out (%L2):").arg(heading).arg(skipped.size());
    for (const ContactImport::Skipped& s : skipped) {
        // The heading is already written at this point, so a group that comes after the listing is
        // full still shows its heading and its count, but no lines.
        if (listed == ListedLines)
            break;
        text += QStringLiteral("\nline %L1: %2").arg(s.line).arg(s.reason);
        ++listed;
    }
}

} // namespace

QString ContactSummary::entries(qsizetype count) {
    return count == 1 ? QStringLiteral("1 entry") : QStringLiteral("%L1 entries").arg(count);
}

QString ContactSummary::exportWarning() {
    return QStringLiteral(
        "The exported file will hold every phone number, e-mail address, postal address and "
        "business card, with their comments, in plain text, without any encryption: anyone who "
        "can read the file can read them.\n\nKeep the file in a safe place and delete it as soon "
        "as you no longer need it. Export the contacts?");
}

QString ContactSummary::exported(const ContactExport::Exported& result, const QString& path) {
    QString text = QStringLiteral("Exported %1 to %2.\n\nThe file holds the contacts in plain "
                                  "text: keep it safe and delete it when you no longer need it.")
                       .arg(contacts(result.contacts), QDir::toNativeSeparators(path));
    if (!result.unreadable.isEmpty())
        text += QStringLiteral("\n\nThese entries have a field that cannot be read; it was left "
                               "empty in the file: %1")
                    .arg(result.unreadable.join(QStringLiteral(", ")));
    return text;
}

QString ContactSummary::held(const ContactImport::Plan& plan) {
    QString text = QStringLiteral("The file holds %1.").arg(contacts(plan.contacts));
    // A value above zero is the line where the unfinished contact begins; otherwise nothing is
    // said about it.
    if (plan.brokenAt > 0)
        text += u' ' + brokenEnd(plan.brokenAt);
    return text;
}

QString ContactSummary::cannotAdd(const ContactImport::Plan& plan) {
    // Every book counts here because nothing has been chosen yet; imported() counts the skipped
    // entries of chosen books only.
    qsizetype count = plan.leftOut.size();
    for (const auto& book : plan.books)
        count += book.skipped.size();
    if (count == 0)
        return {};
    return QStringLiteral("%1 cannot be added; the summary after the import says which and why.")
        .arg(entries(count));
}

QString ContactSummary::imported(const ContactImport::Plan& plan,
                                 const std::array<bool, ContactImport::BookCount>& chosen) {
    QString text = QStringLiteral("Imported from %1:").arg(contacts(plan.contacts));
    for (int book = 0; book < ContactImport::BookCount; ++book)
        text += QStringLiteral("\n%1: %2")
                    .arg(QLatin1String(BookNames[book]),
                         chosen[book] ? entries(plan.books[book].size()) + QStringLiteral(" added")
                                      : QStringLiteral("not chosen"));
    int listed = 0;
    for (int book = 0; book < ContactImport::BookCount; ++book) {
        if (chosen[book])
            list(text, QLatin1String(BookNames[book]), plan.books[book].skipped, listed);
    }
    list(text, QStringLiteral("Contacts"), plan.leftOut, listed);
    // Counts the same groups that were listed above, or the remainder would be wrong. With 15
    // skipped in one chosen book, 10 in another and 2 left-out contacts, 20 lines are listed out
    // of 27 and the text ends with "and 7 more."
    qsizetype all = plan.leftOut.size();
    for (int book = 0; book < ContactImport::BookCount; ++book)
        all += chosen[book] ? plan.books[book].skipped.size() : 0;
    if (all > listed)
        text += QStringLiteral("\nand %L1 more.").arg(all - listed);
    if (plan.brokenAt > 0)
        text += QStringLiteral("\n\n") + brokenEnd(plan.brokenAt);
    return text;
}
