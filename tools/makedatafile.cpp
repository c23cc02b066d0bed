// Makes the supplied data file, stamped with the form version the program reads:
// makedatafile OUTPUT PASSWORD
#include "data/db/DataFile.h"
#include "data/db/DbError.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: makedatafile OUTPUT PASSWORD\n");
        return 2;
    }
    try {
        DataFile::make(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const DbError& error) {
        std::fprintf(stderr, "makedatafile: %d %s\n", error.number(), error.what());
        return 1;
    }
    return 0;
}
