#pragma once

#include "data/books/BookRecord.h"

#include <QString>

// The lines of a contact's card, composed from its columns. Where parts are joined a Null part
// counts as empty text; the cell, e-mail and fax lines stay empty only for a Null column, so an
// empty number still shows its prefix. The three number prefixes are seven characters long, so
// that the numbers line up.
struct BusinessCard {
    QString name;
    QString title;
    QString subTitle;
    QString company;
    QString street;
    QString cityStateZip;
    QString email;
    QString phone;
    QString fax;
    QString cell;

    static BusinessCard of(const BookRecord& record);
};
