/*
 * Opens a field by setting its key in the caller's cipher state before decrypting, and reports a
 * refused key and unreadable text alike as no value.
 */
#include "data/health/SealedEntry.h"

#include "cipher/CodePage.h"
#include "cipher/basBlowfish.h"
#include "cipher/basBlowfishFns.h"

#include <sodium.h>

std::optional<QString> SealedEntry::Field::open(const CodePage& codePage,
                                                BlowfishState& state) const {
    if (!BlowfishSetKey(state, key))
        return std::nullopt;
    try {
        return DecryptText(stored, codePage, state);
    } catch (const CodePageError&) {
        return std::nullopt;
    }
}

void SealedEntry::Field::wipe() {
    stored.fill(QChar(0));
    sodium_memzero(key.data(), size_t(key.size()));
}

void SealedEntry::wipe() {
    for (std::optional<Field>* field : {&userName, &password}) {
        if (*field)
            (*field)->wipe();
        // Reset only after the wipe, as it would otherwise release the bytes unchanged.
        field->reset();
    }
}
