#pragma once

#include "net/UrlOpener.h"

#include <QString>

namespace WebAddress {

// Opens the maker's web address (a setting) through the opener. Only an http or https address
// with a host is handed on (a bare host name is taken as https): the desktop would open a file path
// or other scheme as well, and the link is meant to show a web site and nothing else. Returns
// whether it was handed on.
bool open(UrlOpener& opener, const QString& address);

} // namespace WebAddress
