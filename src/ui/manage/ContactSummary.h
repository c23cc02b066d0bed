#pragma once

#include "data/transfer/ContactExport.h"
#include "data/transfer/ContactImport.h"

#include <QString>
#include <array>

// What the user is told about contacts going out to and coming in from a vCard file.
namespace ContactSummary {

QString entries(qsizetype count);
QString exportWarning();
QString exported(const ContactExport::Exported& result, const QString& path);

// Before the import: how many contacts the file holds, and where it breaks off.
QString held(const ContactImport::Plan& plan);
// Before the import: how many entries cannot be added; empty when every one can.
QString cannotAdd(const ContactImport::Plan& plan);
// After the import: what each chosen book received, and every entry left out with the line of
// its contact and the reason (the first lines of them).
QString imported(const ContactImport::Plan& plan,
                 const std::array<bool, ContactImport::BookCount>& chosen);

} // namespace ContactSummary
