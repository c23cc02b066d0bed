/*
 * Turns the first row of a CSV file into column positions for PasswordTransfer. The header is
 * searched once for each value, under the names the known layouts give it; without a title, user
 * name or password column there is no format. Optional columns may stay at -1, which
 * ImportFormat::value reads as an empty text.
 */
#include "data/transfer/ImportFormat.h"

namespace {

// Names are tried in the order given, so an earlier name wins over a column further left: for the
// header "name,Title" the title lookup gives 1, not 0. Of two columns with the same name the
// leftmost counts.
qsizetype columnOf(const QStringList& header, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        for (qsizetype i = 0; i < header.size(); ++i) {
            if (header.at(i).trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

QString layoutName(const QStringList& header) {
    if (columnOf(header, {"login_password"}) >= 0)
        return QStringLiteral("Bitwarden CSV");
    if (columnOf(header, {"Group"}) >= 0)
        return QStringLiteral("KeePassXC CSV");
    return QStringLiteral("CSV");
}

} // namespace

std::optional<ImportFormat> ImportFormat::fromHeader(const QStringList& header) {
    ImportFormat format;
    format.columns = header.size();
    format.title = columnOf(header, {"Title", "name"});
    format.username = columnOf(header, {"Username", "login_username"});
    format.password = columnOf(header, {"Password", "login_password"});
    format.url = columnOf(header, {"URL", "login_uri"});
    format.notes = columnOf(header, {"Notes"});
    format.type = columnOf(header, {"type"});
    format.totp = columnOf(header, {"TOTP", "login_totp"});
    if (format.title < 0 || format.username < 0 || format.password < 0)
        return std::nullopt;
    format.name = layoutName(header);
    QStringList names;
    for (const QString& name : header)
        names << name.trimmed().toLower();
    // Order and count must match exactly, because this flag decides whether a leading apostrophe
    // is taken off the values.
    format.ownExport = names == QStringList{"title", "username", "password", "url", "notes"};
    return format;
}

QString ImportFormat::expectedHeaders() {
    return QStringLiteral("Title,Username,Password,URL,Notes (this program), "
                          "Group,Title,Username,Password,URL,Notes,... (KeePassXC) or "
                          "folder,favorite,type,name,notes,fields,reminder,login_uri,"
                          "login_username,login_password,login_totp (Bitwarden)");
}
