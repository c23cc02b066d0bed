#pragma once

#include <QString>

// What the password recovery service e-mails to the user: the stored user name, the decrypted
// password and the stored e-mail address.
struct RecoveryRequest {
    QString userName;
    QString password;
    QString email;
};
