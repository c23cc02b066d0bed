// Reading a vCard file of 50,000 contacts as phones and mail programs write them (a third 2.1
// with quoted-printable and a picture, a third 3.0 with groups and folds, a third 4.0), and the
// two steps of its import: the plan (reading, mapping, checks, duplicates) and the store step,
// which encrypts every encrypted field under its own fresh key in one transaction:
//   build/bench/bench_vcard
// The peak memory of the process is reported after the runs.

#include "cipher/CodePage.h"
#include "cipher/basBlowfishFns.h"
#include "data/books/BookDescriptor.h"
#include "data/books/BookStore.h"
#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "data/transfer/Contact.h"
#include "data/transfer/ContactImport.h"
#include "data/transfer/VcardReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int Contacts = 50000;

QByteArray contact21(int i) {
    QByteArray text =
        "BEGIN:VCARD\r\nVERSION:2.1\r\n"
        "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller " +
        QByteArray::number(i) +
        ";J=C3=BCrgen;;;\r\n"
        "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen M=C3=BCller " +
        QByteArray::number(i) + "\r\nTEL;CELL;PREF:+49 170 " + QByteArray::number(i) +
        "\r\nTEL;WORK;VOICE:+49 30 " + QByteArray::number(i) + "\r\nEMAIL;PREF;INTERNET:juergen" +
        QByteArray::number(i) +
        "@example.de\r\nNOTE;ENCODING=QUOTED-PRINTABLE:Erste Zeile=0D=0AZweite "
        "Zeile, weich um=\r\nbrochen.\r\nPHOTO;ENCODING=BASE64;JPEG:/9j/4AAQSkZJRgABAQ"
        "AAAQABAAD/2wBDAAIBAQEBAQIBAQE\r\n";
    for (int line = 0; line < 20; ++line)
        text += " CAgICAgQDAgICAgUEBAMEBgUGBgYFBgYGBwkIBgcJBwYGCAsICQoKCgoKBggLDAsKDAkKCgr/\r\n";
    return text + "\r\nEND:VCARD\r\n";
}

QByteArray contact30(int i) {
    const QByteArray n = QByteArray::number(i);
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lovelace " + n + ";Ada;;;\r\nFN:Ada Lovelace " + n +
           "\r\nORG:Analytical Engines\\, Ltd.;Notes\r\nTITLE:Analyst\r\n"
           "item1.TEL;type=WORK;type=pref:+44 20 7946 " +
           n + "\r\nitem1.X-ABLabel:_$!<Work>!$_\r\nEMAIL;type=INTERNET;type=WORK:ada" + n +
           "@example.org\r\nitem2.ADR;type=HOME:;;12 St. James's Square;London;Westminster;SW1Y "
           "4JH;United Kingdom\r\nNOTE:A note that is long enough to be folded by a writer that "
           "follows the st\r\n andard\\, with escapes\\; and a line\\nbreak.\r\nEND:VCARD\r\n";
}

QByteArray contact40(int i) {
    const QByteArray n = QByteArray::number(i);
    return "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Simon Perreault " + n + "\r\nN:Perreault " + n +
           ";Simon;;;\r\nTEL;VALUE=uri;TYPE=\"work,voice\";PREF=1:tel:+1-418-656-" + n +
           "\r\nEMAIL;TYPE=work:simon" + n + "@viagenie.ca\r\nEND:VCARD\r\n";
}

QString makeFile(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("contacts.vcf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    for (int i = 0; i < Contacts; ++i)
        file.write(i % 3 == 0 ? contact21(i) : i % 3 == 1 ? contact30(i) : contact40(i));
    return path;
}

const QTemporaryDir& folder() {
    static const QTemporaryDir dir;
    return dir;
}

const QString& contactsFile() {
    static const QString path = makeFile(folder());
    return path;
}

void BM_ReadContacts(benchmark::State& state) {
    const QString& path = contactsFile();
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("the file could not be read");
        VcardReader reader(file);
        int contacts = 0;
        while (const auto card = reader.next()) {
            const Contact contact = Contact::fromCard(*card);
            benchmark::DoNotOptimize(contact.phones.size());
            ++contacts;
        }
        if (contacts != Contacts)
            state.SkipWithError("not every contact was read");
        state.SetBytesProcessed(state.bytes_processed() + QFile(path).size());
    }
    state.counters["contacts"] = Contacts;
}
BENCHMARK(BM_ReadContacts)->Unit(benchmark::kMillisecond);

// Empty books in a new data file, with the program's own key maker and code page.
struct EmptyBooks {
    QTemporaryDir dir;
    DbConnection db;
    CodePage codePage = CodePage::windows1252();
    BookStore phones{db, Books::phones(), codePage, randomKeyString};
    BookStore emails{db, Books::emails(), codePage, randomKeyString};
    BookStore addresses{db, Books::addresses(), codePage, randomKeyString};
    BookStore cards{db, Books::businessCards(), codePage, randomKeyString};
    ContactImport import{db, {phones, emails, addresses, cards}};

    EmptyBooks() {
        const QString path = dir.filePath(DataFile::FileName);
        DataFile::make(path, QStringLiteral("pw"));
        db.open(path, QStringLiteral("pw"));
    }
};

// Reading, mapping to the four books, the checks and the search for duplicates.
void BM_PlanContacts(benchmark::State& state) {
    EmptyBooks books;
    for (auto _ : state) {
        const auto plan = books.import.plan(contactsFile());
        if (!plan)
            state.SkipWithError("the plan did not finish");
        qint64 records = 0;
        for (const auto& book : plan->books)
            records += book.size();
        state.counters["records"] = double(records);
    }
}
BENCHMARK(BM_PlanContacts)->Unit(benchmark::kMillisecond)->Iterations(1);

// Adding the planned records in one transaction, each encrypted field under a fresh key.
void BM_StoreContacts(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        EmptyBooks books;
        const auto plan = books.import.plan(contactsFile());
        state.ResumeTiming();
        if (!plan || !books.import.store(*plan, {true, true, true, true}))
            state.SkipWithError("the store did not finish");
    }
}
BENCHMARK(BM_StoreContacts)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory of the process: %.1f MB (file %.1f MB)\n", usage.ru_maxrss / 1024.0,
                QFile(contactsFile()).size() / 1048576.0);
    benchmark::Shutdown();
    return 0;
}
