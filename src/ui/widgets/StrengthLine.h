#pragma once

#include "data/health/PasswordStrength.h"

#include <QLabel>
#include <optional>

class QLineEdit;

// A line beside a password box that rates what the box holds as the user types: the word, the
// time to guess it offline, and a colour that only repeats what the word says. Screen readers
// get the word in the accessible name and the whole line in the description.
class StrengthLine : public QLabel {
    Q_OBJECT
  public:
    StrengthLine(const QString& name, QLineEdit* box, const QRect& geometry, QWidget* parent);

    // Puts a password the generator drew into the box. While the box holds it, it is never rated
    // lower than the bits of the draw.
    void setGenerated(const QString& password, double bits);
    // The rating of what the box holds now.
    PasswordStrength strength() const;

  private:
    void boxChanged();
    void showRating();

    QLineEdit* box_;
    // The bits of the draw while the box holds the generator's password.
    std::optional<double> generatedBits_;
};
