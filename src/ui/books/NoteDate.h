#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// The day a note was added, as the data file keeps it (ISO 8601 text, "2026-03-05") and as the
// editor's date label shows it (the short date format of the user's locale, always with the
// year in four digits, so that the day read back from the label is the day shown).
namespace NoteDate {

// The locale's short date format with a four-digit year.
QString labelFormat(const QLocale& locale = QLocale());

// Today, as the label shows it.
QString today(const QLocale& locale = QLocale());

// The stored day as the label shows it. Earlier saves wrote the day alone or a date and time
// in ISO 8601; both are read. Text that is no such date is shown as it is stored.
QString toLabel(const QString& stored, const QLocale& locale = QLocale());

// The day that the label shows, as it is stored; no value when the label shows no day.
std::optional<QString> toStored(const QString& label, const QLocale& locale = QLocale());

} // namespace NoteDate
