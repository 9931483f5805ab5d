/*
 * Implements the behaviour of the UI components: images, text, canvas groups, clickable controls,
 * the text field, canvas scaling and the camera. Handlers that need a pointer position take it
 * through ScreenToWorld, which rests on Camera::Main, into a component's local space. The text
 * field is the largest part: its text, caret and composition feed MakeLayout, and both hit testing
 * and drawing read that layout, so they agree on where a character lies. The focused field and the
 * main camera are shared by the whole process and held by weak references.
 */
#include "engine/core/components.h"

#include <algorithm>
#include <cmath>

#include "engine/core/layout.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

// Reads the anchor as a 3 by 3 grid, row by row from the top left, and returns the fractions
// across and up. Value 5 is column 2, row 1, so {1, 0.5}: right edge, half height. The enum must
// keep this order.
Vector2 AnchorFraction(TextAnchor a) {
  const int i = static_cast<int>(a);
  const int col = i % 3, row = i / 3;
  return {col * 0.5f, 1.0f - row * 0.5f};
}

// ------------------------------------------------------------------- Image

void Image::SetSprite(SpritePtr s) {
  // The names are read before the move below empties `s`. OnCopied uses them to look the picture
  // up again.
  if (s) spriteRef = {s->bundle, s->name};
  else spriteRef = {};
  sprite = std::move(s);
}

void Image::SetSprite(std::string_view bundle, std::string_view name) {
  spriteRef = {std::string(bundle), std::string(name)};
  sprite = SpriteSource::Resolve(bundle, name);
}

void Image::SetNativeSize() {
  if (!sprite || !gameObject()) return;
  transform().SetSizeWithCurrentAnchors(0, sprite->width);
  transform().SetSizeWithCurrentAnchors(1, sprite->height);
}

void Image::OnCopied() {
  if ((!sprite || sprite->released) && !spriteRef.empty()) sprite = SpriteSource::Resolve(spriteRef.bundle, spriteRef.sprite);
}

// -------------------------------------------------------------------- Text

float Text::preferredWidth() const { return TextMeasurer::Get().Measure(text, fontSize, 0).width; }

float Text::preferredHeight() const {
  // Width 0 means no wrapping. A text without an object has no width to wrap at, so it gets 0 too.
  const float wrap = horizontalOverflow == HorizontalOverflow::Wrap && gameObject() ? transform().size().x : 0;
  return TextMeasurer::Get().Measure(text, fontSize, wrap > 0 ? wrap : 0).height * lineSpacing;
}

int Text::resolvedFontSize() const { return bestFit ? BestFit().size : fontSize; }

bool Text::fitsAtResolvedSize() const { return !bestFit || BestFit().fits; }

// Finds the largest font size whose lines fit the box and keeps it in `fit_` beside the inputs
// that decided it, since a search lays the text out several times. An input added to the search
// must join the comparison below, or a stale size comes back.
const Text::Fit& Text::BestFit() const {
  const TextMeasurer& m = TextMeasurer::Get();
  const Vector2 box = gameObject() ? transform().size() : Vector2{};
  const bool wrap = horizontalOverflow == HorizontalOverflow::Wrap;
  if (fit_.text == text && fit_.box == box && fit_.fontSize == fontSize && fit_.minSize == minSize &&
      fit_.maxSize == maxSize && fit_.lineSpacing == lineSpacing && fit_.wrap == wrap && fit_.measurer == &m) {
    return fit_;
  }
  fit_.text = text;
  fit_.box = box;
  fit_.fontSize = fontSize;
  fit_.minSize = minSize;
  fit_.maxSize = maxSize;
  fit_.lineSpacing = lineSpacing;
  fit_.wrap = wrap;
  fit_.measurer = &m;

  // Without a maxSize, fontSize is the upper limit. The clamp settles a minSize above the maximum:
  // 30 against 20 becomes 20.
  const int hi = std::max(1, maxSize > 0 ? maxSize : fontSize);
  const int lo = std::clamp(minSize, 1, hi);
  // Half a unit of slack: sizes measured in whole pixels should not fail by rounding.
  auto fits = [&](int size) {
    const auto lines = m.Layout(text, size, wrap ? box.x : 0);
    for (const LineSpan& l : lines)
      if (l.width > box.x + 0.5f) return false;
    return static_cast<float>(lines.size()) * m.LineHeight(size) * lineSpacing <= box.y + 0.5f;
  };
  // The largest fitting size, by bisection (fitting only gets easier as the size shrinks).
  if (fits(hi)) {
    fit_.size = hi;
    fit_.fits = true;
  } else if (!fits(lo)) {
    fit_.size = lo;
    fit_.fits = false;
  } else {
    // `good` is known to fit and `bad` known not to, and each step keeps it so. From 10 and 40 the
    // first try is 25; if that fits, the search goes on between 25 and 40 until the two are
    // neighbours.
    int good = lo, bad = hi;
    while (bad - good > 1) {
      const int mid = good + (bad - good) / 2;
      if (fits(mid)) good = mid;
      else bad = mid;
    }
    fit_.size = good;
    fit_.fits = true;
  }
  return fit_;
}

