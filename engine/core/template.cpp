/*
 * Turns JSON templates into GameObject trees. A strict reader builds the document and notes the
 * line and column of its values; a builder then walks it, makes objects and components, and
 * resolves references once the whole tree stands. Component settings are read by per-type
 * functions kept in a registry, and a key that no reader asked for is an error. Finished trees are
 * cached by resource path and cloned for use, while a stack of the paths being loaded catches
 * cycles. Mistakes in a template throw TemplateError; a missing file makes Load log and return
 * null.
 */
#include "engine/core/template.h"

#include <fmt/format.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/layout.h"
#include "engine/core/recycling_list.h"
#include "engine/core/scene.h"
#include "engine/core/text_layout.h"

namespace engine {

// The base class formats the full message while file and reason are still intact; bases are
// initialised before members, so the moves come afterwards. The parts stay available separately so
// that a nested load can rethrow with a longer reason without repeating the file and line prefix.
TemplateError::TemplateError(std::string file, int line, int column, std::string reason)
    : std::runtime_error(fmt::format("{}:{}:{}: {}", file, line, column, reason)),
      file_(std::move(file)),
      line_(line),
      column_(column),
      reason_(std::move(reason)) {}

namespace {

// Both parts count from 1. A default Position is the start of the file and serves when no better
// place is known.
struct Position {
  int line = 1;
  int column = 1;
};

// A strict JSON reader that remembers where every value starts, keyed by its
// JSON pointer ("/children/0/rect"), so later checks can point at the line.
class JsonReader {
 public:
  // The text is held as a view, so it must outlive the reader; the file name is used in error
  // messages alone.
  JsonReader(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {}

  // Fills positions with an entry for each value met and returns the document. Only white space
  // may follow the root value, so a second document in the same text is refused.
  nlohmann::json Parse(std::unordered_map<std::string, Position>& positions) {
    positions_ = &positions;
    SkipSpace();
    nlohmann::json root = Value("", 0);
    SkipSpace();
    if (pos_ < text_.size()) Fail("unexpected text after the end of the document");
    return root;
  }

 private:
  Position Here() const { return {line_, column_}; }

  [[noreturn]] void Fail(const std::string& reason) const {
    const Position p = Here();
    throw TemplateError(file_, p.line, p.column, reason);
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  // Yields NUL at the end of the text, so the comparisons below fail there and need no bounds
  // check of their own.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  // Columns count characters (UTF-8 code points), not bytes.
  void Advance() {
    // Must not run at the end of the text, where this index would be out of range; callers have
    // matched a character or checked AtEnd first.
    const unsigned char c = static_cast<unsigned char>(text_[pos_]);
    if (c == '\n') {
      ++line_;
      column_ = 1;
    } else if ((c & 0xC0) != 0x80) {
      // A UTF-8 continuation byte (10xxxxxx) leaves the column alone: é, stored as C3 A9, moves it
      // by one.
      ++column_;
    }
    ++pos_;
  }
  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) Advance();
  }
  void Expect(char c, const char* what) {
    if (Peek() != c) Fail(std::string("expected ") + what);
    Advance();
  }

  // Encodes a key as one JSON pointer segment, so that a slash in a key is not taken for a step
  // down: "a/b" becomes "a~1b" and "a~b" becomes "a~0b". Going character by character keeps the
  // added tildes from being encoded again.
  static std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key) {
      if (c == '~') out += "~0";
      else if (c == '/') out += "~1";
      else out += c;
    }
    return out;
  }

  nlohmann::json Value(const std::string& pointer, int depth) {
    // Object and Array call back into Value, so this limit bounds the recursion and with it the
    // call stack. The root is depth 0, and a value at depth 200 is still accepted.
    if (depth > 200) Fail("nesting too deep");
    (*positions_)[pointer] = Here();
    if (AtEnd()) Fail("unexpected end of the document");
    const char c = Peek();
    if (c == '{') return Object(pointer, depth);
    if (c == '[') return Array(pointer, depth);
    if (c == '"') return String();
    if (c == '-' || (c >= '0' && c <= '9')) return Number();
    // Literals match as prefixes: in truex the word true is taken here, and the x is refused by
    // whoever expected a comma, a closing bracket or the end.
    if (Literal("true")) return true;
    if (Literal("false")) return false;
    if (Literal("null")) return nullptr;
    Fail(std::string("unexpected character '") + c + "'");
  }

  bool Literal(std::string_view word) {
    // substr stops at the end of the text, so a cut-off "tru" compares unequal instead of being
    // read past its end.
    if (text_.substr(pos_, word.size()) != word) return false;
    for (size_t i = 0; i < word.size(); ++i) Advance();
    return true;
  }

  // Reads from the opening to the closing brace. Each child gets this object's pointer plus its
  // escaped key, the address under which later checks look up its line.
  nlohmann::json Object(const std::string& pointer, int depth) {
    Advance();  // '{'
    nlohmann::json obj = nlohmann::json::object();
    SkipSpace();
    if (Peek() == '}') {
      Advance();
      return obj;
    }
    while (true) {
      SkipSpace();
      if (Peek() != '"') Fail("expected a key in quotes");
      // Taken before the key is read, so a duplicate is reported at the key itself and not behind
      // it.
      const Position keyAt = Here();
      std::string key = String();
      if (obj.contains(key)) {
        throw TemplateError(file_, keyAt.line, keyAt.column, "duplicate key '" + key + "'");
      }
      SkipSpace();
      Expect(':', "':' after the key");
      SkipSpace();
      obj[key] = Value(pointer + "/" + Escape(key), depth + 1);
      SkipSpace();
      if (Peek() == ',') {
        // The loop then insists on another key, so a trailing comma as in {"a": 1,} fails.
        Advance();
        continue;
      }
      if (Peek() == '}') {
        Advance();
        return obj;
      }
      Fail("expected ',' or '}'");
    }
  }

  nlohmann::json Array(const std::string& pointer, int depth) {
    Advance();  // '['
    nlohmann::json arr = nlohmann::json::array();
    SkipSpace();
    if (Peek() == ']') {
      Advance();
      return arr;
    }
    while (true) {
      SkipSpace();
      // size() before the push is the index of the new element, so the first one below "/children"
      // is "/children/0". After a comma a value must follow: [1,] fails at the bracket.
      arr.push_back(Value(pointer + "/" + std::to_string(arr.size()), depth + 1));
      SkipSpace();
      if (Peek() == ',') {
        Advance();
        continue;
      }
      if (Peek() == ']') {
        Advance();
        return arr;
      }
      Fail("expected ',' or ']'");
    }
  }

