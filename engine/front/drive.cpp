/*
 * Drives the game from text: a JSON command goes into HandleLine, Handle picks the branch by
 * "cmd", and a JSON reply comes back as text. Tap, Drag and Type feed the pointer or SDL's event
 * queue and then step frames themselves, so a reply describes the game after it has reacted. Those
 * frames may destroy objects, so a path is copied before them or the object is held weakly across
 * them. Most lookups go through Resolve, and questions about panels, toasts, ads or preferences go
 * to the DriveHooks object.
 */
#include "engine/front/drive.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <filesystem>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/components.h"
#include "engine/core/pointer.h"
#include "engine/core/text_layout.h"
#include "engine/core/time.h"
#include "engine/front/app.h"
#include "engine/front/services.h"

namespace engine {

using nlohmann::json;

json DriveOk() { return json{{"ok", true}}; }
json DriveError(const std::string& message) { return json{{"ok", false}, {"error", message}}; }

json DriveHooks::NotAvailable(const std::string& what) { return DriveError(what + " not available"); }

// Without a panel controller no name can be found, so a command that gives "panel" fails in
// Resolve with this text.
GameObject* DriveHooks::FindPanel(const std::string& name, std::string* error) {
  if (error) *error = "panels not available (no panel controller), cannot find panel '" + name + "'";
  return nullptr;
}
json DriveHooks::Panels() { return NotAvailable("panels"); }
json DriveHooks::Toasts() { return NotAvailable("toasts"); }
json DriveHooks::Events() { return NotAvailable("analytics events"); }
json DriveHooks::Prefs(const json&) { return NotAvailable("preference store"); }
json DriveHooks::Ads(const json&) { return NotAvailable("ad service"); }
// Null rather than an error object means "not my command"; Handle then answers that the command is
// unknown.
json DriveHooks::Extra(const std::string&, const json&) { return nullptr; }

// A null `hooks` falls back to the session's own default object, so hooks_ needs no null check
// later. The plain pointer is kept: hooks passed in must outlive the session.
DriveSession::DriveSession(FrontApp& app, DriveHooks* hooks) : app_(app), hooks_(hooks ? hooks : &defaultHooks_) {}

// Bad JSON and standard exceptions both end as an error reply, so one broken command does not end
// the session. This also covers optional fields of the wrong type: "state": 5 makes json's value()
// throw, and the caller reads "command failed".
std::string DriveSession::HandleLine(const std::string& line, bool* quit) {
  json reply;
  try {
    const json command = json::parse(line);
    reply = Handle(command, quit);
  } catch (const json::parse_error& e) {
    reply = DriveError(std::string("not a JSON object: ") + e.what());
  } catch (const std::exception& e) {
    // The session goes on; the log says where it broke.
    Log::Error("drive command {} threw: {}", line.substr(0, 200), e.what());
    reply = DriveError(std::string("command failed: ") + e.what());
  }
  // Object names and typed text may hold invalid UTF-8, on which a strict dump would throw, here
  // outside the try block. The replace handler writes a substitute character instead.
  return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {

std::string NowText() {
  const CivilTime t = WallClock::Now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

json Vec(Vector2 v) { return json::array({v.x, v.y}); }
json Vec(Vector3 v) { return json::array({v.x, v.y, v.z}); }

// The highest inactive object from `obj` up, for error messages.
const GameObject* InactiveCause(const GameObject& obj) {
  const GameObject* cause = nullptr;
  for (const GameObject* o = &obj; o; o = o->parent()) {
    // No early exit: each inactive ancestor overwrites the one before, so the one nearest the root
    // is left at the end.
    if (!o->activeSelf()) cause = o;
  }
  return cause;
}

// Quoted numbers and booleans are refused. `out` keeps its old value when the key is missing or
// not a number.
bool Number(const json& c, const char* key, double& out) {
  auto it = c.find(key);
  if (it == c.end() || !it->is_number()) return false;
  out = it->get<double>();
  return std::isfinite(out);
}

}  // namespace

// Searches the whole scene, or only below a panel's root when "panel" is given; a null "panel"
// counts as not given. `error` must not be null, as it is written without a check.
GameObject* DriveSession::Resolve(const json& c, std::string* error) {
  auto pathIt = c.find("path");
  if (pathIt == c.end() || !pathIt->is_string()) {
    *error = "\"path\" (text) is required";
    return nullptr;
  }
  const std::string path = pathIt->get<std::string>();
  auto panelIt = c.find("panel");
  if (panelIt != c.end() && !panelIt->is_null()) {
    if (!panelIt->is_string()) {
      *error = "\"panel\" must be a panel name";
      return nullptr;
    }
    const std::string panel = panelIt->get<std::string>();
    GameObject* root = hooks_->FindPanel(panel, error);
    if (!root) return nullptr;
    GameObject* obj = root->Find(path);
    if (!obj) *error = "no object '" + path + "' below panel '" + panel + "' (" + root->Path() + ")";
    return obj;
  }
  GameObject* obj = app_.scene().Find(path);
  if (!obj) *error = "no object '" + path + "' in the scene";
  return obj;
}

// Built-in names are tried first and the hooks' Extra last, so a hook cannot replace a built-in
// command. `quit` is written by the "quit" command alone.
json DriveSession::Handle(const json& c, bool* quit) {
  if (!c.is_object()) return DriveError("a command is a JSON object with \"cmd\"");
  auto cmdIt = c.find("cmd");
  if (cmdIt == c.end() || !cmdIt->is_string()) return DriveError("\"cmd\" (text) is required");
  const std::string cmd = cmdIt->get<std::string>();

  if (cmd == "advance") {
    double s = 0;
    if (!Number(c, "seconds", s) || s < 0 || s > 86400) return DriveError("\"seconds\" must be a number from 0 to 86400");
    // Worked out beforehand, so that a smaller count from the run shows that it stopped early.
    const int requested = FrontApp::FramesFor(s);
    const int frames = app_.AdvanceSeconds(s);
    json r = DriveOk();
    r["frames"] = frames;  // those that ran: fewer when something quit the game meanwhile
    if (frames < requested) {
      r["requested"] = requested;
      r["quit"] = true;
    }
    r["time"] = Time::timeAsDouble();
    r["frame"] = Time::frameCount();
    r["now"] = NowText();
    return r;
  }
  if (cmd == "frames") {
    double n = 0;
    // JSON 3.0 passes and 2.5 does not. The upper bound also keeps the cast to int below in range.
    if (!Number(c, "n", n) || n < 0 || n > 5184000 || n != std::floor(n)) {
      return DriveError("\"n\" must be a whole number of frames (0 or more)");
    }
    const int requested = static_cast<int>(n);
    const int frames = app_.RunFrames(requested);
    json r = DriveOk();
    r["frames"] = frames;
    if (frames < requested) {
      r["requested"] = requested;
      r["quit"] = true;
    }
    r["time"] = Time::timeAsDouble();
    r["frame"] = Time::frameCount();
    return r;
  }
  if (cmd == "tap") return Tap(c);
  if (cmd == "targets") return Targets();
  if (cmd == "drag") return Drag(c);
  if (cmd == "query") return Query(c);
  if (cmd == "type") return Type(c);
  if (cmd == "back") {
    // The path is read before the frame runs: the press may close the window.
    Button* b = app_.PressBack();
    const json pressed = b ? json(b->gameObject()->Path()) : json(nullptr);
    // One frame lets the press take effect before the reply; a null "pressed" means that PressBack
    // found no button.
    app_.StepFrame(FrontApp::kFixedStep, false);
    json r = DriveOk();
    r["pressed"] = pressed;
    return r;
  }
  if (cmd == "panels") return hooks_->Panels();
  if (cmd == "toasts") return hooks_->Toasts();
  if (cmd == "events") return hooks_->Events();
  if (cmd == "prefs") return hooks_->Prefs(c);
  if (cmd == "ads") return hooks_->Ads(c);
  if (cmd == "files") {
    hooks_->SettleFiles();
    return Files(c);
  }
  if (cmd == "clock") return Clock(c);
  if (cmd == "focus") {
    // A missing "state" becomes empty text, which the next line refuses.
    const std::string state = c.value("state", "");
    if (state != "lost" && state != "gained") return DriveError("\"state\" must be \"lost\" or \"gained\"");
    app_.SetFocus(state == "gained");
    json r = DriveOk();
    r["focused"] = Application::isFocused();
    return r;
  }
  if (cmd == "screenshot") {
    auto f = c.find("file");
    if (f == c.end() || !f->is_string() || f->get<std::string>().empty()) return DriveError("\"file\" (a path) is required");
    Picture pic;
    std::string err;
    const std::string source = c.value("source", "offscreen");
    if (source != "offscreen" && source != "window") return DriveError("\"source\" must be \"offscreen\" or \"window\"");
    const bool ok = source == "window" ? app_.CaptureWindow(pic, &err) : app_.Capture(pic, &err);
    // The file is written only after a successful capture, and `err` comes from whichever of the
    // two failed.
    if (!ok || !WritePng(pic, f->get<std::string>(), &err)) return DriveError(err);
    json r = DriveOk();
    r["file"] = f->get<std::string>();
    r["width"] = pic.width;
    r["height"] = pic.height;
    return r;
  }
  if (cmd == "quit") {
    *quit = true;
    // Only the flag is raised here: the reply still goes back, and ending the session is left to
    // the caller.
    return DriveOk();
  }
  json extra = hooks_->Extra(cmd, c);
  if (!extra.is_null()) return extra;
  return DriveError("unknown command '" + cmd + "'");
}

namespace {

// Pieces of at most `max` bytes, cut between code points.
std::vector<std::string> Chunks(const std::string& text, size_t max) {
  // `max` must have room for the longest code point (4 bytes in UTF-8); otherwise `end` would stay
  // at `start` and the outer loop would never finish.
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    for (size_t i = start; i < text.size();) {
      NextCodePoint(text, i);
      // `end` still marks the last code point that fitted. With max 31, 30 ASCII letters and then
      // a two-byte letter take i to 32, so the piece ends at 30 and the next one starts with that
      // letter.
      if (i - start > max) break;
      end = i;
    }
    out.push_back(text.substr(start, end - start));
    start = end;
  }
  return out;
}

// "ctrl+shift+Left" -> key and modifiers; false when the key name is unknown.
bool ParseKey(const std::string& spec, SDL_Keycode& key, Uint16& mod) {
  mod = KMOD_NONE;
  std::string rest = spec;
  for (;;) {
    const size_t plus = rest.find('+');
    // A plus at the very end is the key itself, not a separator: "ctrl++" first yields ctrl, then
    // leaves "+" as the key name.
    if (plus == std::string::npos || plus + 1 >= rest.size()) break;
    std::string m = rest.substr(0, plus);
    for (auto& ch : m) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (m == "ctrl") mod |= KMOD_LCTRL;
    else if (m == "shift") mod |= KMOD_LSHIFT;
    else if (m == "alt") mod |= KMOD_LALT;
    else return false;
    rest = rest.substr(plus + 1);
  }
  key = SDL_GetKeyFromName(rest.c_str());
  return key != SDLK_UNKNOWN;
}

}  // namespace

// The command's fields and the focused input field are checked before anything changes, so a
// refused command leaves the game as it was. After that the order is fixed: clipboard, replace,
// text, composition, keys, submit, one frame. An event SDL does not take throws in the middle, and
// what was done before it stays done.
json DriveSession::Type(const json& c) {
  // False only when the key is there but is not text; a missing key is fine and leaves `out`
  // empty.
  auto str = [&](const char* key, std::string& out) {
    auto it = c.find(key);
    if (it == c.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
  };
  std::string text, compose, clipboard;
  if (!str("text", text)) return DriveError("\"text\" must be text");
  if (!str("compose", compose)) return DriveError("\"compose\" must be text");
  if (!str("clipboard", clipboard)) return DriveError("\"clipboard\" must be text");
  // Presence is kept apart from content: an empty "compose" still sends an editing event with no
  // text, while a missing one sends none.
  const bool hasText = c.contains("text"), hasCompose = c.contains("compose");
  std::vector<std::string> keys;
  if (auto k = c.find("keys"); k != c.end()) {
    if (!k->is_array()) return DriveError("\"keys\" must be a list of key names");
    for (auto& v : *k) {
      if (!v.is_string()) return DriveError("\"keys\" must be a list of key names");
      keys.push_back(v.get<std::string>());
    }
  }
  // "replace" or "submit" is enough on its own, but "clipboard" alone is not.
  if (!hasText && !hasCompose && keys.empty() && !c.value("replace", false) && !c.value("submit", false)) {
    return DriveError("\"text\", \"compose\" or \"keys\" is required");
  }
  // Below zero means "not given", which is why a given index must be 0 or more.
  double cursor = -1;
  if (c.contains("cursor") && (!Number(c, "cursor", cursor) || cursor < 0)) {
    return DriveError("\"cursor\" must be a code point index");
  }
  // All names are parsed before the first event is pushed, so a misspelt last key does not leave
  // half of the input typed.
  std::vector<std::pair<SDL_Keycode, Uint16>> parsed;
  for (const auto& k : keys) {
    SDL_Keycode key;
    Uint16 mod;
    if (!ParseKey(k, key, mod)) return DriveError("unknown key '" + k + "' (names as SDL spells them: Left, Home, Backspace, ctrl+a)");
    parsed.emplace_back(key, mod);
  }
  // Keys may close the field's window (Enter submits), and the frame below
  // then destroys it: hold it weakly.
  Weak<InputField> field = InputField::Focused();
  if (!field) return DriveError("no input field is being edited (tap one first)");
  const std::string path = field->gameObject()->Path();
  // Set ahead of the keys, so that a paste shortcut among them finds this text.
  if (c.contains("clipboard")) Services::SetClipboard(clipboard);
  if (c.value("replace", false)) field->SetText("");
  // Everything goes through SDL's queue and the front end's event handling,
  // as from a keyboard and an input method.
  app_.DeliverEvents();
  auto push = [&](SDL_Event& e) {
    // SDL returns 0 for an event that a filter dropped and a negative number for an error, so only
    // 1 counts as queued. HandleLine turns the throw into an error reply.
    if (SDL_PushEvent(&e) != 1) {
      throw std::runtime_error(std::string("SDL did not take the event (is text input on?): ") + SDL_GetError());
    }
  };
  // One byte less than the event's buffer: the zeroed event then always keeps a terminating zero
  // after the copied piece.
  for (const std::string& piece : Chunks(text, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1)) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::memcpy(e.text.text, piece.data(), piece.size());
    push(e);
  }
  if (hasCompose) {
    SDL_Event e{};
    // Without "cursor" the caret goes to the end of the composition, counted in code points: two
    // three-byte characters give 2, not 6.
    const int start = cursor >= 0 ? static_cast<int>(cursor) : static_cast<int>(CodePointCount(compose));
    // Strictly less, again to keep the terminating zero. Longer text travels as a heap copy, which
    // by SDL's rules the receiver of the event frees with SDL_free.
    if (compose.size() < SDL_TEXTEDITINGEVENT_TEXT_SIZE) {
      e.type = SDL_TEXTEDITING;
      std::memcpy(e.edit.text, compose.data(), compose.size());
      e.edit.start = start;
    } else {
      e.type = SDL_TEXTEDITING_EXT;
      e.editExt.text = SDL_strdup(compose.c_str());
      e.editExt.start = start;
    }
    push(e);
  }
  // Each key goes down and up before the next one, with its modifiers carried in the event itself
  // and not taken from the keyboard's state.
  for (auto [key, mod] : parsed) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    push(e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    push(e);
  }
  app_.DeliverEvents();
  // Submitting waits until the queued input has been delivered; ending the edit earlier would
  // leave that input without its field.
  if (c.value("submit", false)) {
    // Asked for again because the keys just delivered may have ended the editing already or moved
    // it to another field.
    if (InputField* still = InputField::Focused()) still->DeactivateInputField();
  }
  app_.StepFrame(FrontApp::kFixedStep, false);
  json r = DriveOk();
  r["field"] = path;
  r["clipboard"] = Services::Clipboard();
  // Null when the keys or the frame destroyed the field; the reply then ends with "exists" false
  // and the path read earlier.
  InputField* f = field.get();
  r["exists"] = f != nullptr;
  if (!f) return r;
  r["text"] = f->text();
  r["caret"] = f->caretPosition();
  // The anchor may lie on either side of the caret: anchor 5 and caret 2 give [2, 5]. Two equal
  // numbers mean that nothing is selected.
  r["selection"] = json::array({std::min(f->selectionAnchor(), f->caretPosition()),
                                std::max(f->selectionAnchor(), f->caretPosition())});
  r["composition"] = f->composition();
  r["editing"] = f->isFocused();
  return r;
}

// Taps a bare screen point. Unlike Tap by path it expects no particular object, so hitting nothing
// is still an ok reply, with "hit" null.
json DriveSession::TapAt(const json& c) {
  double x = 0, y = 0;
  if (!Number(c, "x", x) || !Number(c, "y", y)) return DriveError("\"path\", or \"x\" and \"y\" (screen pixels, y up), is required");
  // Layout runs before the hit test, so that the ray meets objects where they now belong.
  app_.scene().RunLayout();
  const Vector2 at(static_cast<float>(x), static_cast<float>(y));
  if (x < 0 || y < 0 || x > app_.screenWidth() || y > app_.screenHeight()) {
    return DriveError("(" + std::to_string(x) + ", " + std::to_string(y) + ") lies off screen");
  }
  GameObject* hit = RaycastTop(app_.scene(), at);
  // Copied now, as the frames below may destroy the object.
  const std::string hitPath = hit ? hit->Path() : std::string();
  app_.pointer().PointerDown(at);
  app_.StepFrame(FrontApp::kFixedStep, false);
  app_.pointer().PointerUp(at);
  app_.StepFrame(FrontApp::kFixedStep, false);
  json r = DriveOk();
  r["hit"] = hit ? json(hitPath) : json(nullptr);
  r["x"] = at.x;
  r["y"] = at.y;
  return r;
}

// Lists the active objects that a tap or drag at their own centre would really reach, by the same
// hit test that Tap uses. What is covered or off screen at its centre is left out.
json DriveSession::Targets() {
  app_.scene().RunLayout();
  const float w = static_cast<float>(app_.screenWidth()), h = static_cast<float>(app_.screenHeight());
  json list = json::array();
  std::vector<GameObject*> pending;
  // Pushed in reverse because the stack is read from its end: the first root comes out first, and
  // each object is followed by its children in order.
  for (auto it = app_.scene().roots().rbegin(); it != app_.scene().roots().rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    GameObject* obj = pending.back();
    pending.pop_back();
    // Children are pushed only past this check, so everything below an inactive object is skipped
    // and activeSelf is enough.
    if (obj->IsDestroyed() || !obj->activeSelf()) continue;
    for (auto it = obj->children().rbegin(); it != obj->children().rend(); ++it) pending.push_back(it->get());
    bool taps = false, drags = false, refuses = false;
    for (const auto& comp : obj->components()) {
      Component* k = comp.get();
      if (!k->isActiveAndEnabled()) continue;
      if (auto* sel = dynamic_cast<Selectable*>(k)) {
        (sel->IsInteractable() ? taps : refuses) = true;
      } else if (dynamic_cast<IPointerClickHandler*>(k) || dynamic_cast<IPointerDownHandler*>(k)) {
        taps = true;
      }
      if (dynamic_cast<IDragHandler*>(k)) drags = true;
    }
    if (refuses) taps = false;  // a button that is not interactable ignores the tap
    if (!taps && !drags) continue;
    const Vector2 at = PointerInput::ScreenCenterOf(*obj);
    // Written as a negated "inside" test, so a centre that is not a number is skipped as well.
    if (!(at.x >= 0 && at.y >= 0 && at.x <= w && at.y <= h)) continue;
    GameObject* hit = RaycastTop(app_.scene(), at);
    if (!hit) continue;
    // Reached as the pointer would reach it: the press (or the click) and
    // the drag go to the nearest handler from the object hit upwards.
    GameObject* press = FindPressObject(hit);
    if (!press) press = FindHandlerObject<IPointerClickHandler>(hit);
    json kinds = json::array();
    // For a button whose icon is hit, the search climbs from the icon to the button and the button
    // is listed. If an overlay is hit instead, the search ends elsewhere and the button is not.
    if (taps && press == obj) kinds.push_back("tap");
    if (drags && FindHandlerObject<IDragHandler>(hit) == obj) kinds.push_back("drag");
    if (kinds.empty()) continue;
    const std::string path = obj->Path();
    // "unique" tells whether the path leads back to this very object. Where same-named siblings
    // share a path, those that Find does not return are reached by "x" and "y".
    list.push_back({{"path", path}, {"kinds", kinds}, {"x", at.x}, {"y", at.y},
                    {"unique", app_.scene().Find(path) == obj}});
  }
  json r = DriveOk();
  r["targets"] = list;
  return r;
}

json DriveSession::Tap(const json& c) {
  // "panel" without "path" still goes to Resolve, which answers that "path" is required.
  if (!c.contains("path") && !c.contains("panel")) return TapAt(c);
  std::string err;
  GameObject* obj = Resolve(c, &err);
  if (!obj) return DriveError(err);
  if (!obj->activeInHierarchy()) {
    // The ancestor is named only when it is not the object itself.
    const GameObject* cause = InactiveCause(*obj);
    return DriveError("'" + obj->Path() + "' is inactive" +
                      (cause && cause != obj ? " (inactive ancestor '" + cause->Path() + "')" : std::string()));
  }
  app_.scene().RunLayout();
  const Vector2 at = PointerInput::ScreenCenterOf(*obj);
  const float w = static_cast<float>(app_.screenWidth()), h = static_cast<float>(app_.screenHeight());
  if (at.x < 0 || at.y < 0 || at.x > w || at.y > h) {
    return DriveError("the centre of '" + obj->Path() + "' lies off screen at (" + std::to_string(at.x) + ", " +
                      std::to_string(at.y) + ")");
  }
  GameObject* hit = RaycastTop(app_.scene(), at);
  if (!hit) {
    // Tells two reasons for hitting nothing apart: a canvas group that blocks the object, or no
    // raycast target at that point.
    if (!CanvasGroup::AllowsRaycasts(*obj)) {
      return DriveError("'" + obj->Path() + "' does not take input (a canvas group above it blocks raycasts)");
    }
    return DriveError("nothing takes input at the centre of '" + obj->Path() + "' (no raycast target there)");
  }
  // The object itself, one of its children, or (for a label or icon that
  // takes no input of its own) the ancestor that handles it may take the
  // press; anything else covers it.
  if (!hit->IsChildOf(obj) && !obj->IsChildOf(hit)) {
    return DriveError("'" + obj->Path() + "' is covered by '" + hit->Path() + "'");
  }
  // Press, one frame, release, one frame: the real input path, hit test
  // included. The tap may close the window, and its objects are freed.
  const Weak<GameObject> hitLeft(hit), objLeft(obj);
  app_.pointer().PointerDown(at);
  app_.StepFrame(FrontApp::kFixedStep, false);
  app_.pointer().PointerUp(at);
  app_.StepFrame(FrontApp::kFixedStep, false);
  json r = DriveOk();
  // Read after both frames, so an object that was moved in the tree reports its new path.
  r["hit"] = hitLeft ? json(hitLeft->Path()) : json("<destroyed>");
  r["target"] = objLeft ? json(objLeft->Path()) : json("<destroyed>");
  r["x"] = at.x;
  r["y"] = at.y;
  return r;
}

json DriveSession::Drag(const json& c) {
  // From an object's centre, or from a screen point ({"x","y"}).
  const bool atPoint = !c.contains("path") && !c.contains("panel");
  GameObject* obj = nullptr;
  double px = 0, py = 0;
  if (atPoint) {
    if (!Number(c, "x", px) || !Number(c, "y", py)) return DriveError("\"path\", or \"x\" and \"y\" (screen pixels, y up), is required");
  } else {
    std::string err;
    obj = Resolve(c, &err);
    if (!obj) return DriveError(err);
    if (!obj->activeInHierarchy()) return DriveError("'" + obj->Path() + "' is inactive");
  }
  double dx = 0, dy = 0;
  if (!Number(c, "dx", dx) || !Number(c, "dy", dy)) return DriveError("\"dx\" and \"dy\" (screen pixels, y up) are required");
  double stepsD = 8;
  // At least 1, so the division below never meets zero. A fraction is cut off: 2.5 gives 2 steps.
  if (c.contains("steps") && (!Number(c, "steps", stepsD) || stepsD < 1 || stepsD > 600)) {
    return DriveError("\"steps\" must be 1 to 600");
  }
  const int steps = static_cast<int>(stepsD);
  app_.scene().RunLayout();
  const Vector2 from = atPoint ? Vector2(static_cast<float>(px), static_cast<float>(py)) : PointerInput::ScreenCenterOf(*obj);
  GameObject* hit = RaycastTop(app_.scene(), from);
  if (!hit) {
    return DriveError(atPoint ? "nothing takes input at (" + std::to_string(px) + ", " + std::to_string(py) + ")"
                              : "nothing takes input at the centre of '" + obj->Path() + "'");
  }
  // A drag from a point has no expected object, so the cover check is skipped.
  if (obj && !hit->IsChildOf(obj) && !obj->IsChildOf(hit)) {
    return DriveError("'" + obj->Path() + "' is covered by '" + hit->Path() + "'");
  }
  const std::string pressed = hit->Path();
  const Vector2 to(from.x + static_cast<float>(dx), from.y + static_cast<float>(dy));
  app_.pointer().PointerDown(from);
  app_.StepFrame(FrontApp::kFixedStep, false);
  for (int i = 1; i <= steps; ++i) {
    // Starts at 1/steps, as the press already happened at `from`. With dx 80 and 8 steps the
    // pointer moves 10 pixels a frame, and t is exactly 1 on the last.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    app_.pointer().PointerMove(Vector2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    app_.StepFrame(FrontApp::kFixedStep, false);
  }
  // Hit-tested before the release, because the release may move or destroy what lies there.
  GameObject* under = RaycastTop(app_.scene(), to);
  const std::string underPath = under ? under->Path() : std::string();
  app_.pointer().PointerUp(to);
  app_.StepFrame(FrontApp::kFixedStep, false);
  json r = DriveOk();
  r["pressed"] = pressed;
  r["dropOn"] = underPath.empty() ? json(nullptr) : json(underPath);
  r["from"] = Vec(from);
  r["to"] = Vec(to);
  return r;
}

json DriveSession::Query(const json& c) {
  std::string err;
  GameObject* obj = Resolve(c, &err);
  // A failed lookup is an answer, not an error: the reply is ok with "exists" false and the
  // reason, so a script can ask whether something is there.
  if (!obj) {
    json r = DriveOk();
    r["exists"] = false;
    r["reason"] = err;
    return r;
  }
  app_.scene().RunLayout();
  json r = DriveOk();
  r["exists"] = true;
  r["path"] = obj->Path();
  r["activeSelf"] = obj->activeSelf();
  r["activeInHierarchy"] = obj->activeInHierarchy();
  const float alpha = CanvasGroup::EffectiveAlpha(*obj);
  r["alpha"] = alpha;
  // Covers the active state and the group alpha only; an object that is covered or off screen
  // still counts as visible.
  r["visible"] = obj->activeInHierarchy() && alpha > 0;
  if (auto* sel = obj->GetComponent<Selectable>()) {
    r["interactable"] = sel->IsInteractable();
  } else {
    // Objects without a Selectable are judged by their active state and the canvas groups alone.
    r["interactable"] = obj->activeInHierarchy() && CanvasGroup::AllowsInteraction(*obj);
  }
  // An input field comes before a Text on the same object, so "text" is then the field's content.
  if (auto* field = obj->GetComponent<InputField>()) {
    r["text"] = field->text();
  } else if (auto* t = obj->GetComponent<Text>()) {
    r["text"] = t->text;
    r["fontSize"] = t->resolvedFontSize();  // the best-fit size when the text has one
  } else {
    r["text"] = nullptr;
  }
  if (auto* img = obj->GetComponent<Image>()) {
    json s;
    s["bundle"] = img->spriteRef.bundle;
    s["name"] = img->spriteRef.sprite;
    s["loaded"] = img->sprite && !img->sprite->released;
    s["decoded"] = img->sprite && img->sprite->texture != nullptr;  // drawn at least once
    if (img->type == Image::Type::Filled) r["fillAmount"] = img->fillAmount;
    // Null only when no sprite is named and none is set. A named sprite that is not there yet is
    // still reported, with "loaded" false.
    r["sprite"] = img->spriteRef.empty() && !img->sprite ? json(nullptr) : s;
    r["color"] = img->color.ToHtml();
  } else {
    r["sprite"] = nullptr;
  }
  if (auto* toggle = obj->GetComponent<Toggle>()) r["isOn"] = toggle->isOn();
  if (auto* slider = obj->GetComponent<Slider>()) r["value"] = slider->value();
  if (auto* scroll = obj->GetComponent<ScrollRect>()) r["scroll"] = Vec(scroll->normalizedPosition());
  if (auto* field = obj->GetComponent<InputField>()) {
    r["editing"] = field->isFocused();
    r["caret"] = field->caretPosition();
    r["selection"] = json::array({std::min(field->selectionAnchor(), field->caretPosition()),
                                  std::max(field->selectionAnchor(), field->caretPosition())});
    r["composition"] = field->composition();
    // The string held by the field's text component, given beside "text" so that the two can be
    // compared.
    if (const Text* shown = field->textComponent.get()) r["shown"] = shown->text;
  }
  RectTransform& t = obj->rect();
  r["anchoredPosition"] = Vec(t.anchoredPosition());
  r["size"] = Vec(t.size());
  r["screenPosition"] = Vec(WorldToScreen(t.position()));
  r["scale"] = Vec(t.localScale());
  r["rotationZ"] = t.localEulerAngles().z;
  json children = json::array();
  for (auto& child : obj->children()) {
    if (!child->IsDestroyed()) children.push_back(child->name());
  }
  r["children"] = children;
  return r;
}

// Lists one folder below the persistent data folder, in two stages: the text of "dir" is checked
// first, then the real location after links are resolved. A folder that cannot be resolved or
// listed gives an ok reply with "exists" false.
json DriveSession::Files(const json& c) {
  const std::string dir = c.value("dir", "");
  if (Resources::PersistentRoot().empty()) return DriveError("no persistent data folder");
  std::filesystem::path rel(dir);
  if (rel.is_absolute()) return DriveError("\"dir\" is relative to the persistent data folder");
  for (auto& part : rel) {
    // Compared part by part: "a/../b" is refused, while a folder named "a..b" is allowed.
    if (part == "..") return DriveError("\"dir\" may not leave the persistent data folder");
  }
  const std::string full = dir.empty() ? Resources::PersistentRoot() : Resources::PersistentRoot() + "/" + dir;
  auto notThere = [] {
    json r = DriveOk();
    r["exists"] = false;
    r["files"] = json::array();
    return r;
  };
  // A symbolic link on the way may point anywhere: what is listed must lie
  // inside the data folder once every link is resolved.
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::canonical(Resources::PersistentRoot(), ec);
  if (ec) return notThere();
  const std::filesystem::path real = std::filesystem::canonical(full, ec);
  if (ec) return notThere();
  // Paths are compared by whole parts, not letters. For root /data/save, /data/save/logs matches
  // to the root's end, but /data/saves differs at its second name and is refused.
  const auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (rootEnd != root.end()) {
    return DriveError("\"dir\" '" + dir + "' leads out of the persistent data folder (to " + real.string() + ")");
  }
  (void)realAt;
  std::vector<FolderEntry> entries;
  std::string err;
  if (!ListFolder(full, entries, &err)) return notThere();
  json files = json::array();
  for (auto& e : entries) {
    if (Resources::IsSaveTemporary(e.name)) continue;  // a save in progress, or one a kill cut short
    json entry = {{"name", e.name}, {"folder", e.isFolder}, {"size", e.size}, {"created_unix_us", e.createdMicros}};
    if (e.isLink) entry["link"] = true;
    files.push_back(std::move(entry));
  }
  json r = DriveOk();
  r["exists"] = true;
  r["dir"] = full;
  r["files"] = files;
  return r;
}

// With neither "set" nor "add_seconds" it only reports the time; when both are given, "set" is
// used.
json DriveSession::Clock(const json& c) {
  // The clock stays within the years the date texts can hold.
  const int64_t earliest = ToLocalMicros(CivilTime{1970, 1, 1, 0, 0, 0, 0});
  const int64_t latest = ToLocalMicros(CivilTime{9999, 12, 31, 23, 59, 59, 999999});
  if (auto s = c.find("set"); s != c.end()) {
    CivilTime t;
    if (!s->is_string() || !ParseIsoLocal(s->get<std::string>(), t)) {
      return DriveError("\"set\" must be \"YYYY-MM-DD HH:MM:SS\" in the years 1970 to 9999");
    }
    WallClock::Set(t);
  } else if (c.contains("add_seconds")) {
    double n = 0;
    if (!Number(c, "add_seconds", n)) return DriveError("\"add_seconds\" must be a number");
    // A span beyond the whole range is refused before any conversion (no
    // overflow); within it the target is checked to the microsecond.
    const double span = static_cast<double>(latest - earliest) / 1e6;
    const int64_t now = WallClock::NowMicros();
    // Seconds become whole microseconds: 1.5 gives 1500000. A span that is too large gives 0 here
    // and is refused by the next test.
    const int64_t delta = std::fabs(n) <= span ? static_cast<int64_t>(std::llround(n * 1e6)) : 0;
    // At 9999-12-31 23:59:00, adding 59 is accepted and adding 60 is refused, as it would pass
    // `latest`. Negative values move the clock back, at most to `earliest`.
    if (std::fabs(n) > span || now + delta < earliest || now + delta > latest) {
      return DriveError("\"add_seconds\" " + c["add_seconds"].dump() +
                        " would move the clock outside the years 1970 to 9999 (now " + NowText() + ")");
    }
    WallClock::Advance(delta);
  }
  json r = DriveOk();
  r["now"] = NowText();
  return r;
}

}  // namespace engine