// ------------------------------------------------------------- CanvasGroup

namespace {

// Walks from the object up to the root, handing each enabled, living group to `f`. It ends when
// `f` returns false, or after a group with ignoreParentGroups, which itself still counts.
template <class F>
void ForEachGroup(const GameObject& obj, F&& f) {
  for (const GameObject* o = &obj; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled() || g->IsDestroyed()) continue;
      if (!f(*g)) return;
      if (g->ignoreParentGroups) return;
    }
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& obj) {
  float a = 1;
  ForEachGroup(obj, [&](const CanvasGroup& g) {
    // Alphas multiply: 0.5 inside 0.5 gives 0.25. With no group the result stays 1.
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& obj) {
  bool ok = true;
  ForEachGroup(obj, [&](const CanvasGroup& g) {
    if (!g.interactable) ok = false;
    return ok;
  });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& obj) {
  bool ok = true;
  ForEachGroup(obj, [&](const CanvasGroup& g) {
    if (!g.blocksRaycasts) ok = false;
    return ok;
  });
  return ok;
}

// -------------------------------------------------------------- Selectable

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

// ------------------------------------------------------------------ Toggle

void Toggle::SetIsOn(bool on) {
  // Setting the same value fires nothing, so a handler that repeats it does not loop. State and
  // graphic change before the event, so handlers see the new value.
  if (isOn_ == on) return;
  isOn_ = on;
  UpdateGraphic();
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  UpdateGraphic();
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

// ------------------------------------------------------------------ Slider

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  // The new limit may cut the value: 8 under a new maximum of 5 becomes 5 and fires the event.
  max_ = v;
  Set(value_, true);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// SetValue, the limits and the pointer all end up here. The limits may come in either order, so
// they are sorted first. The visuals are redrawn even for an unchanged value, since the range may
// have moved: 5 sits at 0.5 of 0 to 10 but at 0.25 of 0 to 20.
void Slider::Set(float v, bool notify) {
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = engine::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. With min_ above max_ both differences change sign, so it
  // still works: min 10, max 0 and value 8 give 0.2.
  if (max_ == min_) return 0;
  return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float n) { SetValue(LerpUnclamped(min_, max_, Clamp01(n))); }

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  auto set = [axis](Vector2 v, float value) {
    if (axis == 0) v.x = value;
    else v.y = value;
    return v;
  };
  // Fill and handle are placed by anchors, as fractions of their parent, so they follow a resize
  // without another call. At n = 0.25 a reversed slider has its fill from 0.75 to 1 and its handle
  // at 0.75.
  if (RectTransform* f = fillRect.get()) {
    f->SetAnchorMin(set(f->anchorMin(), reversed ? 1 - n : 0));
    f->SetAnchorMax(set(f->anchorMax(), reversed ? 1 : n));
  }
  if (RectTransform* h = handleRect.get()) {
    const float at = reversed ? 1 - n : n;
    h->SetAnchorMin(set(h->anchorMin(), at));
    h->SetAnchorMax(set(h->anchorMax(), at));
  }
}

void Slider::SetFromPointer(const PointerEventData& e) {
  if (!IsInteractable()) return;
  // The track is the fill's parent when there is one, else the slider itself.
  RectTransform* track = &transform();
  if (RectTransform* f = fillRect.get())
    if (RectTransform* p = f->parent()) track = p;
  const Vector3 local = track->InverseTransformPoint(ScreenToWorld(e.position));
  const Rect r = track->rect();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  // With rect x -100, width 200 and the pointer at local 50 the fraction is 0.75, or 0.25 when
  // reversed. A track without size gives 0 here instead of a division by zero. SetNormalizedValue
  // clamps, so a drag past the end stays at the end.
  float n = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  if (reversed) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) { SetFromPointer(e); }
void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e); }

// -------------------------------------------------------------- InputField

namespace {

// One reference for the whole process, so at most one field has the focus.
Weak<InputField>& FocusedField() {
  static Weak<InputField> focused;
  return focused;
}

// Cuts a UTF-8 string after `limit` code points.
std::string LimitCodePoints(std::string s, int limit) {
  if (limit <= 0) return s;
  s.resize(ByteOffsetOfCodePoint(s, static_cast<size_t>(limit)));
  return s;
}

bool IsWordSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == 0x3000; }

// `i` is a copy: NextCodePoint moves its index forward, and the caller's must stay put. Past the
// end the answer is 0.
uint32_t CodePointAt(std::string_view s, size_t i) { return i < s.size() ? NextCodePoint(s, i) : 0; }

// Calls `f` on every live component of `obj` implementing H.
template <class H, class F>
void SendTo(GameObject* obj, F&& f) {
  if (!obj || obj->IsDestroyed()) return;
  // Handlers are gathered first as weak references, since running one may remove or destroy
  // components and upset a loop over the live list. Each is checked again just before its turn.
  std::vector<Weak<Component>> targets;
  for (const auto& c : obj->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  for (auto& w : targets)
    if (Component* c = w.get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<H*>(c));
}

constexpr const char* kOverlayName = "InputCaret";

}  // namespace