  // Reads exactly four hex digits, most significant first: 00e9 gives 0xE9. The end of the text
  // counts as a bad digit, because Peek yields NUL there.
  unsigned Hex4() {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = Peek();
      int d = -1;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (d < 0) Fail("bad \\u escape");
      v = v * 16 + static_cast<unsigned>(d);
      Advance();
    }
    return v;
  }

  // Returns the decoded text, for keys and values alike. It starts on the opening quote and stops
  // just after the closing one; the bytes of UTF-8 characters are copied unchanged.
  std::string String() {
    Advance();  // '"'
    std::string out;
    while (true) {
      if (AtEnd()) Fail("unterminated string");
      const char c = Peek();
      if (c == '"') {
        Advance();
        return out;
      }
      // The cast matters: where char is signed, UTF-8 bytes from 0x80 up are negative and would be
      // taken for control characters.
      if (static_cast<unsigned char>(c) < 0x20) Fail("control character in a string (use \\n)");
      if (c != '\\') {
        out += c;
        Advance();
        continue;
      }
      Advance();
      const char e = Peek();
      if (AtEnd()) Fail("unterminated string");
      Advance();
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned cp = Hex4();
          // A character above 0xFFFF is written as two escapes, a high and a low half. D83D
          // followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A half without its
          // partner is refused, since it stands for no character.
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (Peek() != '\\') Fail("lone surrogate in \\u escape");
            Advance();
            if (Peek() != 'u') Fail("lone surrogate in \\u escape");
            Advance();
            const unsigned lo = Hex4();
            if (lo < 0xDC00 || lo > 0xDFFF) Fail("bad surrogate pair in \\u escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            Fail("lone surrogate in \\u escape");
          }
          engine::AppendUtf8(out, cp);
          break;
        }
        default:
          Fail(std::string("unknown escape '\\") + e + "'");
      }
    }
  }

  // Checks the JSON number grammar by hand, then converts the token. Without a fraction or
  // exponent the result stays an integer, which TemplateSettings::Int insists on: 3 passes there,
  // 3.0 does not.
  nlohmann::json Number() {
    const size_t start = pos_;
    bool isFloat = false;
    if (Peek() == '-') Advance();
    if (Peek() == '0') {
      // After a leading zero only a fraction or an exponent can continue the number: 012 ends here
      // after the 0, and the caller then refuses the 1.
      Advance();
    } else if (Peek() >= '1' && Peek() <= '9') {
      while (Peek() >= '0' && Peek() <= '9') Advance();
    } else {
      Fail("bad number");
    }
    if (Peek() == '.') {
      isFloat = true;
      Advance();
      if (!(Peek() >= '0' && Peek() <= '9')) Fail("bad number: digits expected after '.'");
      while (Peek() >= '0' && Peek() <= '9') Advance();
    }
    if (Peek() == 'e' || Peek() == 'E') {
      isFloat = true;
      Advance();
      if (Peek() == '+' || Peek() == '-') Advance();
      if (!(Peek() >= '0' && Peek() <= '9')) Fail("bad number: digits expected in the exponent");
      while (Peek() >= '0' && Peek() <= '9') Advance();
    }
    const std::string token(text_.substr(start, pos_ - start));
    if (!isFloat) {
      long long v = 0;
      auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
      // A whole number too large for long long is no error. It falls through and is read as a
      // double, as happens with 9223372036854775808.
      if (ec == std::errc() && p == token.data() + token.size()) return v;
    }
    try {
      // stod throws for a value beyond the range of double, such as 1e999; that is turned into a
      // TemplateError like every other mistake in the text.
      return std::stod(token);
    } catch (const std::exception&) {
      Fail("number out of range");
    }
  }

  std::string_view text_;
  std::string file_;
  size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
  std::unordered_map<std::string, Position>* positions_ = nullptr;
};

// Templates being loaded right now (to catch a template that includes itself).
std::vector<std::string>& LoadingStack() {
  static std::vector<std::string> stack;
  return stack;
}

// Finished template trees, owned here and keyed by resource path. The transparent std::less<>
// allows a lookup by string_view without building a string.
std::map<std::string, std::unique_ptr<GameObject>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<GameObject>, std::less<>> cache;
  return cache;
}

std::string TypeLabel(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::null: return "null";
    // The integer and floating-point kinds share this label, so 2.5 given where a whole number is
    // needed is reported as "found a number".
    default: return "a number";
  }
}

}  // namespace

// Builds one template's tree and resolves its references.
class TemplateBuilder {
 public:
  TemplateBuilder(std::string file, std::unordered_map<std::string, Position> positions)
      : file_(std::move(file)), positions_(std::move(positions)) {}

  // Throws at the line of the value the pointer names. If that has no recorded position, segments
  // are dropped from the end until an ancestor has one: an absent /children/0/rect/pivot is
  // reported at /children/0/rect. The empty pointer stands for the root, so the loop ends there at
  // the latest.
  [[noreturn]] void Fail(const std::string& pointer, const std::string& reason) const {
    std::string p = pointer;
    while (true) {
      auto it = positions_.find(p);
      if (it != positions_.end()) throw TemplateError(file_, it->second.line, it->second.column, reason);
      if (p.empty()) throw TemplateError(file_, 1, 1, reason);
      p.resize(p.rfind('/'));
    }
  }

  // Makes the whole tree first and resolves references second, because a reference may name an
  // object that comes later in the file or sits inside a nested template. If a step throws, the
  // unique_ptr frees the partial tree on the way out.
  std::unique_ptr<GameObject> Build(const nlohmann::json& j, const std::string& defaultName) {
    auto root = Node(j, "", defaultName);
    root_ = root.get();
    for (const PendingRef& r : refs_) {
      GameObject* target = nullptr;
      // A leading slash starts the search at the template's root, any other path at the object
      // that owns the component: "/Panel/Icon" looks up "Panel/Icon" below the root.
      if (!r.path.empty() && r.path.front() == '/') target = root_->Find(std::string_view(r.path).substr(1));
      else target = r.base->Find(r.path);
      if (!target) Fail(r.pointer, fmt::format("reference '{}' not found below '{}'", r.path, r.base->name()));
      if (!r.assign(target))
        Fail(r.pointer, fmt::format("reference '{}' has no {}", r.path, ComponentRegistry::NameOf(r.type)));
    }
    return root;
  }

  // Called while the tree is still being built, so it only queues the request; Build looks up the
  // path later.
  void AddRef(GameObject* base, std::string path, std::string pointer, std::type_index type,
              std::function<bool(GameObject*)> assign) {
    refs_.push_back({base, std::move(path), std::move(pointer), type, std::move(assign)});
  }

