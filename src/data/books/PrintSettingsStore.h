#pragma once

#include <QString>
#include <optional>

class DbConnection;

// The four print sizes as the data file holds them, as text of decimal inches. Printing turns
// them into numbers and refuses what is not one.
struct PrintSizeTexts {
    QString labelLeftMargin; // z_add_label_width
    QString labelTopMargin;  // z_add_label_height
    QString envelopeWidth;   // z_add_envel_width
    QString envelopeHeight;  // z_add_envel_height
};

// The sender's address for envelopes. A Null line has no value.
struct StoredReturnAddress {
    std::optional<QString> name;       // z_my_name
    std::optional<QString> street;     // z_street_apt
    std::optional<QString> cityState;  // z_city_state
    std::optional<QString> countryZip; // z_country_zip: never written by the program
    bool onEnvelopes = false;          // z_show_return_YN
};

// The one-row tables behind the Print Features panel: tblPrintSizes (supplied with the data
// file; never inserted or deleted) and tblMyAddress (appended by the first save).
class PrintSettingsStore {
  public:
    explicit PrintSettingsStore(DbConnection& db) : db_(db) {}

    // The first row of tblPrintSizes. A table without a row is a DbError.
    PrintSizeTexts sizes() const;
    // The first row of tblMyAddress, or no value while the table is empty.
    std::optional<StoredReturnAddress> returnAddress() const;

    // Writes the sizes whose text is not empty into the first row; an empty text leaves its
    // column as it is.
    void saveSizes(const PrintSizeTexts& typed);
    // Writes the three lines and the switch, appending the row when the table is empty. An
    // empty line is stored as empty text, so a line can be cleared; z_country_zip is left alone.
    void saveReturnAddress(const QString& name, const QString& street, const QString& cityState,
                           bool onEnvelopes);

  private:
    DbConnection& db_;
};
