#include "report/ReportError.h"

ReportError::ReportError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}
