/*
 * Turns stored addresses and print settings into label and envelope reports, and sends them to the
 * preview. A record is read from the address store, checked for fields that could not be
 * decrypted, and reduced to a postal address before a report is composed from it. Failures travel
 * as exceptions through all these steps; the caller catches them and has them put into words here.
 */
#include "ui/books/AddressPrinting.h"

#include "data/books/BookDescriptor.h"
#include "data/books/BookRecord.h"
#include "data/books/BookStore.h"
#include "data/db/DbError.h"
#include "report/AddressLabel.h"
#include "report/Envelope.h"
#include "report/LabelSheet.h"
#include "report/ReportError.h"
#include "report/ReportFitError.h"
#include "report/ReportRenderer.h"
#include "ui/widgets/PreviewPresenter.h"
#include "ui/window/Context.h"

#include <stdexcept>

namespace {

// The encrypted columns a label or an envelope prints, with their names in messages.
bool isPrinted(const QString& field) {
    // Unreadable fields are reported by field name, so the descriptor is searched for the column
    // behind it. A field outside these three columns, or an unknown name, does not stop the
    // printing.
    for (const FieldDescriptor& printed : Books::addresses().fields) {
        if (printed.name == field)
            return printed.column == u"z_g" || printed.column == u"z_b" || printed.column == u"z_e";
    }
    return false;
}

} // namespace

PrintSizes AddressPrinting::sizes(const PrintSizeTexts& stored) {
    return {PrintSizeCheck::inchesFromText(stored.labelLeftMargin),
            PrintSizeCheck::inchesFromText(stored.labelTopMargin),
            PrintSizeCheck::inchesFromText(stored.envelopeWidth),
            PrintSizeCheck::inchesFromText(stored.envelopeHeight)};
}

// Throws instead of printing a blank line where the text could not be decrypted. When all labels
// are printed, one such address stops the whole run.
PostalAddress AddressPrinting::postalAddress(const BookRecord& address) {
    for (const QString& field : address.unreadable) {
        if (isPrinted(field))
            throw std::runtime_error(QStringLiteral("The %1 of \"%2\" cannot be decrypted.")
                                         .arg(field, address.text(QStringLiteral("z_a")))
                                         .toStdString());
    }
    return {address.text(QStringLiteral("z_g")), address.text(QStringLiteral("z_b")),
            address.text(QStringLiteral("z_c")), address.text(QStringLiteral("z_n")),
            address.text(QStringLiteral("z_e")), address.text(QStringLiteral("z_f"))};
}

// No value when nothing is stored or when the return address is switched off for envelopes. A
// missing name, street or city line becomes an empty string.
std::optional<ReturnAddress>
AddressPrinting::returnAddress(const std::optional<StoredReturnAddress>& mine) {
    if (!mine || !mine->onEnvelopes)
        return std::nullopt;
    return ReturnAddress{mine->name.value_or(QString()), mine->street.value_or(QString()),
                         mine->cityState.value_or(QString()), mine->countryZip};
}

QString AddressPrinting::reason(const std::exception& error) {
    // Tested before ReportError, so a line that does not fit also gets the advice on what to
    // change.
    if (const auto* fit = dynamic_cast<const ReportFitError*>(&error))
        return fit->message() +
               QStringLiteral("\n\nChange the margins or the envelope's size under Print "
                              "Controls, or shorten the line in the address book.");
    if (const auto* report = dynamic_cast<const ReportError*>(&error))
        return report->message();
    if (const auto* db = dynamic_cast<const DbError*>(&error)) {
        const QString engine =
            QStringLiteral("%1 (error %2)").arg(db->description()).arg(db->number());
        if (db->isBusy())
            return QStringLiteral("The data file is in use by another program. Close the other "
                                  "program and try again.\n\n") +
                   engine;
        return QStringLiteral("The data file could not be read.\n\n") + engine;
    }
    // Reads the text as UTF-8, which is what toStdString wrote above, so accented letters in an
    // address title survive.
    return QString::fromStdString(error.what());
}

BookRecord AddressPrinting::address(qint64 id) const {
    // The id comes from a list loaded earlier, so the record may have been deleted since.
    const auto record = context_.store(Books::addresses()).read(id);
    if (!record)
        throw std::runtime_error("The address is no longer in the data file.");
    return *record;
}

// Every address goes onto the chosen label sheet, or one label per page as a single label.
ReportLayout AddressPrinting::labels(std::optional<qint64> selected) const {
    const PrintSizes margins = sizes(context_.printSettings().sizes());
    // With no selection value() throws, so the caller has to ask for one first unless all labels
    // are to be printed.
    if (!context_.printAllLabels())
        return AddressLabel::single(postalAddress(address(selected.value())), margins);
    QList<PostalAddress> all;
    for (const BookRecord& record : context_.store(Books::addresses()).readAll())
        all.append(postalAddress(record));
    // With a sheet chosen, the labels start at the position set in the context and the stored
    // margins are not used. A null sheet means one label per page, placed by those margins.
    if (const LabelTemplate* sheet = context_.labelSheet())
        return LabelSheet::compose(all, *sheet, context_.firstLabel());
    return AddressLabel::all(all, margins);
}

ReportLayout AddressPrinting::envelope(qint64 id) const {
    const PostalAddress to = postalAddress(address(id));
    const PrintSettingsStore& settings = context_.printSettings();
    return Envelope::compose(to, sizes(settings.sizes()), returnAddress(settings.returnAddress()));
}

void AddressPrinting::preview(const ReportLayout& report) const {
    PreviewPresenter& presenter = context_.previews();
    // Run for its checks alone: a report that does not fit the printer's page throws here, before
    // a preview window opens.
    ReportRenderer::paginate(report, presenter.printerPage());
    presenter.present(report);
}