// Replaces the whole text, drops any composition and puts the caret at the end. The event fires
// only if the text, once cut to characterLimit, differs from the old. Unlike typed input, it does
// not pass through Clean.
void InputField::SetText(std::string s) {
  s = LimitCodePoints(std::move(s), characterLimit);
  composition_.clear();
  compositionCursor_ = 0;
  caret_ = anchor_ = s.size();
  visualsDirty_ = true;
  if (s == text_) {
    Refresh();
    return;
  }
  text_ = std::move(s);
  Changed();
}

void InputField::SetTextWithoutNotify(std::string s) {
  text_ = LimitCodePoints(std::move(s), characterLimit);
  composition_.clear();
  compositionCursor_ = 0;
  caret_ = anchor_ = text_.size();
  Refresh();
}

void InputField::Changed() {
  Refresh();
  onValueChanged.Invoke(text_);
}

// Pushes the text into the Text component and marks the caret images stale. The composition is not
// part of text_; it is only spliced in at caret_ for display: "abcd" with caret 2 and composition
// "xy" shows "abxycd". So onValueChanged and onEndEdit do not report unfinished input.
void InputField::Refresh() {
  visualsDirty_ = true;
  blink_ = 0;  // the caret shows at once after every change
  Text* t = textComponent.get();
  if (t) {
    // One line means one line, whatever the text's own wrapping says.
    if (lineType == LineType::SingleLine) t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    if (composition_.empty()) {
      t->text = text_;
    } else {
      t->text = text_.substr(0, caret_) + composition_ + text_.substr(caret_);
    }
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty() && composition_.empty());
  if (isFocused()) UpdateVisuals();
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  InputField* previous = Focused();
  if (previous == this) return;
  // The former field closes first, so its onEndEdit runs before this one takes the focus.
  if (previous) previous->DeactivateInputField();
  FocusedField() = this;
  caret_ = anchor_ = text_.size();
  Refresh();
}

void InputField::DeactivateInputField() {
  if (Focused() != this) return;
  // Focus goes before the rest, so Refresh does not redraw the caret and an onEndEdit handler that
  // closes the field again returns at the first line.
  FocusedField().reset();
  dragSelecting_ = false;
  anchor_ = caret_;
  if (!composition_.empty()) {
    composition_.clear();
    compositionCursor_ = 0;
  }
  Refresh();
  HideVisuals();
  onEndEdit.Invoke(text_);
}

InputField* InputField::Focused() { return FocusedField().get(); }

// Decides what typed text may bring in. CR, LF and CR LF each become one line break, kept only by
// MultiLineNewline fields; tabs become spaces; other control characters and the Unicode line and
// paragraph separators are dropped.
std::string InputField::Clean(std::string_view in) const {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    uint32_t cp = NextCodePoint(in, i);
    if (cp == '\r') {
      if (i < in.size() && in[i] == '\n') continue;  // CR LF: one break
      cp = '\n';
    }
    if (cp == '\n') {
      if (lineType == LineType::MultiLineNewline) out += '\n';
      continue;  // single-line fields drop line breaks
    }
    if (cp == '\t') cp = ' ';
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0x2028 || cp == 0x2029) continue;
    AppendUtf8(out, cp);
  }
  return out;
}

// The edit that InsertText, DeleteSelection and KeyDown share: bytes `from` to `to` give way to
// the cleaned `with`. An empty `with` deletes. Both offsets must lie on character boundaries, with
// from <= to.
void InputField::Replace(size_t from, size_t to, std::string_view with) {
  std::string insert = Clean(with);
  if (characterLimit > 0) {
    // The part about to go does not count against the limit. With limit 5, text "abcd" and "b"
    // selected, 3 characters stay, so there is room for 2 and "xyz" goes in as "xy".
    const size_t kept = CodePointCount(text_) - CodePointCount(std::string_view(text_).substr(from, to - from));
    const size_t room = kept >= static_cast<size_t>(characterLimit) ? 0 : static_cast<size_t>(characterLimit) - kept;
    // Whole characters only: a letter is not cut from its marks.
    size_t end = 0, count = 0;
    for (size_t b = 0; b < insert.size();) {
      const size_t next = NextGraphemeBoundary(insert, b);
      count += CodePointCount(std::string_view(insert).substr(b, next - b));
      if (count > room) break;
      end = b = next;
    }
    insert.resize(end);
  }
  if (insert.empty() && from == to) return;
  text_.replace(from, to - from, insert);
  caret_ = anchor_ = from + insert.size();
  Changed();
}

void InputField::InsertText(std::string_view utf8) {
  if (!isFocused()) return;
  // Committed input takes the place of the composition, which is cleared first so that Refresh
  // does not draw both.
  composition_.clear();
  compositionCursor_ = 0;
  const size_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
  const size_t before = text_.size();
  Replace(from, to, utf8);
  if (text_.size() == before && from == to) Refresh();  // a composition may have gone
}