 private:
  // A reference waiting for the tree to be complete. base is a plain pointer into that tree and
  // stays valid, because adopting a child moves its ownership and not the object. pointer
  // remembers the key, so a failure found later still gets the right line.
  struct PendingRef {
    GameObject* base;
    std::string path;
    std::string pointer;
    std::type_index type;
    std::function<bool(GameObject*)> assign;
  };

  void CheckKeys(const nlohmann::json& j, const std::string& pointer, std::initializer_list<const char*> allowed,
                 const char* where) const {
    // The default nlohmann object is a std::map and yields its keys sorted. With several unknown
    // keys, the alphabetically first is reported, not the first in the file.
    for (const auto& [key, value] : j.items()) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || key == a;
      if (!ok) Fail(pointer + "/" + key, fmt::format("unknown key '{}' in {}", key, where));
    }
  }

  // An object, array, string or boolean must match its type exactly: 1 or "true" in place of true
  // is an error and is not converted.
  const nlohmann::json& Expect(const nlohmann::json& j, const std::string& pointer, nlohmann::json::value_t type,
                               const char* what) const {
    const bool ok = j.type() == type ||
                    (type == nlohmann::json::value_t::number_float && j.is_number());
    if (!ok) Fail(pointer, fmt::format("{} expected, found {}", what, TypeLabel(j)));
    return j;
  }

  float Number(const nlohmann::json& j, const std::string& pointer) const {
    if (!j.is_number()) Fail(pointer, fmt::format("a number expected, found {}", TypeLabel(j)));
    return j.get<float>();
  }

  Vector2 Vec2(const nlohmann::json& j, const std::string& pointer) const {
    if (!j.is_array() || j.size() != 2) Fail(pointer, "[x, y] expected");
    return {Number(j[0], pointer + "/0"), Number(j[1], pointer + "/1")};
  }

  // defaultZ stands in for a missing third number. Scales pass 1, so that two numbers leave the
  // depth unscaled; angles pass 0 for no turn.
  Vector3 Vec3Or2(const nlohmann::json& j, const std::string& pointer, float defaultZ) const {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) Fail(pointer, "[x, y] or [x, y, z] expected");
    return {Number(j[0], pointer + "/0"), Number(j[1], pointer + "/1"),
            j.size() == 3 ? Number(j[2], pointer + "/2") : defaultZ};
  }

  // Applies just the keys that are present, in this fixed order whatever their order in the file.
  // The other values keep what the object had: defaults for a new one, the template's own for a
  // nested copy.
  void Rect(const nlohmann::json& j, const std::string& pointer, RectTransform& rt) const {
    Expect(j, pointer, nlohmann::json::value_t::object, "an object");
    CheckKeys(j, pointer,
              {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "z", "localScale",
               "localEulerAngles", "stretch"},
              "\"rect\"");
    // Comes before the explicit keys so that they can adjust it: stretch with a sizeDelta of [-20,
    // -20] keeps the corner anchors but ends with that sizeDelta instead of 0. A false value
    // changes nothing.
    if (j.contains("stretch")) {
      Expect(j["stretch"], pointer + "/stretch", nlohmann::json::value_t::boolean, "true or false");
      if (j["stretch"].get<bool>()) {
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({1, 1});
        rt.SetSizeDelta({0, 0});
      }
    }
    if (j.contains("anchorMin")) rt.SetAnchorMin(Vec2(j["anchorMin"], pointer + "/anchorMin"));
    if (j.contains("anchorMax")) rt.SetAnchorMax(Vec2(j["anchorMax"], pointer + "/anchorMax"));
    if (j.contains("pivot")) rt.SetPivot(Vec2(j["pivot"], pointer + "/pivot"));
    if (j.contains("sizeDelta")) rt.SetSizeDelta(Vec2(j["sizeDelta"], pointer + "/sizeDelta"));
    if (j.contains("anchoredPosition")) rt.SetAnchoredPosition(Vec2(j["anchoredPosition"], pointer + "/anchoredPosition"));
    if (j.contains("z")) {
      Vector3 p = rt.localPosition();
      p.z = Number(j["z"], pointer + "/z");
      // Changing z means setting the whole local position, so the anchored position is read before
      // and put back after. That leaves x and y as the keys above placed them.
      const Vector2 ap = rt.anchoredPosition();
      rt.SetLocalPosition(p);
      rt.SetAnchoredPosition(ap);
    }
    if (j.contains("localScale")) {
      const auto& s = j["localScale"];
      if (s.is_number()) {
        // A single number scales all three axes alike: 2 becomes (2, 2, 2), while [2, 2] becomes
        // (2, 2, 1).
        const float v = s.get<float>();
        rt.SetLocalScale({v, v, v});
      } else {
        rt.SetLocalScale(Vec3Or2(s, pointer + "/localScale", 1));
      }
    }
    if (j.contains("localEulerAngles")) {
      const auto& e = j["localEulerAngles"];
      // A single number is a turn about z, the one that stays in the plane: 90 becomes (0, 0, 90).
      if (e.is_number()) rt.SetLocalEulerAngles({0, 0, e.get<float>()});
      else rt.SetLocalEulerAngles(Vec3Or2(e, pointer + "/localEulerAngles", 0));
    }
  }

  // The fallback covers an absent key alone; an empty name in the file is taken as it stands.
  std::string Name(const nlohmann::json& j, const std::string& pointer, const std::string& fallback) const {
    if (!j.contains("name")) return fallback;
    Expect(j["name"], pointer + "/name", nlohmann::json::value_t::string, "a string");
    return j["name"].get<std::string>();
  }

  bool Active(const nlohmann::json& j, const std::string& pointer) const {
    if (!j.contains("active")) return true;
    Expect(j["active"], pointer + "/active", nlohmann::json::value_t::boolean, "true or false");
    return j["active"].get<bool>();
  }

  // Puts a copy of another template in this place. Name, active and rect are all that can be
  // changed from outside; "components" or "children" beside "template" are refused as unknown
  // keys. References inside the nested file were resolved when it was loaded, so none are queued
  // here.
  std::unique_ptr<GameObject> Nested(const nlohmann::json& j, const std::string& pointer) {
    CheckKeys(j, pointer, {"template", "name", "active", "rect"}, "a nested template");
    Expect(j["template"], pointer + "/template", nlohmann::json::value_t::string, "a resource path");
    const std::string path = j["template"].get<std::string>();
    // Checked before Load so that the error lands on the including line. The stack holds the whole
    // chain of templates being loaded, so a longer loop, a to b and back to a, is caught too.
    for (const auto& loading : LoadingStack())
      if (loading == path) Fail(pointer + "/template", fmt::format("template '{}' includes itself", path));
    const GameObject* tmpl = nullptr;
    try {
      tmpl = Templates::Load(path);
    } catch (const TemplateError& e) {
      // Keep the inner error; say where it was included from.
      const auto it = positions_.find(pointer + "/template");
      const Position at = it != positions_.end() ? it->second : Position{};
      // File and line stay those of the inner mistake. Each level of nesting appends its own place
      // to the reason, so a deep error reads as a chain of includes.
      throw TemplateError(e.file(), e.line(), e.column(),
                          fmt::format("{} (included from {}:{}:{})", e.reason(), file_, at.line, at.column));
    }
    // Load has already logged the missing file and returned null; inside a template that becomes
    // an error, since the tree would lack a part.
    if (!tmpl) Fail(pointer + "/template", fmt::format("nested template '{}' not found", path));
    // The loaded tree belongs to the cache and serves later uses as well, so the changes below go
    // to a copy.
    std::unique_ptr<GameObject> copy = CloneTree(*tmpl);
    copy->SetName(Name(j, pointer, tmpl->name()));
    // Without the key the copy keeps the state saved in its template. Calling Active regardless
    // would switch an inactive template on, as its default is true.
    if (j.contains("active")) copy->SetActive(Active(j, pointer));
    if (j.contains("rect")) Rect(j["rect"], pointer + "/rect", copy->rect());
    return copy;
  }

  // Builds one object and everything below it, calling itself for the children. An entry with
  // "template" is handed to Nested and skips the steps for components and children.
  std::unique_ptr<GameObject> Node(const nlohmann::json& j, const std::string& pointer, const std::string& defaultName) {
    Expect(j, pointer, nlohmann::json::value_t::object, "an object");
    if (j.contains("template")) return Nested(j, pointer);
    CheckKeys(j, pointer, {"name", "active", "rect", "components", "children"}, "an object");
    auto obj = std::make_unique<GameObject>(Name(j, pointer, defaultName));
    if (!Active(j, pointer)) obj->SetActive(false);
    if (j.contains("rect")) Rect(j["rect"], pointer + "/rect", obj->rect());
    if (j.contains("components")) {
      const std::string cp = pointer + "/components";
      Expect(j["components"], cp, nlohmann::json::value_t::array, "an array of components");
      // Components are read before the children exist, so a setting that names a child has to go
      // through AddRef and wait for Build.
      for (size_t i = 0; i < j["components"].size(); ++i) Component(j["components"][i], cp + "/" + std::to_string(i), *obj);
    }
    if (j.contains("children")) {
      const std::string cp = pointer + "/children";
      Expect(j["children"], cp, nlohmann::json::value_t::array, "an array of objects");
      // An unnamed child is called GameObject, unless it is a nested template, which keeps that
      // template's name.
      for (size_t i = 0; i < j["children"].size(); ++i)
        obj->AdoptChild(Node(j["children"][i], cp + "/" + std::to_string(i), "GameObject"));
    }
    return obj;
  }

  // Creates the component, attaches it, then lets its reader take the settings. Keys the reader
  // did not ask for are refused at the end, so a misspelt setting is reported with its line
  // instead of being silently ignored.
  void Component(const nlohmann::json& j, const std::string& pointer, GameObject& obj) {
    Expect(j, pointer, nlohmann::json::value_t::object, "a component object");
    if (!j.contains("type")) Fail(pointer, "component without \"type\"");
    Expect(j["type"], pointer + "/type", nlohmann::json::value_t::string, "a type name");
    const std::string type = j["type"].get<std::string>();
    // Refused ahead of the registry lookup, which could only say that the type is unknown and not
    // where these settings belong.
    if (type == "RectTransform") Fail(pointer + "/type", "the RectTransform is set through \"rect\"");
    std::unique_ptr<engine::Component> c = ComponentRegistry::Create(type);
    if (!c) Fail(pointer + "/type", fmt::format("unknown component type '{}'", type));
    engine::Component* raw = obj.AddComponent(std::move(c));
    // "type" and "enabled" are common to all components and are fetched here, so the readers need
    // not mention them and UnusedKeys does not report them.
    TemplateSettings settings(j, pointer, *this, obj);
    (void)settings.String("type", "");
    if (settings.Has("enabled")) raw->SetEnabled(settings.Bool("enabled", true));
    ComponentRegistry::Read(type, *raw, settings);
    for (const std::string& key : settings.UnusedKeys())
      Fail(pointer + "/" + key, fmt::format("unknown setting '{}' for {}", key, type));
  }

  std::string file_;
  std::unordered_map<std::string, Position> positions_;
  std::vector<PendingRef> refs_;
  GameObject* root_ = nullptr;
};

