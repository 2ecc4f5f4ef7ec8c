// The page's own files (web/page/), compiled into lx36web so it serves them from any folder.
#ifndef LX36WEB_PAGE_ASSETS_H
#define LX36WEB_PAGE_ASSETS_H

#include <cstddef>

namespace lx36web {

struct PageAsset {
  const char* path;  // "/index.html"
  const char* contentType;
  const unsigned char* data;
  size_t size;
};

// Generated at build time by embed_page.cmake.
const PageAsset* PageAssets(size_t* count);

}  // namespace lx36web

#endif