// Shows what the input method is still building, at the caret and outside text_. `cursor` counts
// code points within the composition and is kept as a byte offset. An empty string ends the
// composition.
void InputField::SetComposition(std::string_view utf8, int cursor) {
  if (!isFocused()) return;
  std::string shown;
  for (size_t i = 0; i < utf8.size();) {
    const uint32_t cp = NextCodePoint(utf8, i);
    if (cp >= 0x20 && cp != 0x7F) AppendUtf8(shown, cp);
  }
  if (!shown.empty() && hasSelection()) {
    // Composing over a selection replaces it, as typing would.
    const size_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
    composition_ = std::move(shown);
    compositionCursor_ = ByteOffsetOfCodePoint(composition_, static_cast<size_t>(std::max(cursor, 0)));
    // The erased selection has changed text_, so this path fires the event; the plain path below
    // only refreshes. composition_ is set before the call so that one refresh shows both changes.
    Changed();
    return;
  }
  composition_ = std::move(shown);
  compositionCursor_ = ByteOffsetOfCodePoint(composition_, static_cast<size_t>(std::max(cursor, 0)));
  Refresh();
}

std::string InputField::SelectedText() const {
  const size_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
  return text_.substr(from, to - from);
}

void InputField::DeleteSelection() {
  if (!isFocused() || !hasSelection()) return;
  Replace(std::min(caret_, anchor_), std::max(caret_, anchor_), {});
}

// Positions are held as bytes but given out as code points: after two three-byte characters caret_
// is 6 and the answer is 2.
int InputField::caretPosition() const { return static_cast<int>(CodePointCount(std::string_view(text_).substr(0, caret_))); }
int InputField::selectionAnchor() const {
  return static_cast<int>(CodePointCount(std::string_view(text_).substr(0, anchor_)));
}

void InputField::SetSelection(int anchor, int caret) {
  anchor_ = ByteOffsetOfCodePoint(text_, static_cast<size_t>(std::max(anchor, 0)));
  caret_ = ByteOffsetOfCodePoint(text_, static_cast<size_t>(std::max(caret, 0)));
  Refresh();
}

// `extend` leaves the anchor behind, and the span between it and the caret is the selection.
// Otherwise the two meet and the selection is gone.
void InputField::MoveCaret(size_t to, bool extend) {
  caret_ = std::min(to, text_.size());
  if (!extend) anchor_ = caret_;
  Refresh();
}

// Where a word jump to the left lands: spaces before `i` are passed first, then the word. In "one
// two" byte 7 gives 4, and 4 gives 0. Steps are whole graphemes, so a jump does not part a letter
// from its marks.
size_t InputField::WordLeft(size_t i) const {
  while (i > 0 && IsWordSpace(CodePointAt(text_, PrevCodePointStart(text_, i)))) i = PrevCodePointStart(text_, i);
  if (i == 0) return 0;
  // A Chinese character is a word of its own.
  if (IsCjk(CodePointAt(text_, PrevCodePointStart(text_, i)))) return PrevGraphemeBoundary(text_, i);
  while (i > 0) {
    const size_t p = PrevGraphemeBoundary(text_, i);
    const uint32_t cp = CodePointAt(text_, p);
    if (IsWordSpace(cp) || IsCjk(cp)) break;
    i = p;
  }
  return i;
}

// Passes the word first and then the spaces after it, so it lands on the next word's start: in
// "one two" 0 gives 4, and 4 gives 7.
size_t InputField::WordRight(size_t i) const {
  const size_t n = text_.size();
  if (i < n && IsCjk(CodePointAt(text_, i))) {
    i = NextGraphemeBoundary(text_, i);
  } else {
    while (i < n) {
      const uint32_t cp = CodePointAt(text_, i);
      if (IsWordSpace(cp) || IsCjk(cp)) break;
      i = NextGraphemeBoundary(text_, i);
    }
  }
  while (i < n && IsWordSpace(CodePointAt(text_, i)) && CodePointAt(text_, i) != '\n') i = NextGraphemeBoundary(text_, i);
  return i;
}

