#pragma once

#include <QString>
#include <stdexcept>

// A failure of the data file layer: the engine's number and description, or one of the
// layer's own numbers below for misuse that the engine never sees.
class DbError : public std::runtime_error {
  public:
    enum LayerError {
        InvalidUseOfNull = 94,
        NoCurrentRow = 3021,
        ItemNotFound = 3265,
        NotUpdatable = 3251,
        UnknownFormat = 3343, // a data file of a form this program does not read
    };

    DbError(int number, const QString& description);

    int number() const { return number_; }
    // Another program holds the data file.
    bool isBusy() const;
    // The key does not open the file (or the file is no data file at all).
    bool isWrongKey() const;
    QString description() const { return description_; }

  private:
    int number_;
    QString description_;
};
