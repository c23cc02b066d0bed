#include "data/health/SealedEntry.h"

#include <sodium.h>

namespace {

void wipeField(std::optional<SealedEntry::Field>& field) {
    if (!field)
        return;
    field->stored.fill(QChar(0));
    sodium_memzero(field->key.data(), size_t(field->key.size()));
    field.reset();
}

} // namespace

void SealedEntry::wipe() {
    wipeField(userName);
    wipeField(password);
}