// ------------------------------------------------------------ settings

TemplateSettings::TemplateSettings(const nlohmann::json& settings, std::string pointer, TemplateBuilder& builder,
                                   GameObject& object)
    : settings_(settings), pointer_(std::move(pointer)), builder_(builder), object_(object) {}

// Asking does not count as reading: a key that is tested but not fetched is still reported as
// unknown.
bool TemplateSettings::Has(std::string_view key) const { return settings_.contains(key); }

std::string TemplateSettings::KeyPointer(std::string_view key) const { return pointer_ + "/" + std::string(key); }

void TemplateSettings::Fail(std::string_view key, std::string_view reason) const {
  // An absent key has no line of its own, as when a rule fails on a default value, so the
  // component's line is used instead.
  builder_.Fail(Has(key) ? KeyPointer(key) : pointer_, std::string(reason));
}

// Float, Int and the other readers below fetch their value here, which marks the key as known. The
// key must exist, as at() throws otherwise; callers ask Has first.
const nlohmann::json& TemplateSettings::Get(std::string_view key) {
  used_.emplace_back(key);
  return settings_.at(std::string(key));
}

// Static, so that Raw can return a reference that outlives the call.
const nlohmann::json& TemplateSettings::Null() {
  static const nlohmann::json null;
  return null;
}

// An absent key gives JSON null, which looks the same as a null written in the file; ask Has to
// tell them apart.
const nlohmann::json& TemplateSettings::Raw(std::string_view key) { return Has(key) ? Get(key) : Null(); }

// Compares the component's keys with those fetched so far, so the answer means something only
// after the reader has run.
std::vector<std::string> TemplateSettings::UnusedKeys() const {
  std::vector<std::string> out;
  for (const auto& [key, value] : settings_.items()) {
    bool used = false;
    for (const auto& u : used_) used = used || u == key;
    if (!used) out.push_back(key);
  }
  return out;
}

// Whole numbers pass as well, so "spacing": 8 works. As in the readers below, the fallback covers
// an absent key; a value of the wrong type is an error and does not fall back.
float TemplateSettings::Float(std::string_view key, float fallback) {
  if (!Has(key)) return fallback;
  const auto& v = Get(key);
  if (!v.is_number()) Fail(key, fmt::format("'{}' must be a number, found {}", key, TypeLabel(v)));
  return v.get<float>();
}

