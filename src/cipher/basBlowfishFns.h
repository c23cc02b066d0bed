#pragma once

#include <QByteArray>
#include <QString>

class CodePage;
struct BlowfishState;

// The text field cipher: a text is padded to whole 8-character pieces and each piece is
// enciphered on its own (no chaining) under the key set last with BlowfishSetKey. Characters and
// bytes convert through the code page both ways.

// A key string's FieldKey: one byte per character.
QByteArray TextToKeyBytes(const QString& text, const CodePage& codePage);

// The stored form of a text: 8 * (n div 8 + 1) characters for n plain characters. Throws
// CodePageError for a character that the code page cannot hold.
QString EncryptText(const QString& text, const CodePage& codePage);

// The plain text of a stored form. The last character's code, when it is 1 to 8, says how many
// padding characters to strip. An empty stored text gives an empty text. The second form works
// under the key of the given state, for a worker thread that keeps a state of its own.
QString DecryptText(const QString& text, const CodePage& codePage);
QString DecryptText(const QString& text, const CodePage& codePage, const BlowfishState& state);

// A new key string: 16 characters from 0-9, A-Z and a-z.
QString randomKeyString();
