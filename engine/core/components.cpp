#include "engine/core/components.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"

namespace engine {

Vector2 AnchorFraction(TextAnchor a) {
  const int i = static_cast<int>(a);
  const int col = i % 3, row = i / 3;
  return {col * 0.5f, 1.0f - row * 0.5f};
}

// ------------------------------------------------------------------- Image

void Image::SetSprite(SpritePtr s) {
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

void Image::RemapReferences(const CloneMap&) {
  if ((!sprite || sprite->released) && !spriteRef.empty()) sprite = SpriteSource::Resolve(spriteRef.bundle, spriteRef.sprite);
}

// -------------------------------------------------------------------- Text

float Text::preferredWidth() const { return TextMeasurer::Get().Measure(text, fontSize, 0).width; }

float Text::preferredHeight() const {
  const float wrap = horizontalOverflow == HorizontalOverflow::Wrap && gameObject() ? transform().size().x : 0;
  return TextMeasurer::Get().Measure(text, fontSize, wrap > 0 ? wrap : 0).height * lineSpacing;
}

// ------------------------------------------------------------- CanvasGroup

namespace {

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
  max_ = v;
  Set(value_, true);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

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
  float n = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  if (reversed) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) { SetFromPointer(e); }
void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e); }

void Slider::RemapReferences(const CloneMap& map) {
  fillRect = map.Map(fillRect);
  handleRect = map.Map(handleRect);
  UpdateVisuals();
}

// -------------------------------------------------------------- InputField

namespace {

Weak<InputField>& FocusedField() {
  static Weak<InputField> focused;
  return focused;
}

// Cuts a UTF-8 string after `limit` code points.
std::string LimitCodePoints(std::string s, int limit) {
  if (limit <= 0) return s;
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) != 0x80) {
      if (count == limit) {
        s.resize(i);
        return s;
      }
      ++count;
    }
  }
  return s;
}

}  // namespace

void InputField::SetText(std::string s) {
  s = LimitCodePoints(std::move(s), characterLimit);
  if (s == text_) return;
  text_ = std::move(s);
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string s) {
  text_ = LimitCodePoints(std::move(s), characterLimit);
  Refresh();
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  InputField* previous = Focused();
  if (previous == this) return;
  if (previous) previous->DeactivateInputField();
  FocusedField() = this;
}

void InputField::DeactivateInputField() {
  if (Focused() != this) return;
  FocusedField().reset();
  onEndEdit.Invoke(text_);
}

void InputField::AppendText(std::string_view utf8) {
  if (!isFocused()) return;
  SetText(text_ + std::string(utf8));
}

void InputField::Backspace() {
  if (!isFocused() || text_.empty()) return;
  std::string s = text_;
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.resize(i);
  SetText(std::move(s));
}

InputField* InputField::Focused() { return FocusedField().get(); }

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::RemapReferences(const CloneMap& map) {
  textComponent = map.Map(textComponent);
  placeholder = map.Map(placeholder);
  Refresh();
}

// ------------------------------------------------------------------ Canvas

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

void CanvasScaler::Apply(Vector2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return;
  if (uiScaleMode == ScaleMode::ConstantPixelSize) {
    scaleFactor_ = 1;
  } else {
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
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
  const float s = worldHeight / canvasSize_.y;
  rt.SetLocalScale({s, s, s});
}

void CanvasScaler::Awake() {
  if (Camera* cam = Camera::Main()) Apply(cam->screenSize);
}

void CanvasScaler::Update() {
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

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const float k = worldUnitsPerPixel();
  const Vector3 origin = gameObject() ? transform().position() : Vector3{};
  return {origin.x + (screen.x - screenSize.x / 2) * k, origin.y + (screen.y - screenSize.y / 2) * k, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const float k = worldUnitsPerPixel();
  const Vector3 origin = gameObject() ? transform().position() : Vector3{};
  return {(world.x - origin.x) / k + screenSize.x / 2, (world.y - origin.y) / k + screenSize.y / 2, world.z};
}

Vector3 ScreenToWorld(Vector2 screen) {
  if (const Camera* c = Camera::Main()) return c->ScreenToWorldPoint({screen.x, screen.y, 0});
  static const Camera fallback;
  return fallback.ScreenToWorldPoint({screen.x, screen.y, 0});
}

Vector2 WorldToScreen(Vector3 world) {
  if (const Camera* c = Camera::Main()) return c->WorldToScreenPoint(world).xy();
  static const Camera fallback;
  return fallback.WorldToScreenPoint(world).xy();
}

}  // namespace engine