int TemplateSettings::Int(std::string_view key, int fallback) {
  if (!Has(key)) return fallback;
  const auto& v = Get(key);
  if (!v.is_number_integer()) Fail(key, fmt::format("'{}' must be a whole number, found {}", key, TypeLabel(v)));
  return v.get<int>();
}

bool TemplateSettings::Bool(std::string_view key, bool fallback) {
  if (!Has(key)) return fallback;
  const auto& v = Get(key);
  if (!v.is_boolean()) Fail(key, fmt::format("'{}' must be true or false, found {}", key, TypeLabel(v)));
  return v.get<bool>();
}

std::string TemplateSettings::String(std::string_view key, std::string fallback) {
  if (!Has(key)) return fallback;
  const auto& v = Get(key);
  if (!v.is_string()) Fail(key, fmt::format("'{}' must be a string, found {}", key, TypeLabel(v)));
  return v.get<std::string>();
}

Vector2 TemplateSettings::Vec2(std::string_view key, Vector2 fallback) {
  if (!Has(key)) return fallback;
  const auto& v = Get(key);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    Fail(key, fmt::format("'{}' must be [x, y]", key));
  return {v[0].get<float>(), v[1].get<float>()};
}

// Two numbers are enough, and z is then 0, whatever z the fallback has.
Vector3 TemplateSettings::Vec3(std::string_view key, Vector3 fallback) {
  if (!Has(key)) return fallback;
  const auto& v = Get(key);
  const bool ok = v.is_array() && (v.size() == 2 || v.size() == 3) && v[0].is_number() && v[1].is_number() &&
                  (v.size() == 2 || v[2].is_number());
  if (!ok) Fail(key, fmt::format("'{}' must be [x, y, z]", key));
  return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
}

namespace {

// Array parts are taken as they stand, without scaling, and a missing fourth means full alpha: [1,
// 0.5, 0] gets alpha 1. An empty result means the value is no colour, which leaves the wording of
// the error to the caller.
std::optional<Color> ColourFrom(const nlohmann::json& v) {
  if (v.is_string()) return Color::FromHtml(v.get<std::string>());
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    for (const auto& c : v)
      if (!c.is_number()) return std::nullopt;
    return Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
  }
  return std::nullopt;
}

}  // namespace

Color TemplateSettings::Colour(std::string_view key, Color fallback) {
  if (!Has(key)) return fallback;
  auto c = ColourFrom(Get(key));
  if (!c) Fail(key, fmt::format("'{}' must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]", key));
  return *c;
}

// An absent key gives an empty list, and a single bad entry fails the whole list.
std::vector<Color> TemplateSettings::Colours(std::string_view key) {
  std::vector<Color> out;
  if (!Has(key)) return out;
  const auto& v = Get(key);
  if (!v.is_array()) Fail(key, fmt::format("'{}' must be an array of colours", key));
  for (const auto& item : v) {
    auto c = ColourFrom(item);
    if (!c) Fail(key, fmt::format("'{}' holds something that is not a colour", key));
    out.push_back(*c);
  }
  return out;
}

SpriteRef TemplateSettings::Sprite(std::string_view key) {
  if (!Has(key)) return {};
  const auto& v = Get(key);
  // Checks the shape alone: both names must be strings, and the size test refuses any third key.
  // Whether such a sprite exists is not checked here.
  if (!v.is_object() || !v.contains("bundle") || !v.contains("sprite") || !v["bundle"].is_string() ||
      !v["sprite"].is_string() || v.size() != 2)
    Fail(key, fmt::format("'{}' must be {{\"bundle\": \"...\", \"sprite\": \"...\"}}", key));
  return {v["bundle"].get<std::string>(), v["sprite"].get<std::string>()};
}

// The component's own object becomes the base for relative paths, and the key's pointer goes along
// so that a reference that fails in Build is reported at this setting.
void TemplateSettings::AddRef(std::string_view key, const std::string& path, std::type_index type,
                              std::function<bool(GameObject*)> assign) {
  builder_.AddRef(&object_, path, KeyPointer(key), type, std::move(assign));
}

// ------------------------------------------------------------ registry

