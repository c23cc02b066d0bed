// Owns the engine handle and the key of the open file, and turns engine failures into DbError.
// open sets up both and proves the key with a first read; close drops both. Statements are made by
// prepare, which binds the parameters and leaves stepping and finalizing to its caller. Error
// texts are copied before a statement is finalized or the handle closed, since those calls can
// change or free them.
#define SQLITE_HAS_CODEC 1
#include "data/db/DbConnection.h"

#include "data/db/Caseless.h"
#include "data/db/DbError.h"

#include <QDateTime>
#include <sqlite3.h>

namespace {

// Explicit length: a cipher text may hold the character for byte 0.
void bindText(sqlite3_stmt* stmt, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        sqlite3_bind_null(stmt, index);
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    case QMetaType::QDateTime:
        // Kept as text in the form yyyy-MM-ddTHH:mm:ss, so milliseconds are dropped.
        bindText(stmt, index, value.toDateTime().toString(Qt::ISODate));
        return;
    default:
        // A null QString is bound as empty text, not as NULL; a null variant of another type that
        // gets here becomes NULL.
        if (value.isNull() && value.typeId() != QMetaType::QString)
            sqlite3_bind_null(stmt, index);
        else
            bindText(stmt, index, value.toString());
        return;
    }
}

} // namespace

DbConnection::~DbConnection() {
    close();
}

void DbConnection::open(const QString& path, const QString& password) {
    open(path, FileKey::passphrase(password));
}

// Whatever was open is closed first, and each failure below closes the new handle too, so after an
// error no file is open. key_ is filled last, once the test read has succeeded.
void DbConnection::open(const QString& path, FileKey key) {
    close();
    sqlite3* db = nullptr;
    // No SQLITE_OPEN_CREATE: the program never makes a data file of its own.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // The handle can be null when the engine had no memory for it; the text then comes from
        // the code alone.
        const DbError error(rc, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close(db);
        throw error;
    }
    db_ = db;
    // Counted as soon as there is a handle, so an opening that then fails on its key counts too.
    ++openings_;
    // Another program holding the file briefly (a backup, the sqlcipher tool) is waited for.
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    Caseless::registerOn(db_);
    // An empty password is no key at all: the engine then reads the file as unencrypted, and an
    // encrypted file fails at the first read below with the reason, as a wrong key does.
    if (key.size() > 0 && sqlite3_key(db_, key.data(), key.size()) != SQLITE_OK) {
        // The handle may still report SQLITE_OK after a refused key. SQLITE_ERROR stands in for
        // it, so that the exception never carries the number of a success.
        const int code = sqlite3_errcode(db_);
        const DbError error(code == SQLITE_OK ? SQLITE_ERROR : code,
                            code == SQLITE_OK ? QStringLiteral("The data file's key was refused.")
                                              : QString::fromUtf8(sqlite3_errmsg(db_)));
        close();
        throw error;
    }
    // A wrong key only shows at the first read of the file.
    try {
        execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const DbError&) {
        close();
        throw;
    }
    key_ = std::move(key);
}

// With no file open there is no key, and raise then reports that the file is not open.
const FileKey& DbConnection::key() const {
    if (!key_)
        raise();
    return *key_;
}

// The schema name goes into the SQL text itself, so it must not contain a double quote. The empty
// second value only satisfies the parameter count in prepare; the real key replaces it below.
void DbConnection::attach(const QString& path, const QString& schema, const FileKey& key) {
    sqlite3_stmt* stmt =
        prepare(QStringLiteral("ATTACH DATABASE ? AS \"%1\" KEY ?").arg(schema), {path, {}});
    // Bound where it lies, so that the key is not copied out of its secure memory.
    sqlite3_bind_blob(stmt, 2, key.data(), key.size(), SQLITE_STATIC);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        const DbError error(rc, QString::fromUtf8(sqlite3_errmsg(db_)));
        sqlite3_finalize(stmt);
        throw error;
    }
    sqlite3_finalize(stmt);
}

// Lasts until the next open, which sets BusyTimeoutMs again. Does nothing while no file is open.
void DbConnection::setBusyTimeout(int milliseconds) {
    if (db_)
        sqlite3_busy_timeout(db_, milliseconds);
}

void DbConnection::close() {
    if (db_) {
        // The v2 close waits for statements that are not yet finalized, so one that is still held
        // can be finalized afterwards.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    key_.reset();
}

QString DbConnection::filePath() const {
    const char* path = db_ ? sqlite3_db_filename(db_, "main") : nullptr;
    return path ? QString::fromUtf8(path) : QString();
}

// Reads the handle's latest error, so it has to be called straight after the engine call that
// failed.
void DbConnection::raise() const {
    if (!db_)
        throw DbError(SQLITE_MISUSE, QStringLiteral("The data file is not open."));
    throw DbError(sqlite3_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)));
}

sqlite3_stmt* DbConnection::prepare(const QString& sql, const QVariantList& params) {
    if (!db_)
        raise();
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        raise();
    // Checked here because the engine would silently treat a parameter without a value as NULL.
    if (sqlite3_bind_parameter_count(stmt) != params.size()) {
        sqlite3_finalize(stmt);
        throw DbError(SQLITE_RANGE, QStringLiteral("Wrong number of query parameters."));
    }
    // The engine numbers parameters from 1, the list from 0.
    for (int i = 0; i < params.size(); ++i)
        bindValue(stmt, i + 1, params.at(i));
    return stmt;
}

qint64 DbConnection::dataVersion() {
    sqlite3_stmt* stmt = prepare(QStringLiteral("PRAGMA data_version"), {});
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) {
        const DbError error(rc, QString::fromUtf8(sqlite3_errmsg(db_)));
        sqlite3_finalize(stmt);
        throw error;
    }
    const qint64 version = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return version;
}

qint64 DbConnection::totalChanges() const {
    return db_ ? sqlite3_total_changes(db_) : 0;
}

// The engine leaves autocommit mode at BEGIN and returns to it at COMMIT or ROLLBACK, also when it
// rolls back by itself after an error.
bool DbConnection::inTransaction() const {
    return db_ && !sqlite3_get_autocommit(db_);
}

int DbConnection::execute(const QString& sql, const QVariantList& params) {
    sqlite3_stmt* stmt = prepare(sql, params);
    int rc;
    // Any rows are passed over, so the statement runs to its end; the SELECT in open relies on
    // this.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const DbError error(rc, QString::fromUtf8(sqlite3_errmsg(db_)));
        sqlite3_finalize(stmt);
        throw error;
    }
    sqlite3_finalize(stmt);
    // Meaningful after INSERT, UPDATE or DELETE; other statements leave the count of an earlier
    // one.
    return sqlite3_changes(db_);
}

// A whole file gives the single row "ok". Otherwise the rows describe problems, and the first one
// goes into the error.
void DbConnection::checkWhole() {
    sqlite3_stmt* stmt = prepare(QStringLiteral("PRAGMA integrity_check"), {});
    const int rc = sqlite3_step(stmt);
    const QString result =
        rc == SQLITE_ROW
            ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))
            : QString();
    // Built even on success, since the error text must be read before the finalize; thrown only if
    // no row came.
    const DbError failure(rc, QString::fromUtf8(sqlite3_errmsg(db_)));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
        throw failure;
    if (result != QStringLiteral("ok"))
        throw DbError(SQLITE_CORRUPT, QStringLiteral("The data file is not whole: %1").arg(result));
}
