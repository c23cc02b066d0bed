#pragma once

#include "data/transfer/PasswordTransfer.h"

#include <QString>

// What the user is told before and after a backup, an export or an import.
namespace TransferSummary {

QString exportWarning();
QString backedUp(const QString& path);
QString exported(const PasswordTransfer::Exported& result, const QString& path);
// What was imported, and each line left out with its reason (the first 20 of them).
QString imported(const PasswordTransfer::Imported& result);

} // namespace TransferSummary
