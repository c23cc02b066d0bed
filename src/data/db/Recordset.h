#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

class DbConnection;

// A static snapshot of a query's rows: the row count is known at once, the record set stands on
// the first row, and the current row can be changed and written back. Writing back needs a
// query over one table with an INTEGER PRIMARY KEY column (every table of the data file has one).
class Recordset {
  public:
    Recordset(DbConnection& db, const QString& sql, const QVariantList& params = {});

    // An empty record set on one table, for adding rows without reading the rows it has.
    static Recordset forInsert(DbConnection& db, const QString& table);

    bool eof() const { return current_ >= rows_.size(); }
    bool bof() const { return rows_.empty() || current_ < 0; }
    qsizetype recordCount() const { return rows_.size(); }

    // Readers of the current row. Reading with no current row, an unknown column, or a Null
    // through a typed reader fails with a DbError.
    bool isNull(const QString& column) const;
    QVariant value(const QString& column) const;
    QString text(const QString& column) const;
    double number(const QString& column) const;
    qint64 integer(const QString& column) const;
    QDateTime date(const QString& column) const;
    bool yesNo(const QString& column) const;
    QByteArray bytes(const QString& column) const;

    // Writers: assign, add a new row (it becomes the current row), write the current row back.
    void setValue(const QString& column, const QVariant& value);
    void addNew();
    void update();

    void moveNext();
    void moveLast();
    void close();

  private:
    qsizetype columnIndex(const QString& column) const;
    const QVariant& cell(const QString& column) const;
    const QVariant& nonNullCell(const QString& column) const;
    void requireUpdatable() const;
    QString quotedTable() const;

    DbConnection* db_;
    QStringList columns_;
    QString table_;
    qsizetype keyColumn_ = -1;
    QList<QVariantList> rows_;
    qsizetype current_ = 0;
    QList<qsizetype> assigned_;
    bool adding_ = false;
};
