/*
 * Gives the sections one shared access to the data file, its stores, the settings and the editor
 * mode. The constructor builds the stores on the connection held by the services, and openSealed()
 * and closeSealed() open and close that same connection, so the stores stay in place across a
 * lock. User actions run through attempt(), which turns exceptions into messages. Connection, code
 * page, presenter and settings are held by reference, so the services' objects must outlive this
 * one.
 */
#include "ui/window/Context.h"

#include "cipher/CodePage.h"
#include "cipher/basBlowfishFns.h"
#include "data/books/EncryptedField.h"
#include "data/books/PrintSettingsStore.h"
#include "data/books/Settings.h"
#include "data/db/DataFile.h"
#include "data/db/DbError.h"
#include "data/db/SealedFile.h"
#include "ui/start/AppServices.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/SecretClipboard.h"
#include "ui/window/ActivityFilter.h"

Context::Context(AppServices& services)
    : db_(services.dbConnection), codePage_(services.codePage),
      dataFilePath_(services.dataFilePath()), databasePassword_(services.settings.databasePassword),
      accounts_(
          std::make_unique<AccountStore>(db_, codePage_, randomKeyString, services.sealProfile)),
      printSettings_(std::make_unique<PrintSettingsStore>(db_)),
      clipboard_(new SecretClipboard(services.settings.clipboardClearSeconds, this)),
      previews_(services.presenter()), settings_(services.settings) {
    // store() finds a book by its number, so Books::all() must list the books in number order,
    // starting at 1.
    for (const BookDescriptor* book : Books::all())
        stores_.push_back(std::make_unique<BookStore>(db_, *book, codePage_, randomKeyString));
    connect(new ActivityFilter(this), &ActivityFilter::inputSeen, this, &Context::inputSeen);
}

Context::~Context() = default;

bool Context::isSealed() const {
    return SealedFile::isSealed(dataFilePath_);
}

// The form number is checked as at start-up, before anything of the file is read.
void Context::openSealed(const QString& password) {
    // The key is derived from both the file and the typed password; a failure here throws before
    // the format check.
    db_.open(dataFilePath_, SealedFile::keyFor(dataFilePath_, password));
    try {
        DataFile::checkFormat(db_);
    } catch (const DbError&) {
        // The password was right but the format was refused: the file is closed again, so that a
        // failed login does not leave it open, and the caller still gets the error.
        db_.close();
        throw;
    }
}

void Context::closeSealed() {
    db_.close();
}

BookStore& Context::store(const BookDescriptor& book) const {
    // Book 1 is at index 0; a number without a store makes at() throw.
    return *stores_.at(book.number - 1);
}

const LabelTemplates& Context::labelTemplates() const {
    // Read once and kept, so templates added to the folder later are not seen by this object. The
    // folder from the settings goes before the installed one.
    if (!labelTemplates_)
        labelTemplates_ = LabelTemplates::read(settings_.labelTemplates.isEmpty()
                                                   ? LabelTemplates::installedFolder()
                                                   : settings_.labelTemplates);
    return *labelTemplates_;
}

const LabelTemplate* Context::labelSheet() const {
    // Without a chosen sheet, the templates are not read at all.
    if (settings_.labelSheet.isEmpty())
        return nullptr;
    return labelTemplates().find(settings_.labelSheet);
}

void Context::setLabelSheet(const QString& key) {
    // Choosing the same sheet again writes nothing to the settings.
    if (key != settings_.labelSheet)
        settings_.storeLabelSheet(key);
}

QString Context::modeCaption(EditMode mode) {
    switch (mode) {
    case EditMode::Add:
        return QStringLiteral("ADD");
    case EditMode::Edit:
        return QStringLiteral("EDIT");
    case EditMode::None:
        break;
    }
    return QString();
}

void Context::setMode(EditMode mode) {
    // Stored before the signal, so that a slot asking mode() gets the new one.
    mode_ = mode;
    emit modeChanged(modeCaption(mode));
}

// Only exceptions derived from std::exception are caught. Steps done before the failure are not
// undone here; steps that belong together need their own transaction.
bool Context::attempt(const std::function<void()>& steps) const {
    try {
        steps();
        return true;
    } catch (const std::exception& error) {
        reportFailure(error);
    }
    return false;
}

void Context::reportFailure(const std::exception& error) const {
    // A busy file gets its own message, because the user can free it and try again; other errors
    // of the data file share the second text, and the last one serves every other exception.
    if (const auto* db = dynamic_cast<const DbError*>(&error)) {
        if (db->isBusy()) {
            MessageBox::show(QStringLiteral("The data file is in use by another program, so "
                                            "nothing was read or changed. Close the other "
                                            "program and try again.\n\n%1 (error %2)")
                                 .arg(db->description())
                                 .arg(db->number()));
            return;
        }
        MessageBox::show(QStringLiteral("The data file could not be read or changed, so "
                                        "nothing was saved.\n\n%1 (error %2)")
                             .arg(db->description())
                             .arg(db->number()));
        return;
    }
    MessageBox::show(QStringLiteral("The action could not be completed, so nothing was "
                                    "saved.\n\n%1")
                         .arg(QString::fromUtf8(error.what())));
}

namespace {

// A character that shows nothing on its own (a space, a control or formatting character) is
// named by its number instead.
QString named(const QString& character) {
    // Read as a full code point, so a surrogate pair counts as one character; an empty string
    // gives 0.
    const char32_t code = character.toUcs4().value(0);
    if (QChar::isPrint(code) && !QChar::isSpace(code))
        return character;
    // At least four hexadecimal digits: a no-break space becomes U+00A0.
    return QStringLiteral("U+%1").arg(quint32(code), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString Context::unencodableMessage(const QString& field, const QStringList& characters) {
    QStringList names;
    for (const QString& character : characters)
        names << named(character);
    // Chooses between singular and plural wording in the message.
    const bool one = names.size() == 1;
    return QStringLiteral("%1 cannot be stored in an encrypted field: %2\n\nPlease replace %3 in "
                          "the %4.")
        .arg(one ? QStringLiteral("This character") : QStringLiteral("These characters"),
             names.join(u' '), one ? QStringLiteral("it") : QStringLiteral("them"), field);
}

std::optional<QString> Context::unencodableMessage(const QString& field,
                                                   const QString& text) const {
    const QStringList characters = codePage_.unencodable(text);
    if (characters.isEmpty())
        return std::nullopt;
    return unencodableMessage(field, characters);
}
