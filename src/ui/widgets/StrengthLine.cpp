/*
 * Turns the text of a password box into a coloured rating with matching accessible texts. Typing
 * arrives through boxChanged(), which drops the generator's bits, while setGenerated() supplies
 * them; both end in showRating(), which asks strength() for a rating with or without those bits.
 */
#include "ui/widgets/StrengthLine.h"

#include "ui/widgets/Colors.h"

#include <QLineEdit>
#include <array>

namespace {

// Red to green, each dark enough to read on the window's light grey.
const std::array<QColor, 5> BandColors = {QColor(192, 0, 0), QColor(176, 64, 0), QColor(128, 96, 0),
                                          QColor(0, 112, 64), QColor(0, 112, 0)};

const QString AccessibleName = QStringLiteral("Password strength");

} // namespace

StrengthLine::StrengthLine(const QString& name, QLineEdit* box, const QRect& geometry,
                           QWidget* parent)
    : QLabel(parent), box_(box) {
    setObjectName(name);
    setGeometry(geometry);
    setAccessibleName(AccessibleName);
    connect(box_, &QLineEdit::textChanged, this, &StrengthLine::boxChanged);
    showRating();
}

void StrengthLine::setGenerated(const QString& password, double bits) {
    box_->setText(password);
    // Must follow setText(): its textChanged signal runs boxChanged(), which would reset bits
    // stored earlier. The rating shown by that signal lacks them, so it is made again here.
    generatedBits_ = bits;
    showRating();
}

PasswordStrength StrengthLine::strength() const {
    return generatedBits_ ? PasswordStrength::ofGenerated(box_->text(), *generatedBits_)
                          : PasswordStrength::of(box_->text());
}

// Whatever changes the box, it holds a typed password now.
void StrengthLine::boxChanged() {
    generatedBits_.reset();
    showRating();
}

void StrengthLine::showRating() {
    // An empty box gets no rating, and the last word leaves the accessible name.
    if (box_->text().isEmpty()) {
        clear();
        setAccessibleName(AccessibleName);
        setAccessibleDescription(QString());
        return;
    }
    const PasswordStrength rated = strength();
    setText(rated.summary());
    // The band is an index from 0 to 4; at() throws beyond that.
    Colors::setForeColor(this, BandColors.at(rated.band()));
    setAccessibleName(AccessibleName + QStringLiteral(": ") + rated.word());
    setAccessibleDescription(rated.summary());
}
