/*
 * Reads vCards from a test file or from text in memory and gives what was found as plain text for
 * table rows. readFile and readText only prepare a device; readDevice reads it for both and turns
 * a reader's exception into the error text. aspect then picks one property of a contact by a short
 * name.
 */
#pragma once

// Reading the vCard test files, and what a contact holds as text, for the tables of the tests.

#include "data/transfer/Contact.h"
#include "data/transfer/ContactKinds.h"
#include "data/transfer/VcardReader.h"

#include <QBuffer>
#include <QFile>
#include <QList>
#include <QString>

namespace VcardRead {

inline QString fixture(const QString& name) {
    return QStringLiteral(COFFERLY_FIXTURES "/vcard/") + name;
}

struct Read {
    QList<Contact> contacts;
    QList<VcardReader::LeftOut> leftOut;
    int brokenAt = 0;
    QString error;
};

inline Read readDevice(QIODevice& device) {
    Read read;
    try {
        VcardReader reader(device);
        // Contacts read before an exception are kept, but leftOut and brokenAt then hold their
        // defaults, as they are copied only after the last card.
        while (const auto card = reader.next())
            read.contacts << Contact::fromCard(*card);
        read.leftOut = reader.leftOut();
        read.brokenAt = reader.brokenAt();
    } catch (const VcardReader::Error& error) {
        read.error = QString::fromUtf8(error.what());
    }
    return read;
}

inline Read readFile(const QString& name) {
    QFile file(fixture(name));
    // A missing file is reported like a reading error, so it shows up in the comparison of the
    // test.
    if (!file.open(QIODevice::ReadOnly))
        return Read{{}, {}, 0, QStringLiteral("cannot open ") + name};
    return readDevice(file);
}

inline Read readText(const QByteArray& text) {
    QByteArray copy = text;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return readDevice(buffer);
}

inline QString joined(const QStringList& parts) {
    return parts.join(u'|');
}

// One aspect of a contact as text, so that a table row can say what must come out.
inline QString aspect(const Contact& c, const QString& what) {
    // A name not handled below gives an empty text, the same as a contact without such values.
    QStringList items;
    if (what == u"name")
        return c.name();
    if (what == u"line")
        return QString::number(c.line);
    if (what == u"n")
        return joined({c.familyName, c.givenName, c.additionalNames, c.prefix, c.suffix});
    if (what == u"org")
        return joined(QStringList{c.organisation} + c.units);
    if (what == u"title")
        return joined({c.title, c.role});
    if (what == u"note")
        return c.note;
    if (what == u"tel") {
        for (const Contact::Value& p : c.phones)
            items << ContactKinds::words(p.types, p.label) + u'=' + p.text;
    } else if (what == u"email") {
        for (const Contact::Value& e : c.emails)
            items << e.text + (e.preferred ? QStringLiteral("*") : QString());
    } else if (what == u"adr") {
        for (const Contact::Address& a : c.addresses)
            items << ContactKinds::words(a.types, a.label) + u':' +
                         joined({a.street, a.city, a.region, a.postalCode, a.country});
    }
    return items.join(QStringLiteral("; "));
}

} // namespace VcardRead
