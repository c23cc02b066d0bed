/*
 * Passes a password whose band is Fair or higher without a question; for a lower one, the user's
 * answer to a message with its rating and guessing time is the result.
 */
#include "ui/widgets/WeakPasswordWarning.h"

#include "data/health/PasswordStrength.h"
#include "ui/widgets/MessageBox.h"

bool WeakPasswordWarning::accepted(const PasswordStrength& strength) {
    if (strength.band() >= PasswordStrength::Fair)
        return true;
    return MessageBox::ask(
        QStringLiteral("This password is rated %1: %2 to guess offline. The login password "
                       "guards everything in the data file; a longer one, or a few words "
                       "together, is much harder to guess.\n\nUse this password anyway?")
            .arg(strength.word(), strength.timeToGuess()));
}