// Applies one editing key; `shift` extends the selection and `word` widens the step. Leaving early
// while composing also means the shown text equals text_ below, so offsets from MakeLayout can be
// used in text_ directly.
void InputField::KeyDown(EditKey key, bool shift, bool word) {
  if (!isFocused() || !composition_.empty()) return;  // the input method has the keys while composing
  const size_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
  switch (key) {
    case EditKey::Left:
      // Without shift an arrow closes the selection at the edge it points to, instead of stepping
      // on from the caret.
      if (hasSelection() && !shift) return MoveCaret(from, false);
      return MoveCaret(word ? WordLeft(caret_) : PrevGraphemeBoundary(text_, caret_), shift);
    case EditKey::Right:
      if (hasSelection() && !shift) return MoveCaret(to, false);
      return MoveCaret(word ? WordRight(caret_) : NextGraphemeBoundary(text_, caret_), shift);
    case EditKey::Home:
    case EditKey::End: {
      if (word) return MoveCaret(key == EditKey::Home ? 0 : text_.size(), shift);
      const Layout l = MakeLayout();
      const size_t line = LineIndexOf(l.lines, caret_);
      return MoveCaret(key == EditKey::Home ? l.lines[line].begin : LineLimit(l, line), shift);
    }
    case EditKey::Up:
    case EditKey::Down: {
      const Layout l = MakeLayout();
      const size_t line = LineIndexOf(l.lines, caret_);
      if (key == EditKey::Up && line == 0) return MoveCaret(0, shift);
      if (key == EditKey::Down && line + 1 >= l.lines.size()) return MoveCaret(text_.size(), shift);
      const size_t target = key == EditKey::Up ? line - 1 : line + 1;
      // Going up or down keeps the caret's x, not its character count, since glyph widths differ.
      // The x is measured afresh at each press.
      return MoveCaret(NearestOnLine(l, target, XAt(l, line, caret_)), shift);
    }
    case EditKey::Backspace:
      if (hasSelection()) return Replace(from, to, {});
      if (caret_ == 0) return;
      return Replace(word ? WordLeft(caret_) : PrevGraphemeBoundary(text_, caret_), caret_, {});
    case EditKey::Delete:
      if (hasSelection()) return Replace(from, to, {});
      if (caret_ >= text_.size()) return;
      return Replace(caret_, word ? WordRight(caret_) : NextGraphemeBoundary(text_, caret_), {});
    case EditKey::Enter:
      if (lineType == LineType::MultiLineNewline) {
        // Clean keeps line breaks in such a field.
        return Replace(from, to, "\n");
      }
      // onSubmit comes first; onEndEdit follows from DeactivateInputField, unless a handler has
      // already taken the focus away.
      onSubmit.Invoke(text_);
      return DeactivateInputField();
    case EditKey::SelectAll:
      anchor_ = 0;
      return MoveCaret(text_.size(), true);
  }
}

// ------------------------------------------------ where the text lies

InputField::Layout InputField::MakeLayout() const {
  // Works out where each line of the shown text lies in the Text component's local space. Offsets
  // in the result count in `shown`, composition included, so they differ from offsets in text_
  // past the caret while composing.
  Layout l;
  const Text* t = textComponent.get();
  l.shown = composition_.empty() ? text_ : text_.substr(0, caret_) + composition_ + text_.substr(caret_);
  if (!t || !t->gameObject()) {
    // Without a text object there is one line of no width, so callers still have a line to index.
    l.lines = {LineSpan{0, l.shown.size(), l.shown.size(), 0}};
    l.lineX = {0};
    return l;
  }
  const TextMeasurer& m = TextMeasurer::Get();
  l.box = t->transform().rect();
  l.size = t->resolvedFontSize();
  const bool wrap = t->horizontalOverflow == Text::HorizontalOverflow::Wrap;
  l.lines = m.Layout(l.shown, l.size, wrap ? l.box.width : 0);
  l.lineHeight = m.LineHeight(l.size) * t->lineSpacing;
  const float block = l.lineHeight * static_cast<float>(l.lines.size());
  const Vector2 f = AnchorFraction(t->alignment);
  // y runs upward and `top` is the upper edge of the text block. With box y -50, height 100 and a
  // block of 40, top alignment gives 50; middle gives 20, so the lines fill 20 down to -20.
  l.top = l.box.y + block + f.y * (l.box.height - block);
  for (const LineSpan& s : l.lines) l.lineX.push_back(l.box.x + f.x * (l.box.width - s.width));
  return l;
}

float InputField::XAt(const Layout& l, size_t line, size_t pos) const {
  const LineSpan& s = l.lines[line];
  pos = std::clamp(pos, s.begin, std::max(s.begin, std::min(pos, l.shown.size())));
  const float w = l.size > 0 ? TextMeasurer::Get().Width(std::string_view(l.shown).substr(s.begin, pos - s.begin), l.size)
                             : 0;
  return l.lineX[line] + w;
}

// The last caret position on a line: the end of its paragraph, or for a
// wrapped line the end of its drawn part.
size_t InputField::LineLimit(const Layout& l, size_t line) const {
  // If the first line of "ab", line break, "cd" has `next` 3, byte 2 holds the break and the limit
  // is 2: the caret stops before the break.
  const LineSpan& s = l.lines[line];
  if (line + 1 >= l.lines.size()) return l.shown.size();
  if (s.next > 0 && l.shown[s.next - 1] == '\n') {
    size_t e = s.next - 1;
    if (e > s.begin && l.shown[e - 1] == '\r') --e;
    return e;
  }
  return s.end;
}

// Tries each grapheme boundary of the line and keeps the nearest, the earlier one on a tie. A
// press on the left half of a glyph thus lands before it, one on the right half after it.
size_t InputField::NearestOnLine(const Layout& l, size_t line, float x) const {
  const LineSpan& s = l.lines[line];
  const size_t limit = LineLimit(l, line);
  size_t best = s.begin;
  float bestD = std::fabs(XAt(l, line, s.begin) - x);
  for (size_t b = s.begin; b < limit;) {
    b = NextGraphemeBoundary(l.shown, b);
    const float d = std::fabs(XAt(l, line, b) - x);
    if (d < bestD) {
      best = b;
      bestD = d;
    }
  }
  return best;
}