namespace {

// create and read are keyed by the type name used in templates. names goes the other way, from the
// C++ type to the name shown in messages, and also holds types that templates cannot create.
struct RegistryData {
  std::map<std::string, std::function<std::unique_ptr<Component>()>, std::less<>> create;
  std::map<std::string, std::function<void(Component&, TemplateSettings&)>, std::less<>> read;
  std::unordered_map<std::type_index, std::string> names;
};

RegistryData& Registry();

// One number sets all four sides: 8 gives 8, 8, 8, 8. Four numbers go left, right, top, bottom, so
// [4, 4, 10, 0] puts 10 at the top. An absent key gives a default RectOffset, not the padding the
// component had.
RectOffset ReadPadding(TemplateSettings& s) {
  RectOffset p;
  if (!s.Has("padding")) return p;
  const auto& j = s.Raw("padding");
  if (j.is_number()) {
    const float v = j.get<float>();
    return {v, v, v, v};
  }
  if (j.is_array() && j.size() == 4) {
    for (const auto& v : j)
      if (!v.is_number()) s.Fail("padding", "'padding' must be [left, right, top, bottom]");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  }
  // Fail throws, so no value has to be returned for other shapes.
  s.Fail("padding", "'padding' must be a number or [left, right, top, bottom]");
}

// The key is a parameter because Text calls this setting "alignment" and the layout components
// "childAlignment".
TextAnchor ReadAnchor(TemplateSettings& s, const char* key, TextAnchor fallback) {
  return s.Enum<TextAnchor>(key,
                            {{"UpperLeft", TextAnchor::UpperLeft},
                             {"UpperCenter", TextAnchor::UpperCenter},
                             {"UpperRight", TextAnchor::UpperRight},
                             {"MiddleLeft", TextAnchor::MiddleLeft},
                             {"MiddleCenter", TextAnchor::MiddleCenter},
                             {"MiddleRight", TextAnchor::MiddleRight},
                             {"LowerLeft", TextAnchor::LowerLeft},
                             {"LowerCenter", TextAnchor::LowerCenter},
                             {"LowerRight", TextAnchor::LowerRight}},
                            fallback);
}

// Shared by the readers of drawable components. Passing the current value as the fallback lets an
// absent key keep the class default, a pattern the readers below follow too. vertexColors is the
// exception: without the key the list becomes empty.
void ReadGraphic(Graphic& g, TemplateSettings& s) {
  g.color = s.Colour("color", g.color);
  g.raycastTarget = s.Bool("raycastTarget", g.raycastTarget);
  g.vertexColors = s.Colours("vertexColors");
}

void ReadHorV(HorizontalOrVerticalLayoutGroup& g, TemplateSettings& s) {
  g.padding = ReadPadding(s);
  g.childAlignment = ReadAnchor(s, "childAlignment", g.childAlignment);
  g.spacing = s.Float("spacing", g.spacing);
  g.childControlWidth = s.Bool("childControlWidth", g.childControlWidth);
  g.childControlHeight = s.Bool("childControlHeight", g.childControlHeight);
  g.childForceExpandWidth = s.Bool("childForceExpandWidth", g.childForceExpandWidth);
  g.childForceExpandHeight = s.Bool("childForceExpandHeight", g.childForceExpandHeight);
}

// Fills the registry handed in. It must not call Registry(), because it runs while that function's
// static is still being initialised.
void RegisterBuiltins(RegistryData& r) {
  auto add = [&r](std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create,
                  std::function<void(Component&, TemplateSettings&)> read) {
    r.create[name] = std::move(create);
    // A type without a reader gets no entry here, and ComponentRegistry::Read then does nothing
    // for it.
    if (read) r.read[name] = std::move(read);
    r.names[type] = name;
  };
  // Ties a name to T once, for both making and reading. The static_cast relies on that pairing: a
  // reader receives a component made under the same name, so it is a T.
  auto reg = [&add]<class T>(const char* name, std::function<void(T&, TemplateSettings&)> read) {
    add(name, typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
        [read](Component& c, TemplateSettings& s) { read(static_cast<T&>(c), s); });
  };
  // These types have names for messages but no creator, so a failed reference to any Graphic can
  // say "has no Graphic", while a template asking for a component of type "Graphic" is refused.
  r.names[typeid(RectTransform)] = "RectTransform";
  r.names[typeid(GameObject)] = "GameObject";
  r.names[typeid(Graphic)] = "Graphic";
  r.names[typeid(Selectable)] = "Selectable";
  r.names[typeid(LayoutGroup)] = "LayoutGroup";

  // T cannot be deduced from a lambda passed as a std::function, so it is given explicitly through
  // operator().
  reg.operator()<Image>("Image", [](Image& c, TemplateSettings& s) {
    ReadGraphic(c, s);
    c.spriteRef = s.Sprite("sprite");
    // The key is "imageType" because "type" already names the component itself.
    c.type = s.Enum<Image::Type>("imageType",
                                 {{"Simple", Image::Type::Simple},
                                  {"Sliced", Image::Type::Sliced},
                                  {"Tiled", Image::Type::Tiled},
                                  {"Filled", Image::Type::Filled}},
                                 c.type);
    c.fillMethod = s.Enum<Image::FillMethod>("fillMethod",
                                             {{"Horizontal", Image::FillMethod::Horizontal},
                                              {"Vertical", Image::FillMethod::Vertical},
                                              {"Radial90", Image::FillMethod::Radial90},
                                              {"Radial180", Image::FillMethod::Radial180},
                                              {"Radial360", Image::FillMethod::Radial360}},
                                             c.fillMethod);
    c.fillOrigin = s.Int("fillOrigin", c.fillOrigin);
    c.fillClockwise = s.Bool("fillClockwise", c.fillClockwise);
    c.SetFillAmount(s.Float("fillAmount", c.fillAmount));
    c.preserveAspect = s.Bool("preserveAspect", c.preserveAspect);
  });
  reg.operator()<Text>("Text", [](Text& c, TemplateSettings& s) {
    ReadGraphic(c, s);
    c.text = s.String("text", c.text);
    c.fontSize = s.Int("fontSize", c.fontSize);
    c.alignment = ReadAnchor(s, "alignment", c.alignment);
    c.horizontalOverflow = s.Enum<Text::HorizontalOverflow>(
        "horizontalOverflow", {{"Wrap", Text::HorizontalOverflow::Wrap}, {"Overflow", Text::HorizontalOverflow::Overflow}},
        c.horizontalOverflow);
    c.verticalOverflow = s.Enum<Text::VerticalOverflow>(
        "verticalOverflow", {{"Truncate", Text::VerticalOverflow::Truncate}, {"Overflow", Text::VerticalOverflow::Overflow}},
        c.verticalOverflow);
    c.lineSpacing = s.Float("lineSpacing", c.lineSpacing);
    c.bestFit = s.Bool("bestFit", c.bestFit);
    c.minSize = s.Int("minSize", c.minSize);
    c.maxSize = s.Int("maxSize", c.maxSize);
    if (c.minSize < 1) s.Fail("minSize", "must be at least 1");
    if (c.maxSize < 0) s.Fail("maxSize", "must be 0 (the font size) or more");
    // A maxSize of 0 stands for the font size. With bestFit on, fontSize 14 and maxSize 0, a
    // minSize of 10 passes and 20 fails. The check runs on the final values, so it also catches a
    // default that clashes with a value from the file.
    if (c.bestFit && c.minSize > (c.maxSize > 0 ? c.maxSize : c.fontSize)) {
      s.Fail("minSize", "is larger than the largest best-fit size");
    }
  });
  reg.operator()<Button>("Button", [](Button& c, TemplateSettings& s) {
    c.interactable = s.Bool("interactable", c.interactable);
    s.Ref("targetGraphic", c.targetGraphic);
  });
  reg.operator()<Toggle>("Toggle", [](Toggle& c, TemplateSettings& s) {
    c.interactable = s.Bool("interactable", c.interactable);
    c.SetIsOnWithoutNotify(s.Bool("isOn", c.isOn()));
    s.Ref("graphic", c.graphic);
  });
  reg.operator()<CanvasGroup>("CanvasGroup", [](CanvasGroup& c, TemplateSettings& s) {
    c.alpha = s.Float("alpha", c.alpha);
    c.interactable = s.Bool("interactable", c.interactable);
    c.blocksRaycasts = s.Bool("blocksRaycasts", c.blocksRaycasts);
    c.ignoreParentGroups = s.Bool("ignoreParentGroups", c.ignoreParentGroups);
  });
  reg.operator()<Slider>("Slider", [](Slider& c, TemplateSettings& s) {
    c.interactable = s.Bool("interactable", c.interactable);
    c.wholeNumbers = s.Bool("wholeNumbers", c.wholeNumbers);
    c.direction = s.Enum<Slider::Direction>("direction",
                                            {{"LeftToRight", Slider::Direction::LeftToRight},
                                             {"RightToLeft", Slider::Direction::RightToLeft},
                                             {"BottomToTop", Slider::Direction::BottomToTop},
                                             {"TopToBottom", Slider::Direction::TopToBottom}},
                                            c.direction);
    // The range and the whole-number mode go in before the value, so that the value's setter works
    // with the file's limits and not with the defaults.
    c.SetMinValue(s.Float("minValue", c.minValue()));
    c.SetMaxValue(s.Float("maxValue", c.maxValue()));
    c.SetValueWithoutNotify(s.Float("value", c.value()));
    s.Ref("fillRect", c.fillRect);
    s.Ref("handleRect", c.handleRect);
  });
  // Reads no settings, so any key besides "type" and "enabled" is reported as unknown.
  reg.operator()<RectMask2D>("RectMask2D", [](RectMask2D&, TemplateSettings&) {});
  reg.operator()<ScrollRect>("ScrollRect", [](ScrollRect& c, TemplateSettings& s) {
    using M = ScrollRect::MovementType;
    c.horizontal = s.Bool("horizontal", c.horizontal);
    c.vertical = s.Bool("vertical", c.vertical);
    if (s.Has("clamped") && s.Has("movementType"))
      s.Fail("clamped", "give either 'clamped' or 'movementType', not both");
    // "clamped" is the older spelling: true keeps the content inside, false lets it go anywhere.
    if (s.Has("clamped")) c.movementType = s.Bool("clamped", true) ? M::Clamped : M::Unrestricted;
    // When "clamped" was given this key is absent, and the fallback keeps the mode just set.
    c.movementType = s.Enum<M>("movementType",
                               {{"Elastic", M::Elastic}, {"Clamped", M::Clamped}, {"Unrestricted", M::Unrestricted}},
                               c.movementType);
    c.elasticity = s.Float("elasticity", c.elasticity);
    c.inertia = s.Bool("inertia", c.inertia);
    c.decelerationRate = s.Float("decelerationRate", c.decelerationRate);
    c.scrollSensitivity = s.Float("scrollSensitivity", c.scrollSensitivity);
    c.wheelSmoothing = s.Float("wheelSmoothing", c.wheelSmoothing);
    // ScrollRect::Update multiplies the speed by this rate to the power of the elapsed seconds:
    // 0.25 leaves half the speed after half a second. A rate above 1 would make a glide gain
    // speed.
    if (c.decelerationRate < 0 || c.decelerationRate > 1)
      s.Fail("decelerationRate", "'decelerationRate' must be within 0..1 (the part of the speed left after a second)");
    if (c.elasticity < 0) s.Fail("elasticity", "'elasticity' must be 0 or more (seconds)");
    s.Ref("content", c.content);
    s.Ref("viewport", c.viewport);
  });
  reg.operator()<RecyclingList>("RecyclingList", [](RecyclingList& c, TemplateSettings& s) {
    c.axis = s.Enum<RecyclingList::Axis>(
        "axis", {{"Vertical", RecyclingList::Axis::Vertical}, {"Horizontal", RecyclingList::Axis::Horizontal}}, c.axis);
    c.cellTemplatePath = s.String("cellTemplate", c.cellTemplatePath);
    c.cellSize = s.Vec2("cellSize", c.cellSize);
    c.spacing = s.Vec2("spacing", c.spacing);
    c.padding = ReadPadding(s);
    c.lanes = s.Int("lanes", c.lanes);
    c.margin = s.Int("margin", c.margin);
    c.childAlignment = ReadAnchor(s, "childAlignment", c.childAlignment);
    if (c.lanes < 0) s.Fail("lanes", "'lanes' must be 0 (as many as fit) or more");
    if (!c.cellTemplatePath.empty()) {
      // Loaded when the first cell is made; a wrong path is caught here, with the content.
      const auto file = Resources::BuiltinPath(c.cellTemplatePath, ".json");
      std::error_code ec;
      // Tests only that the file is there; its content is not parsed at this point. The error_code
      // overload returns false for a path it cannot examine instead of throwing.
      if (!file || !std::filesystem::is_regular_file(*file, ec))
        s.Fail("cellTemplate", fmt::format("cell template '{}' not found", c.cellTemplatePath));
    }
    if (c.margin < 0) s.Fail("margin", "'margin' must be 0 or more");
  });
  reg.operator()<InputField>("InputField", [](InputField& c, TemplateSettings& s) {
    c.interactable = s.Bool("interactable", c.interactable);
    c.characterLimit = s.Int("characterLimit", c.characterLimit);
    if (c.characterLimit < 0) s.Fail("characterLimit", "must be 0 (no limit) or more");
    c.lineType = s.Enum<InputField::LineType>("lineType",
                                              {{"SingleLine", InputField::LineType::SingleLine},
                                               {"MultiLineSubmit", InputField::LineType::MultiLineSubmit},
                                               {"MultiLineNewline", InputField::LineType::MultiLineNewline}},
                                              c.lineType);
    c.caretColor = s.Colour("caretColor", c.caretColor);
    c.selectionColor = s.Colour("selectionColor", c.selectionColor);
    c.caretWidth = s.Float("caretWidth", c.caretWidth);
    c.caretBlinkRate = s.Float("caretBlinkRate", c.caretBlinkRate);
    // Set after the character limit and line type, so the setter finds the file's rules in place
    // and not the defaults.
    c.SetTextWithoutNotify(s.String("text", c.text()));
    s.Ref("textComponent", c.textComponent);
    s.Ref("placeholder", c.placeholder);
  });
  reg.operator()<Canvas>("Canvas", [](Canvas& c, TemplateSettings& s) {
    c.sortingOrder = s.Int("sortingOrder", c.sortingOrder);
    c.overrideSorting = s.Bool("overrideSorting", c.overrideSorting);
  });
  reg.operator()<CanvasScaler>("CanvasScaler", [](CanvasScaler& c, TemplateSettings& s) {
    c.uiScaleMode = s.Enum<CanvasScaler::ScaleMode>(
        "uiScaleMode",
        {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
         {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}},
        c.uiScaleMode);
    c.referenceResolution = s.Vec2("referenceResolution", c.referenceResolution);
    c.matchWidthOrHeight = s.Float("matchWidthOrHeight", c.matchWidthOrHeight);
  });
  reg.operator()<Camera>("Camera", [](Camera& c, TemplateSettings& s) {
    c.orthographicSize = s.Float("orthographicSize", c.orthographicSize);
    c.screenSize = s.Vec2("screenSize", c.screenSize);
  });
  // Vertical and horizontal groups take the same keys, so both hand over to ReadHorV; a setting
  // added there is accepted by both.
  reg.operator()<VerticalLayoutGroup>("VerticalLayoutGroup",
                                      [](VerticalLayoutGroup& c, TemplateSettings& s) { ReadHorV(c, s); });
  reg.operator()<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                        [](HorizontalLayoutGroup& c, TemplateSettings& s) { ReadHorV(c, s); });
  reg.operator()<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& c, TemplateSettings& s) {
    c.padding = ReadPadding(s);
    c.childAlignment = ReadAnchor(s, "childAlignment", c.childAlignment);
    c.cellSize = s.Vec2("cellSize", c.cellSize);
    c.spacing = s.Vec2("spacing", c.spacing);
    c.startAxis = s.Enum<GridLayoutGroup::Axis>(
        "startAxis", {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}},
        c.startAxis);
    c.constraint = s.Enum<GridLayoutGroup::Constraint>(
        "constraint",
        {{"Flexible", GridLayoutGroup::Constraint::Flexible},
         {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
         {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}},
        c.constraint);
    c.constraintCount = s.Int("constraintCount", c.constraintCount);
  });
  reg.operator()<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& c, TemplateSettings& s) {
    using F = ContentSizeFitter::FitMode;
    std::initializer_list<std::pair<const char*, F>> modes = {
        {"Unconstrained", F::Unconstrained}, {"MinSize", F::MinSize}, {"PreferredSize", F::PreferredSize}};
    // Both axes accept the same three names, each falling back to its own current mode.
    c.horizontalFit = s.Enum<F>("horizontalFit", modes, c.horizontalFit);
    c.verticalFit = s.Enum<F>("verticalFit", modes, c.verticalFit);
  });
  reg.operator()<LayoutElement>("LayoutElement", [](LayoutElement& c, TemplateSettings& s) {
    c.ignoreLayout = s.Bool("ignoreLayout", c.ignoreLayout);
    c.minWidth = s.Float("minWidth", c.minWidth);
    c.minHeight = s.Float("minHeight", c.minHeight);
    c.preferredWidth = s.Float("preferredWidth", c.preferredWidth);
    c.preferredHeight = s.Float("preferredHeight", c.preferredHeight);
  });
}

