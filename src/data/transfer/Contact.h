#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct VcardCard;

// A person or company as a vCard file describes them, in the terms the books use: names,
// organisation, telephone numbers, e-mail addresses, postal addresses and a note.
struct Contact {
    // What a record made from one value keeps of its own when the file was written by this
    // program's export: the record's exact name, addressee and comment.
    struct Own {
        std::optional<QString> name;
        std::optional<QString> addressee;
        std::optional<QString> comment;
    };
    // A telephone number or an e-mail address.
    struct Value {
        QString text;
        QStringList types; // in capitals: HOME, WORK, CELL, FAX...
        QString label;     // a kind the writing program named in its own words
        bool preferred = false;
        Own own;
    };
    struct Address {
        QString street; // post office box, extended address and street, in that order
        QString city;
        QString region;
        QString postalCode;
        QString country;
        QStringList types;
        QString label;
        bool preferred = false;
        Own own;
    };

    int line = 0; // the line of BEGIN:VCARD
    QString formattedName;
    QString familyName;
    QString givenName;
    QString additionalNames;
    QString prefix;
    QString suffix;
    QString organisation;
    QStringList units; // the organisation's departments
    QString title;
    QString role;
    QString note;
    QList<Value> phones;
    QList<Value> emails;
    QList<Address> addresses;
    bool businessCard = false; // written from a business card by this program's export

    static Contact fromCard(const VcardCard& card);
    // The contact as the properties of a vCard, values escaped as the standard says.
    VcardCard toCard() const;

    // The formatted name; else the name parts; else the organisation; else the first e-mail
    // address; else empty.
    QString name() const;
};