size_t InputField::ByteAtPoint(Vector2 screen) const {
  const Text* t = textComponent.get();
  if (!t || !t->gameObject()) return text_.size();
  const Layout l = MakeLayout();
  const Vector3 local = t->transform().InverseTransformPoint(ScreenToWorld(screen));
  size_t line = 0;
  if (l.lineHeight > 0) {
    const float row = std::floor((l.top - local.y) / l.lineHeight);
    line = static_cast<size_t>(std::clamp(row, 0.0f, static_cast<float>(l.lines.size() - 1)));
  }
  // This offset counts in the shown text. With the caret at 3 and a composition of 6 bytes, 5 lies
  // inside it and becomes 3, while 11 lies past it and becomes 5.
  size_t pos = NearestOnLine(l, line, local.x);
  // A composition is not text: positions past it map back onto the text.
  if (!composition_.empty() && pos > caret_) pos = pos >= caret_ + composition_.size() ? pos - composition_.size() : caret_;
  return std::min(pos, text_.size());
}

int InputField::PositionAt(Vector2 screen) const {
  return static_cast<int>(CodePointCount(std::string_view(text_).substr(0, ByteAtPoint(screen))));
}

Rect InputField::caretScreenRect() const {
  const Text* t = textComponent.get();
  if (!isFocused() || !t || !t->gameObject()) return {};
  const Layout l = MakeLayout();
  const size_t at = caret_ + compositionCursor_;
  const size_t line = LineIndexOf(l.lines, at);
  const float x = XAt(l, line, at);
  const float top = l.top - l.lineHeight * static_cast<float>(line);
  const RectTransform& rt = t->transform();
  const Vector2 a = WorldToScreen(rt.TransformPoint({x, top - l.lineHeight, 0}));
  const Vector2 b = WorldToScreen(rt.TransformPoint({x + caretWidth, top, 0}));
  // min and fabs keep the size positive even when a transform mirrors the field.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// ------------------------------------------------------------ pointer

void InputField::OnPointerDown(PointerEventData& e) {
  if (!isFocused()) {
    // Not being edited: the press belongs to what holds the field too.
    if (GameObject* p = gameObject()->parent()) {
      SendTo<IPointerDownHandler>(FindHandlerObject<IPointerDownHandler>(p),
                                  [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    }
    return;
  }
  if (!IsInteractable()) return;
  // Both ends of the selection are set here, so the anchor is in place if a drag follows.
  MoveCaret(ByteAtPoint(e.position), false);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (!IsInteractable()) return;
  const bool wasFocused = isFocused();
  ActivateInputField();
  if (!isFocused()) return;
  // A field that had the focus got its caret from OnPointerDown; moving it again would wipe a
  // selection made since.
  if (!wasFocused) MoveCaret(ByteAtPoint(e.position), false);
}

void InputField::OnBeginDrag(PointerEventData& e) {
  if (isFocused()) {
    dragSelecting_ = true;
    return;
  }
  // Not being edited: the drag goes to what holds the field (a bubble
  // moves), and the tap that would have opened the field is off.
  e.eligibleForClick = false;
  GameObject* above = gameObject()->parent() ? FindHandlerObject<IDragHandler>(gameObject()->parent()) : nullptr;
  e.pointerDrag = above;
  SendTo<IBeginDragHandler>(above, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
}

void InputField::OnDrag(PointerEventData& e) {
  if (!dragSelecting_ || !isFocused()) return;
  // The anchor stays where the press was; the caret follows the pointer.
  caret_ = ByteAtPoint(e.position);
  Refresh();
}

void InputField::OnEndDrag(PointerEventData&) { dragSelecting_ = false; }

// ------------------------------------------------------------- visuals

GameObject* InputField::Overlay() {
  // Finds or creates the object that holds the selection, underline and caret images, and lays it
  // over the text. Null when there is no text object, or no scene to create it in.
  Text* t = textComponent.get();
  if (!t || !t->gameObject()) return nullptr;
  GameObject* textObject = t->gameObject();
  // Drawn just before the text (the selection lies under the glyphs), in its
  // own parent; a text without a parent gets it as a child.
  GameObject* parent = textObject->parent() ? textObject->parent() : textObject;
  GameObject* o = overlay_.get();
  if (!o || o->IsDestroyed() || o->parent() != parent) {
    // Looked up by name before one is made, so a field whose reference was reset, as after a copy,
    // takes over the overlay already there.
    o = parent->Find(kOverlayName);
    if (!o) {
      Scene* scene = textObject->scene();
      if (!scene) return nullptr;
      o = scene->Create(kOverlayName, parent);
      o->AddComponent<LayoutElement>()->ignoreLayout = true;  // not one of a layout group's cells
    }
    overlay_ = o;
  }
  RectTransform& r = o->rect();
  if (parent == textObject) {
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({1, 1});
    r.SetSizeDelta({0, 0});
    r.SetAnchoredPosition({0, 0});
    r.SetPivot(t->transform().pivot());
  } else {
    // The same rectangle as the text, so both share one space.
    const RectTransform& tr = t->transform();
    r.SetAnchorMin(tr.anchorMin());
    r.SetAnchorMax(tr.anchorMax());
    r.SetPivot(tr.pivot());
    r.SetSizeDelta(tr.sizeDelta());
    r.SetAnchoredPosition(tr.anchoredPosition());
    r.SetLocalScale(tr.localScale());
    r.SetLocalEulerAngles(tr.localEulerAngles());
    if (o->GetSiblingIndex() + 1 != textObject->GetSiblingIndex()) {
      // Taking the overlay out shifts later siblings down by one. Overlay 0 and text 3: it goes to
      // 2 and the text ends at 3. Overlay 3 and text 1: it goes to 1 and pushes the text to 2.
      o->SetSiblingIndex(textObject->GetSiblingIndex() > o->GetSiblingIndex() ? textObject->GetSiblingIndex() - 1
                                                                              : textObject->GetSiblingIndex());
    }
  }
  return o;
}

void InputField::HideVisuals() {
  if (GameObject* o = overlay_.get()) o->SetActive(false);
}

// Rebuilds selection, underline and caret from a fresh layout and notes the box size it used, so
// Update can tell when they are stale. Without an overlay visualsDirty_ stays as it was, and a set
// flag makes Update try again.
void InputField::UpdateVisuals() {
  GameObject* o = Overlay();
  if (!o) return;
  o->SetActive(true);
  const Layout l = MakeLayout();
  visualsBox_ = Vector2{l.box.width, l.box.height};
  visualsDirty_ = false;
  auto image = [&](const std::string& name, Color c) {
    GameObject* g = o->Find(name);
    if (!g) {
      g = o->scene()->Create(name, o);
      // Anchors and pivot at the lower left let `place` position the image by plain offsets from
      // the overlay's corner.
      g->rect().SetAnchorMin({0, 0});
      g->rect().SetAnchorMax({0, 0});
      g->rect().SetPivot({0, 0});
      g->AddComponent<Image>()->raycastTarget = false;
    }
    g->GetComponent<Image>()->color = c;
    return g;
  };
  // Places an image over [x0, x1] of a line, `h` high from its bottom.
  auto place = [&](GameObject* g, size_t line, float x0, float x1, float y0, float h) {
    const float bottom = l.top - l.lineHeight * static_cast<float>(line + 1);
    g->rect().SetAnchoredPosition({x0 - l.box.x, bottom + y0 - l.box.y});
    g->rect().SetSizeDelta({std::max(x1 - x0, 0.0f), h});
    g->SetActive(true);
  };
  // Rectangles over a byte range of the shown text, one per line.
  auto ranges = [&](const std::string& prefix, size_t from, size_t to, Color c, float y0, float h) {
    int used = 0;
    if (from < to) {
      for (size_t i = 0; i < l.lines.size(); ++i) {
        const LineSpan& s = l.lines[i];
        // Cuts the range to this line; a line it does not touch leaves a >= b and gets no image.
        const size_t a = std::max(from, s.begin), b = std::min(to, LineLimit(l, i));
        if (a >= b) continue;
        place(image(prefix + std::to_string(used++), c), i, XAt(l, i, a), XAt(l, i, b), y0, h);
      }
    }
    // Switches off images left from a longer range: going from three lines to one hides Selection1
    // and Selection2. The numbers have no gaps, so the first missing name ends the loop.
    for (GameObject* g; (g = o->Find(prefix + std::to_string(used))) != nullptr; ++used) g->SetActive(false);
  };
  const size_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
  ranges("Selection", from, to, selectionColor, 0, l.lineHeight);
  const float underline = std::max(2.0f, static_cast<float>(l.size) / 16);
  ranges("Underline", caret_, caret_ + composition_.size(), caretColor, l.lineHeight * 0.08f, underline);

  const size_t at = caret_ + compositionCursor_;
  const size_t line = LineIndexOf(l.lines, at);
  const float x = XAt(l, line, at);
  GameObject* caret = image("Caret", caretColor);
  place(caret, line, x - caretWidth / 2, x + caretWidth / 2, l.lineHeight * 0.1f, l.lineHeight * 0.8f);
  const float period = caretBlinkRate > 0 ? 1 / caretBlinkRate : 0;
  // The first half of each period is lit, and Refresh sets blink_ back to 0. A rate of 0.5 gives a
  // 2 s period, one on and one off; a rate of 0 or less keeps the caret lit.
  caret->SetActive(period <= 0 || std::fmod(blink_, period) < period * 0.5f);
}

// Redraws everything only after a change or a resize of the text box. On other frames it just
// keeps the overlay in place and switches the caret when the blink flips.
void InputField::Update() {
  if (!isFocused()) return;
  const bool wasOn = caretBlinkRate <= 0 || std::fmod(blink_, 1 / caretBlinkRate) < 0.5f / caretBlinkRate;
  // Unscaled time keeps the caret blinking while game time is slowed or stopped.
  blink_ += Time::unscaledDeltaTime();
  const bool on = caretBlinkRate <= 0 || std::fmod(blink_, 1 / caretBlinkRate) < 0.5f / caretBlinkRate;
  const Text* t = textComponent.get();
  const Vector2 box = t && t->gameObject() ? t->transform().size() : Vector2{};
  if (visualsDirty_ || box != visualsBox_) {
    UpdateVisuals();
    return;
  }
  Overlay();  // follows the text if it moved
  if (on != wasOn) {
    if (GameObject* o = overlay_.get())
      if (GameObject* c = o->Find("Caret")) c->SetActive(on);
  }
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnDestroy() {
  // Returns at once if OnDisable has already ended the edit, so onEndEdit does not fire twice.
  DeactivateInputField();
  HideVisuals();
}

void InputField::OnCopied() {
  // A copy finds (or makes) its own caret images.
  overlay_.reset();
  dragSelecting_ = false;
  Refresh();
  HideVisuals();
  // The objects may have been copied with the caret showing, and overlay_ no longer leads to them,
  // so the overlay is sought by name.
  if (Text* t = textComponent.get(); t && t->gameObject()) {
    GameObject* parent = t->gameObject()->parent() ? t->gameObject()->parent() : t->gameObject();
    if (GameObject* o = parent->Find(kOverlayName)) o->SetActive(false);
  }
}

// ------------------------------------------------------------------ Canvas

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

void CanvasScaler::Apply(Vector2 screen) {
  // A size of 0 or less has no usable logarithm; the last result stays.
  if (screen.x <= 0 || screen.y <= 0) return;
  if (uiScaleMode == ScaleMode::ConstantPixelSize) {
    scaleFactor_ = 1;
  } else {
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms lets opposite ratios cancel out: twice the width and half the height
    // give 1 and -1, so at 0.5 the factor is 1, where a plain average would give 1.25.
    scaleFactor_ = std::exp2(LerpUnclamped(logW, logH, Clamp01(matchWidthOrHeight)));
  }
  canvasSize_ = screen / scaleFactor_;
  GameObject* obj = gameObject();
  if (!obj || obj->parent()) return;  // only a root canvas takes the screen's size
  RectTransform& rt = obj->rect();
  rt.SetAnchorMin({0.5f, 0.5f});
  rt.SetAnchorMax({0.5f, 0.5f});
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta(canvasSize_);
  rt.SetAnchoredPosition({0, 0});
  const Camera* cam = Camera::Main();
  const float worldHeight = cam ? 2 * cam->orthographicSize : 10.0f;
  // Fits the canvas height to what the camera sees: orthographicSize 5 shows 10 world units, so a
  // canvas 1000 high is scaled by 0.01.
  const float s = worldHeight / canvasSize_.y;
  rt.SetLocalScale({s, s, s});
}

void CanvasScaler::Awake() {
  if (Camera* cam = Camera::Main()) Apply(cam->screenSize);
}

void CanvasScaler::Update() {
  // Applied each frame to follow a resized screen, so other writes to a root canvas's size,
  // anchors or scale do not last.
  if (Camera* cam = Camera::Main()) Apply(cam->screenSize);
}

// ------------------------------------------------------------------ Camera

namespace {

Weak<Camera>& ExplicitMain() {
  static Weak<Camera> main;
  return main;
}

std::vector<Weak<Camera>>& AwakeCameras() {
  static std::vector<Weak<Camera>> cams;
  return cams;
}

}  // namespace

// A camera given to SetMain wins while it lives; otherwise it is the earliest awakened one still
// alive. Dead entries are removed first, so `front` is a living camera.
Camera* Camera::Main() {
  if (Camera* c = ExplicitMain().get()) return c;
  auto& cams = AwakeCameras();
  cams.erase(std::remove_if(cams.begin(), cams.end(), [](const Weak<Camera>& w) { return w.expired(); }), cams.end());
  return cams.empty() ? nullptr : cams.front().get();
}

void Camera::SetMain(Camera* camera) { ExplicitMain() = camera; }

void Camera::Awake() { AwakeCameras().emplace_back(this); }

void Camera::OnDestroy() {
  auto& cams = AwakeCameras();
  cams.erase(std::remove_if(cams.begin(), cams.end(), [this](const Weak<Camera>& w) { return w.unchecked() == this; }),
             cams.end());
}

// The middle of the screen maps to the camera's position. On a screen 800 wide at 0.01 units a
// pixel, x 600 lies 2 units to its right. z passes through unchanged and rotation plays no part.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const float k = worldUnitsPerPixel();
  const Vector3 origin = gameObject() ? transform().position() : Vector3{};
  return {origin.x + (screen.x - screenSize.x / 2) * k, origin.y + (screen.y - screenSize.y / 2) * k, screen.z};
}

// The inverse of ScreenToWorldPoint; a change to one needs its match in the other.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const float k = worldUnitsPerPixel();
  const Vector3 origin = gameObject() ? transform().position() : Vector3{};
  return {(world.x - origin.x) / k + screenSize.x / 2, (world.y - origin.y) / k + screenSize.y / 2, world.z};
}

Vector3 ScreenToWorld(Vector2 screen) {
  if (const Camera* c = Camera::Main()) return c->ScreenToWorldPoint({screen.x, screen.y, 0});
  // With no camera, a default one at the origin does the sum, so pointer code still gets an
  // answer.
  static const Camera fallback;
  return fallback.ScreenToWorldPoint({screen.x, screen.y, 0});
}

Vector2 WorldToScreen(Vector3 world) {
  if (const Camera* c = Camera::Main()) return c->WorldToScreenPoint(world).xy();
  static const Camera fallback;
  return fallback.WorldToScreenPoint(world).xy();
}

}  // namespace engine
