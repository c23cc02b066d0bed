/*
 * Builds dated paths for the files to be saved, and turns an exception thrown by a transfer into a
 * message and a false result.
 */
#include "ui/manage/TransferSteps.h"

#include "data/db/DbError.h"
#include "ui/widgets/MessageBox.h"

#include <QDate>
#include <QDir>
#include <QStandardPaths>
#include <exception>

namespace {

QString detail(const std::exception& error) {
    if (const auto* db = dynamic_cast<const DbError*>(&error)) {
        const QString text =
            QStringLiteral("%1 (error %2)").arg(db->description()).arg(db->number());
        return db->isBusy() ? QStringLiteral("The data file is in use by another program. ") + text
                            : text;
    }
    return QString::fromUtf8(error.what());
}

} // namespace

QString TransferSteps::suggestedPath(const QString& pattern) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name no documents folder, or one that does not exist; the home folder stands
    // in for both.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(pattern.arg(QDate::currentDate().toString(Qt::ISODate)));
}

// Nothing is rolled back here, so a headline saying that the data is unchanged relies on the steps
// themselves. Exceptions not derived from std::exception pass through to the caller.
bool TransferSteps::attempt(const QString& headline, const std::function<void()>& steps) {
    try {
        steps();
        return true;
    } catch (const std::exception& error) {
        MessageBox::show(headline + QStringLiteral("\n\n") + detail(error));
    }
    return false;
}
