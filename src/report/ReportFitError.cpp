/*
 * Turns the list of lines that do not fit their paper into the one message the error carries. Each
 * shown line becomes a sentence of place, field, quoted text and reason, and the surplus is only
 * counted.
 */
#include "report/ReportFitError.h"

#include <QStringList>

namespace {
// Enough of a line to recognise it; the whole of a very long one would hide the reason.
constexpr qsizetype QuotedCharacters = 40;

QString quoted(const QString& text) {
    const QString line = text.trimmed();
    if (line.size() <= QuotedCharacters)
        return QStringLiteral("\"%1\"").arg(line);
    return QStringLiteral("\"%1…\"").arg(line.left(QuotedCharacters).trimmed());
}
} // namespace

ReportFitError::ReportFitError(const QList<LineMisfit>& lines, bool namePlaces)
    : ReportError(compose(lines, namePlaces)), lines_(lines) {}

QString ReportFitError::sentence(const LineMisfit& line, bool namePlace) {
    const QString what = line.caption.isEmpty() ? line.field : line.caption;
    QString place;
    if (namePlace && line.label > 0)
        place = QStringLiteral("On page %1, label %2: ").arg(line.page).arg(line.label);
    else if (namePlace)
        place = QStringLiteral("On page %1: ").arg(line.page);
    // Both values go in with a single arg call, so a "%1" inside the user's text is not taken for
    // a placeholder; the reason is appended for the same effect.
    const QString subject = QStringLiteral("the %1 %2 does not fit: ").arg(what, quoted(line.text));
    if (place.isEmpty())
        return subject.at(0).toUpper() + subject.mid(1) + line.reason;
    return place + subject + line.reason;
}

QString ReportFitError::compose(const QList<LineMisfit>& lines, bool namePlaces) {
    QStringList sentences;
    for (qsizetype i = 0; i < lines.size() && i < ShownLines; ++i)
        sentences << sentence(lines[i], namePlaces);
    // Seven misfits give five sentences and more = 2; five or fewer leave more at 0 and add
    // nothing.
    const qsizetype more = lines.size() - sentences.size();
    if (more == 1)
        sentences << QStringLiteral("One more line does not fit either.");
    else if (more > 1)
        sentences << QStringLiteral("%1 more lines do not fit either.").arg(more);
    return sentences.join(QLatin1Char('\n'));
}
