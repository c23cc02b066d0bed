#pragma once

#include <QString>
#include <stdexcept>

// A failure of the report engine that the user can meet or that names a layout mistake: an
// unknown section or field, a page the report does not fit, a bad margin. The text is meant to
// be shown as it is.
class ReportError : public std::runtime_error {
  public:
    explicit ReportError(const QString& message);

    QString message() const { return message_; }

  private:
    QString message_;
};
