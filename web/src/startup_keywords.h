// The drive keywords lx36web is started with (--keyword-file, LX36_KEYWORDS), set on the unit
// before the page is served; the page may set others later.
#ifndef LX36WEB_STARTUP_KEYWORDS_H
#define LX36WEB_STARTUP_KEYWORDS_H

#include <string>

#include "controller_link.h"
#include "lx36host/keyword_sources.h"

namespace lx36web {

// Sets each keyword through the link. False with a message naming the drive, never the digits.
bool SetStartupKeywords(ControllerLink& link, const lx36host::DriveKeywords& keywords, std::string* error);

}  // namespace lx36web

#endif
