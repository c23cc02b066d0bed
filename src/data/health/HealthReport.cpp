/*
 * Words the results of the check for display, for one row and for the whole book.
 */
#include "data/health/HealthReport.h"

#include <QStringList>

namespace {

QString entryCount(int n) {
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("entry")
                                                     : QStringLiteral("entries"));
}

} // namespace

// A weak password with sharedBy at 1 gives "Weak, reused in 1 entry"; a row without problems gives
// an empty text, which has no first letter to raise.
QString HealthReport::Row::problems() const {
    QStringList found;
    if (empty)
        found << QStringLiteral("empty");
    if (weak)
        found << QStringLiteral("weak");
    if (sharedBy > 0)
        found << QStringLiteral("reused in %1").arg(entryCount(sharedBy));
    if (notSecured)
        found << QStringLiteral("not secured");
    QString text = found.join(QStringLiteral(", "));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString HealthReport::countLine() const {
    // Each arg fills the lowest placeholder left, so the calls must keep this order.
    return QStringLiteral("%1 weak, %2 reused in %3, %4 empty, %5 not secured, of %6")
        .arg(weak)
        .arg(reusedPasswords)
        .arg(entryCount(reusedEntries))
        .arg(empty)
        .arg(notSecured)
        .arg(entryCount(entries));
}
