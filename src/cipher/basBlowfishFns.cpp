#include "cipher/basBlowfishFns.h"

#include "cipher/CodePage.h"
#include "cipher/basBlfArrays.h"
#include "cipher/basBlowfish.h"

#include <random>

namespace {

constexpr int BlockSize = 8;

template <typename Transform>
QString transformBlocks(const QString& text, const CodePage& codePage, Transform transform) {
    // A stored text whose length is not a multiple of 8 keeps spaces in its last places.
    QString result(text.size(), u' ');
    for (qsizetype start = 0; start + BlockSize <= text.size(); start += BlockSize) {
        // The piece's own copy of the text is overwritten too: when enciphering it is plain text.
        QString characters = text.mid(start, BlockSize);
        QByteArray piece = codePage.toBytes(characters);
        characters.fill(QChar(0));
        transform(reinterpret_cast<std::uint8_t*>(piece.data()));
        // Written in place, and the block overwritten: a decrypted block leaves no copy behind.
        for (int i = 0; i < BlockSize; ++i)
            result[start + i] = codePage.toChar(std::uint8_t(piece[i]));
        piece.fill(0);
    }
    return result;
}

} // namespace

QByteArray TextToKeyBytes(const QString& text, const CodePage& codePage) {
    return codePage.toBytes(text);
}

QString EncryptText(const QString& text, const CodePage& codePage) {
    const int pad = BlockSize - int(text.size() % BlockSize);
    QString padded = text + QString(pad, QChar(pad));
    QString stored =
        transformBlocks(padded, codePage, [](std::uint8_t* block) { EncryptBlockBytes(block); });
    padded.fill(QChar(0)); // the plain text's working copy
    return stored;
}

QString DecryptText(const QString& text, const CodePage& codePage) {
    return DecryptText(text, codePage, blowfishState());
}

QString DecryptText(const QString& text, const CodePage& codePage, const BlowfishState& state) {
    if (text.isEmpty())
        return QString();
    QString result = transformBlocks(
        text, codePage, [&state](std::uint8_t* block) { DecryptBlockBytes(state, block); });
    int pad = result.back().unicode();
    if (pad > BlockSize)
        pad = 0;
    result.chop(pad);
    return result;
}

QString randomKeyString() {
    // A cryptographically secure source: keys made from the clock could be guessed from the
    // time of the save.
    static constexpr int Length = 16;
    std::random_device source;
    std::uniform_int_distribution<int> selector(1, 3);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> letter(0, 25);
    QString key;
    key.reserve(Length);
    for (int i = 0; i < Length; ++i) {
        switch (selector(source)) {
        case 1:
            key += QChar(u'0' + digit(source));
            break;
        case 2:
            key += QChar(u'A' + letter(source));
            break;
        default:
            key += QChar(u'a' + letter(source));
            break;
        }
    }
    return key;
}
