#pragma once

#include <QString>
#include <functional>

// What the Manage section's commands for files in and out share: where a file is suggested, and
// how a failure part-way is told.
namespace TransferSteps {

// A path in the user's documents folder (else the home folder), the pattern's "%1" replaced by
// today's date.
QString suggestedPath(const QString& pattern);
// Runs the steps; a failure is shown after the headline, with the data file's own description
// when it comes from there, and false returned.
bool attempt(const QString& headline, const std::function<void()>& steps);

} // namespace TransferSteps
