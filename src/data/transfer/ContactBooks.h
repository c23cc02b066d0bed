#pragma once

class BookStore;

// The stores of the four books that hold contacts, on one connection.
struct ContactBooks {
    BookStore& phones;
    BookStore& emails;
    BookStore& addresses;
    BookStore& businessCards;
};
