// The front end in a browser (Emscripten builds only): the frame loop runs on
// the page's animation frames, the page's focus reaches the game, and the
// drive protocol is a function the page calls (web/pre.js wraps it as
// Module.dressupDrive). With ?drive in the address the game keeps the drive
// mode's fixed clock and moves only when a command advances it, so the
// desktop's drive scripts replay the same way in the browser; without it the
// game runs in real time and commands act between frames.
#if defined(__EMSCRIPTEN__)

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/front/app.h"
#include "engine/front/web.h"

namespace engine {
namespace {

// A blocking GET of one file into the in-memory file system. The page's
// prefetch (pre.js) normally has the file already; this covers what is needed
// before it got there. Binary through a synchronous request needs the
// "x-user-defined" trick: a window may not ask for an ArrayBuffer that way.
EM_JS(int, dressup_fetch_sync, (const char* url, const char* path), {
  var u = UTF8ToString(url), p = UTF8ToString(path);
  try {
    var xhr = new XMLHttpRequest();
    xhr.open('GET', u, false);
    xhr.overrideMimeType('text/plain; charset=x-user-defined');
    xhr.send(null);
    if (xhr.status !== 200 && xhr.status !== 0) return 0;
    var text = xhr.responseText, bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    FS.mkdirTree(p.substring(0, p.lastIndexOf('/')));
    FS.writeFile(p, bytes);
    return 1;
  } catch (e) {
    console.warn('cannot fetch ' + u + ': ' + e);
    return 0;
  }
});

// A new tab for the address, with no way back to this page (noopener), and
// only for web and mail addresses: an address from the data must not run
// script. window.open answers null under noopener, opened or not.
EM_JS(int, dressup_open_url, (const char* url), {
  var u = UTF8ToString(url);
  if (!/^(https?:|mailto:)/i.test(u)) return 0;
  window.open(u, '_blank', 'noopener,noreferrer');
  return 1;
});

}  // namespace

bool OpenUrlInBrowser(const std::string& url) { return dressup_open_url(url.c_str()) != 0; }

bool FetchStreamingFile(const std::string& path) {
  const std::string& root = Resources::StreamingRoot();
  if (path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 || path[root.size()] != '/') {
    return false;
  }
  const std::string rel = path.substr(root.size() + 1);
  if (rel.find("..") != std::string::npos) return false;
  const bool ok = dressup_fetch_sync(("streaming/" + rel).c_str(), path.c_str()) != 0;
  if (!ok) Log::Warn("streaming file '{}' is not on the server", rel);
  return ok;
}

void FrontApp::RunWeb() {
  // The page can always ask (the browser test reads panels and taps through
  // it); only with ?drive does the clock stand still between commands.
  webDrive_ = std::make_unique<DriveSession>(*this, (game_ && options_.show.empty()) ? game_->driveHooks() : nullptr);
  webLast_ = std::chrono::steady_clock::now();
  // Frame rate 0: the browser's own (requestAnimationFrame). simulate_infinite_loop
  // keeps Run's stack (and this object) alive for the life of the page.
  emscripten_set_main_loop_arg([](void* self) { static_cast<FrontApp*>(self)->WebFrame(); }, this, 0, 1);
}

void FrontApp::WebFrame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  const auto now = std::chrono::steady_clock::now();
  // A page in the background gets no frames; coming back, the game goes on
  // where it stopped rather than leaping over the time it was away.
  const double dt = std::clamp(std::chrono::duration<double>(now - webLast_).count(), 0.0, 0.25);
  webLast_ = now;
  if (options_.drive) {
    Draw();  // drive commands move the frames; the page only shows them
  } else {
    StepFrame(dt, true);
  }
  Present();
  quit_ = false;  // a page cannot close itself
}

std::string FrontApp::HandleWebDrive(const std::string& line) {
  if (!webDrive_) return R"({"ok":false,"error":"the game has not started"})";
  bool quit = false;
  std::string reply = webDrive_->HandleLine(line, &quit);
  // A page cannot close itself; quitting saves as losing focus does.
  if (quit && Application::isFocused()) SetFocus(false);
  return reply;
}

}  // namespace engine

extern "C" {

// The page's drive entry point: one JSON command in, the JSON reply out (valid
// until the next call).
EMSCRIPTEN_KEEPALIVE const char* dressup_drive(const char* line) {
  static std::string reply;
  engine::FrontApp* app = engine::FrontApp::Current();
  reply = app ? app->HandleWebDrive(line ? line : "") : R"({"ok":false,"error":"the game has not started"})";
  return reply.c_str();
}

// Page focus and visibility, delivered as they happen: a hidden page gets no
// animation frames, so SDL's queued window events would arrive too late.
EMSCRIPTEN_KEEPALIVE void dressup_page_focus(int focused) {
  if (engine::FrontApp* app = engine::FrontApp::Current()) app->SetFocus(focused != 0);
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
