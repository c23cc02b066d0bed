#pragma once

#include <QString>
#include <optional>

// An address of the address book as printing needs it, already decrypted. A null string stands
// for a Null column; printing treats it as empty text.
struct PostalAddress {
    QString name;    // addressee (z_g), empty when its key is Null
    QString street;  // z_b, empty when its key is Null
    QString city;    // z_c
    QString state;   // z_n
    QString zip;     // z_e, empty when it or its key is Null
    QString country; // z_f, never printed
};

// The sender's address from the Print Features panel, when the user asked for it on envelopes.
struct ReturnAddress {
    QString name;                      // z_my_name
    QString street;                    // z_street_apt
    QString cityState;                 // z_city_state
    std::optional<QString> countryZip; // z_country_zip; Null unless written by hand
};