// Built on the first call, with the built-in types in place before anyone sees it. Code that adds
// types from static initialisers in other files can therefore rely on it.
RegistryData& Registry() {
  static RegistryData data = [] {
    RegistryData d;
    RegisterBuiltins(d);
    return d;
  }();
  return data;
}

}  // namespace

// Registering a name again replaces the earlier entry, built-in types included.
void ComponentRegistry::Add(std::string name, Entry entry) {
  RegistryData& r = Registry();
  r.create[name] = std::move(entry.create);
  // Without a reader of its own the new entry must not inherit the old one, which would cast the
  // component to the wrong class.
  if (entry.read) r.read[name] = std::move(entry.read);
  else r.read.erase(name);
  r.names[entry.type] = name;
}

bool ComponentRegistry::Has(std::string_view name) { return Registry().create.count(name) != 0; }

// An unknown name gives null, which TemplateBuilder turns into an error at the "type" key.
std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  RegistryData& r = Registry();
  auto it = r.create.find(name);
  return it == r.create.end() ? nullptr : it->second();
}

void ComponentRegistry::Read(std::string_view name, Component& component, TemplateSettings& settings) {
  RegistryData& r = Registry();
  auto it = r.read.find(name);
  // Without a reader nothing is fetched, so the caller's check for unused keys refuses any setting
  // beyond the common ones.
  if (it != r.read.end()) it->second(component, settings);
}

