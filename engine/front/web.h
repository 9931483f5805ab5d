// What the front end does differently in a browser (web.cpp); on the desktop
// these are no-ops.
#pragma once

#include <string>

namespace engine {

// Streaming assets (sprite bundles, music) are not packed into the page's
// start-up download: a file under the streaming folder that is not there yet
// is fetched from the server (the page's "streaming/" folder) when it is first
// needed, unless the page's background prefetch already brought it. True
// when the file is now in place. Always false on the desktop.
#if defined(__EMSCRIPTEN__)
bool FetchStreamingFile(const std::string& path);
// Opens a web or mail address in a new tab; false for any other kind.
bool OpenUrlInBrowser(const std::string& url);
#else
inline bool FetchStreamingFile(const std::string&) { return false; }
#endif

}  // namespace engine
