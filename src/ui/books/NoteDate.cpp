/*
 * Converts a note's day between stored ISO text and the locale's label; both directions share one
 * format, so they must be given the same locale to round-trip.
 */
#include "ui/books/NoteDate.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// "2026-03-05", optionally followed by a time: "2026-03-05T10:20:30", "2026-03-05 10:20:30".
QDate storedDay(const QString& stored) {
    const QString text = stored.trimmed();
    // Index 10 follows the ten characters of the day: "2026-03-051" is rejected, not cut to 5
    // March.
    if (text.size() > 10 && text.at(10) != u'T' && text.at(10) != u' ')
        return {};
    return QDate::fromString(text.left(10), Qt::ISODate);
}

} // namespace

QString NoteDate::labelFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    static const QRegularExpression year(QStringLiteral("y+"));
    if (!format.contains(year))
        return QStringLiteral("yyyy-MM-dd");
    // "dd.MM.yy" becomes "dd.MM.yyyy"; with two digits, 2026 would show as 26 and read back as
    // 1926.
    return format.replace(year, QStringLiteral("yyyy"));
}

QString NoteDate::today(const QLocale& locale) {
    return locale.toString(QDate::currentDate(), labelFormat(locale));
}

QString NoteDate::toLabel(const QString& stored, const QLocale& locale) {
    const QDate day = storedDay(stored);
    return day.isValid() ? locale.toString(day, labelFormat(locale)) : stored;
}

std::optional<QString> NoteDate::toStored(const QString& label, const QLocale& locale) {
    const QDate day = locale.toDate(label, labelFormat(locale));
    if (!day.isValid())
        return std::nullopt;
    return day.toString(Qt::ISODate);
}