// An unregistered type falls back to type_info's name, whose form depends on the compiler, so it
// is fit for messages and not for lookups.
std::string ComponentRegistry::NameOf(std::type_index type) {
  RegistryData& r = Registry();
  auto it = r.names.find(type);
  return it == r.names.end() ? std::string(type.name()) : it->second;
}

// ----------------------------------------------------------- templates

std::unique_ptr<GameObject> Templates::Parse(std::string_view json, std::string_view file) {
  // Filled by the reader and then moved to the builder, so syntax errors and later content errors
  // both point into the same text.
  std::unordered_map<std::string, Position> positions;
  JsonReader reader(json, std::string(file));
  const nlohmann::json doc = reader.Parse(positions);
  // Default root name: the file's name without folders and extension.
  std::string base(file);
  // "ui/windows/Shop.json" becomes "Shop.json" here and "Shop" on the next line.
  if (auto slash = base.find_last_of('/'); slash != std::string::npos) base = base.substr(slash + 1);
  // The dot > 0 test keeps a name that begins with its only dot, such as ".json", from being cut
  // to nothing.
  if (auto dot = base.rfind('.'); dot != std::string::npos && dot > 0) base.resize(dot);
  TemplateBuilder builder(std::string(file), std::move(positions));
  // The name is empty when file is empty or ends in a slash. A "name" key in the document still
  // wins over this default.
  return builder.Build(doc, base.empty() ? "GameObject" : base);
}

// Returns the shared tree, still owned by the cache. A tree enters the cache only after it has
// been built in full, so a template that is still loading is not found there and is recognised by
// the stack instead.
const GameObject* Templates::Load(std::string_view resourcePath) {
  auto& cache = Cache();
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second.get();

  auto& stack = LoadingStack();
  // Nested makes the same test with a better position; this one covers a call that arrives by
  // another way during a load, such as from a component's reader.
  for (const auto& s : stack)
    if (s == resourcePath) throw TemplateError(std::string(resourcePath), 1, 1, "template includes itself");

  const auto path = Resources::BuiltinPath(resourcePath, ".json");
  const auto text = Resources::ReadBuiltinText(resourcePath, ".json");
  // A missing file is not remembered, so the next request looks for it again and logs again.
  if (!text) {
    Log::Error("template not found: '{}' ({})", resourcePath, path ? *path : std::string("invalid resource path"));
    return nullptr;
  }
  stack.emplace_back(resourcePath);
  std::unique_ptr<GameObject> tree;
  // The path must leave the stack on failure too; otherwise a second attempt to load this template
  // would be refused as including itself.
  try {
    tree = Parse(*text, *path);
  } catch (...) {
    stack.pop_back();
    throw;
  }
  stack.pop_back();
  // Keep the resource path's last segment as the name unless the file sets one.
  const GameObject* raw = tree.get();
  // The map owns the tree through a unique_ptr, so raw stays valid while later templates are
  // added.
  cache.emplace(std::string(resourcePath), std::move(tree));
  return raw;
}

// A missing template gives null, while a malformed one throws TemplateError out of Load. The
// engine:: prefix is needed because this member hides the free function of the same name.
GameObject* Templates::Instantiate(std::string_view resourcePath, GameObject* parent) {
  const GameObject* tmpl = Load(resourcePath);
  if (!tmpl) return nullptr;
  return engine::Instantiate(*tmpl, parent);
}

// Frees the cached trees, so pointers obtained from Load must not be used afterwards. The next
// Load reads the file again.
void Templates::ClearCache() { Cache().clear(); }

}  // namespace engine
