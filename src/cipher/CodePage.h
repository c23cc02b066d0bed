#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <stdexcept>

// A single-byte code page in which every one of the 256 bytes stands for exactly one character
// and that character converts back to the same byte. Encrypted fields are stored as the
// characters of their cipher bytes, so a data file can only be read with the code page it was
// written with.
class CodePage {
  public:
    // "windows-1252" (the default) or "ISO-8859-1"; letter case and "cp"/"windows-" spellings
    // are accepted. Throws std::invalid_argument for any other name.
    static CodePage named(const QString& name);
    static CodePage windows1252();

    QString name() const { return name_; }

    QChar toChar(std::uint8_t byte) const { return table_[byte]; }
    std::optional<std::uint8_t> toByte(QChar c) const;

    // The text's bytes; throws CodePageError for a character that the code page cannot hold.
    QByteArray toBytes(const QString& text) const;
    QString toText(const QByteArray& bytes) const;

    // The first character of the text that the code page cannot hold, if any. The saves use it
    // to refuse such a text instead of storing a substitute character.
    std::optional<QChar> firstUnencodable(const QString& text) const;
    // Every character of the text that the code page cannot hold, each once, in the order they
    // first appear; a character beyond U+FFFF is kept whole.
    QStringList unencodable(const QString& text) const;

  private:
    CodePage(QString name, const std::array<char16_t, 256>& table);

    QString name_;
    std::array<QChar, 256> table_;
};

class CodePageError : public std::runtime_error {
  public:
    explicit CodePageError(QChar c);
    QChar character() const { return character_; }

  private:
    QChar character_;
};
