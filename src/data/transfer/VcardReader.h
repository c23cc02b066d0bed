#pragma once

#include "data/transfer/VcardCard.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

class QIODevice;

// Reads the contacts of a vCard file (2.1, 3.0 or 4.0) one at a time, as the programs that make
// such files write them: CRLF or LF line ends, folded lines, quoted-printable values with soft
// line breaks, character sets, a byte-order mark. Pictures, sounds and keys are passed over as
// they stream by: the reader never holds more than the contact it is reading.
class VcardReader {
  public:
    // A file that is not vCard at all; nothing of it can be read.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    struct LeftOut {
        int line = 0; // the line of the contact's BEGIN:VCARD
        QString reason;
    };

    explicit VcardReader(QIODevice& device);

    // The next whole contact, or no value at the end of the file. Throws Error when the file
    // does not begin as a vCard file.
    std::optional<VcardCard> next();

    // Contacts that were not read because they had no end before the next one began.
    const QList<LeftOut>& leftOut() const { return leftOut_; }
    // The line of the contact in which the file breaks off, or 0 when it ends whole.
    int brokenAt() const { return brokenAt_; }
    // How far the reading has come, in bytes of the file.
    qint64 position() const;

  private:
    // One line of the file without its line end, read in pieces so that a picture's very long
    // line is never held when the property is passed over.
    bool readPhysical(QByteArray& line);
    void discardRestOfLine();
    // Whether the line continues the property being gathered (a fold, a soft line break, or the
    // bare base64 lines that 2.1 writers put under a picture); if so it is taken.
    bool continues(const QByteArray& line);
    void begin(const QByteArray& line, int number);
    // Handles the gathered property; true when it ended a contact.
    bool finish();
    void take(const QByteArray& logical, int number);
    [[noreturn]] void notVcard(int number, const QByteArray& logical) const;

    QIODevice& device_;
    int lineNumber_ = 0;
    bool started_ = false; // a BEGIN:VCARD has been seen
    bool atEnd_ = false;   // the file has been read to its end
    QByteArray pending_;   // the property being gathered
    int pendingLine_ = 0;
    bool pendingQp_ = false; // quoted-printable: a final "=" is a soft line break
    bool pendingSkip_ = false;
    bool pendingBase64_ = false;
    bool lineCut_ = false; // the last piece read did not reach the line's end
    std::optional<VcardCard> current_;
    std::optional<VcardCard> done_;
    QList<LeftOut> leftOut_;
    int brokenAt_ = 0;
};
