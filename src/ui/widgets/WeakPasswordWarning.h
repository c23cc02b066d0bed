#pragma once

class PasswordStrength;

// Before a login password is stored: one rated below Fair gets a warning, which the user may
// pass over.
namespace WeakPasswordWarning {

// True when the password is rated Fair or better, or the user chose to use it anyway.
bool accepted(const PasswordStrength& strength);

} // namespace WeakPasswordWarning
