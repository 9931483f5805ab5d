// Model side of the built-in UI components. Nothing here draws: the front
// end reads these plain fields every frame.
//
// Drawing rules the front end follows:
//   - Order: CollectDrawOrder (pointer.h). Only enabled graphics on active objects draw.
//   - Colour: graphic.color, with alpha multiplied by CanvasGroup::EffectiveAlpha(object).
//     When vertexColors is not empty it holds per-corner colours (lower-left,
//     upper-left, upper-right, lower-right) multiplied with color: the hook for
//     gradient effects.
//   - Image: the sprite stretched over the object's rectangle (preserveAspect
//     fits it inside, centred). A null or released sprite draws a plain
//     rectangle of the colour. type Sliced uses the sprite's border. type
//     Filled shows only fillAmount (0..1) of the picture, cut as fillMethod
//     says (Horizontal/Vertical from fillOrigin 0 = left/bottom, 1 = right/top;
//     Radial360 sweeps from fillOrigin 0 = bottom, 1 = right, 2 = top,
//     3 = left, clockwise when fillClockwise).
//   - Text: the string at resolvedFontSize() in the rectangle, aligned by
//     alignment; lines are broken as TextMeasurer::Layout says (in canvas
//     units, so every screen size wraps alike); horizontalOverflow Wrap wraps
//     at the rectangle width, verticalOverflow Truncate drops lines that do
//     not fit (not when best fit found a size that fits).
//   - Clipping: a RectMask2D clips everything below it (itself included) to
//     its rectangle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/pointer.h"
#include "engine/core/sprite.h"
#include "engine/core/text_layout.h"

namespace engine {

// Where a sprite came from, kept so a copy can resolve it again.
struct SpriteRef {
  std::string bundle;
  std::string sprite;
  bool empty() const { return sprite.empty(); }
  bool operator==(const SpriteRef&) const = default;
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
// Horizontal (0 left .. 1 right) and vertical (0 bottom .. 1 top) fraction of an anchor.
Vector2 AnchorFraction(TextAnchor a);

// Something drawn: images and texts.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Optional per-corner colours (see the file comment); empty = none.
  std::vector<Color> vertexColors;

  void SetAlpha(float a) { color.a = a; }
};

class Image final : public ComponentT<Image, Graphic> {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  SpritePtr sprite;
  SpriteRef spriteRef;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;  // 0..1, used when type is Filled
  bool preserveAspect = false;

  // Sets the sprite and remembers its (bundle, name).
  void SetSprite(SpritePtr s);
  // Resolves (bundle, name) through the installed SpriteSource; without one
  // (or when it is missing) the reference is kept and the sprite is null.
  void SetSprite(std::string_view bundle, std::string_view name);
  void SetFillAmount(float v) { fillAmount = Clamp01(v); }
  // Size the rectangle to the sprite's native pixel size (no-op without a sprite).
  void SetNativeSize();

  // Copies resolve their sprite reference again when the original had no sprite.
  void OnCopied() override;
};

class Text final : public ComponentT<Text, Graphic> {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  std::string text;
  int fontSize = 30;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  float lineSpacing = 1;
  // Best fit: the text is drawn at the largest size from minSize up to
  // maxSize (0 = fontSize) at which it fits its rectangle, wrapped when
  // wrapping is on; at minSize when even that does not fit. For labels whose
  // length differs between languages.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 0;

  void SetText(std::string s) { text = std::move(s); }
  // Width of the text on one line per '\n' (no wrapping), through the installed TextMeasurer.
  float preferredWidth() const;
  // Height of the text, wrapped at the rectangle width when horizontalOverflow is Wrap.
  float preferredHeight() const;
  // The size the text is drawn at: fontSize, or the best-fit size. The fit
  // is remembered until the text, its sizes, spacing, wrapping or rectangle
  // change (or another measurer is installed).
  int resolvedFontSize() const;
  // False when best fit is on and the text does not fit even at minSize.
  bool fitsAtResolvedSize() const;

 private:
  struct Fit {
    std::string text;
    Vector2 box;
    int fontSize = -1, minSize = 0, maxSize = 0;
    float lineSpacing = 0;
    bool wrap = false;
    const void* measurer = nullptr;
    int size = 0;
    bool fits = true;
  };
  const Fit& BestFit() const;
  mutable Fit fit_;
};

// A group that fades and switches off input for everything below it.
class CanvasGroup final : public ComponentT<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Product of the alphas of every enabled group on the object and its
  // ancestors (up to and including a group with ignoreParentGroups).
  static float EffectiveAlpha(const GameObject& obj);
  // False when any of those groups is not interactable.
  static bool AllowsInteraction(const GameObject& obj);
  // False when any of those groups has blocksRaycasts off.
  static bool AllowsRaycasts(const GameObject& obj);
};

// Base of the interactive controls.
class Selectable : public Component {
 public:
  bool interactable = true;
  // Interactable, active and enabled, and not switched off by a canvas group.
  bool IsInteractable() const;
};

class Button final : public ComponentT<Button, Selectable>, public IPointerClickHandler {
 public:
  Event<> onClick;
  Ref<Graphic> targetGraphic;

  void OnPointerClick(PointerEventData& e) override;
};

class Toggle final : public ComponentT<Toggle, Selectable>, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  // Shown (enabled) while on, hidden while off: the check mark.
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);  // notifies when it changes
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& e) override;
  void OnCopied() override { UpdateGraphic(); }

 private:
  void UpdateGraphic();
  bool isOn_ = true;
};

class Slider final : public ComponentT<Slider, Selectable>,
                     public IPointerDownHandler,
                     public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Event<float> onValueChanged;
  // The fill rectangle is stretched from the start to the value (its anchors are set).
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  bool wholeNumbers = false;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  float value() const { return value_; }
  // Range setters re-clamp the value (notifying when it moves).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  // Clamped to the range (rounded with wholeNumbers); notifies when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnCopied() override { UpdateVisuals(); }
  // Places fill and handle for the current value.
  void UpdateVisuals();

 private:
  void Set(float v, bool notify);
  void SetFromPointer(const PointerEventData& e);
  float min_ = 0, max_ = 1, value_ = 0;
};

// Clips drawing and hit tests below it to its rectangle.
class RectMask2D final : public ComponentT<RectMask2D> {};

// A scrolled view: content moves inside the viewport, as on a phone.
//
//   drag      the content follows the finger; past an edge it stretches
//             against a rubber band (Elastic) or stops (Clamped)
//   release   it glides on with the finger's speed and slows down
//             (velocity x decelerationRate per second); past an edge it springs
//             back in about `elasticity` seconds
//   press     a press on a gliding list stops it; a press that stops a fast
//             glide does not click what it landed on
//   wheel     each notch glides scrollSensitivity units (wheelSmoothing
//             seconds; 0 = at once), never past the ends
// Movement runs in Update on unscaled time, so a paused game still scrolls.
// Units are the viewport's; positions along disabled axes never change.
class ScrollRect final : public ComponentT<ScrollRect>,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
 public:
  enum class MovementType {
    Unrestricted,  // no ends
    Elastic,       // over the ends while dragged or flung, springing back
    Clamped,       // never over the ends
  };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: the scroll rect's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;          // seconds of the spring back
  bool inertia = true;              // glide on after a release
  float decelerationRate = 0.135f;  // part of the glide speed left after one second
  float scrollSensitivity = 60;     // viewport units per wheel notch
  float wheelSmoothing = 0.08f;     // seconds a wheel notch glides; 0 = at once
  Event<Vector2> onValueChanged;    // normalizedPosition, whenever the content moves

  // 0..1 per axis: x 0 shows the left end, 1 the right end; y 0 the bottom, 1 the top.
  // An axis whose content fits inside the viewport reads 0 (x) / 1 (y).
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 n);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
  // Moves the content by a delta in the viewport's units (only along enabled
  // axes) at once, staying within the ends unless Unrestricted.
  void ScrollBy(Vector2 delta);
  // Moves the content back inside the scroll range at once (whatever the
  // movement type) and stops any movement.
  void SnapInside();
  // Ends a glide, a spring-back or a wheel glide where the content is now.
  void StopMovement();

  // Glide speed in viewport units per second (zero at rest).
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  bool isDragging() const { return dragging_; }
  // Moving on its own: gliding, springing back or following the wheel.
  bool isMoving() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Sample {
    double time;
    Vector2 position;
  };

  RectTransform& View() const;
  bool SimpleFrame() const;
  // The view's and the content's rectangles in the scroll frame (see scroll_rect.cpp).
  Rect ViewRect() const;
  Rect ContentBounds() const;
  // The content's edges (lower-left, upper-right) if it stood at `position`.
  void EdgesAt(Vector2 position, Vector2& lo, Vector2& hi) const;
  // What would move the content back inside the scroll range from
  // `position` (zero when it is inside; always zero when Unrestricted unless `always`).
  Vector2 OffsetAt(Vector2 position, bool always = false) const;
  // The content's position in the scroll frame, and setting it (z kept).
  Vector2 ContentPosition() const;
  void SetContentPosition(Vector2 p);
  Vector2 PointerInView(const PointerEventData& e) const;
  Vector2 Masked(Vector2 v) const { return {horizontal ? v.x : 0, vertical ? v.y : 0}; }
  void AddSample(double time);
  void MovedUnderFinger(Vector2 shift);

  bool dragging_ = false;
  Vector2 velocity_;
  Vector2 pointerStart_;   // where the drag began, viewport space
  Vector2 contentStart_;   // the content's position then
  Vector2 wheelLeft_;      // part of the wheel's movement still to glide
  std::vector<Sample> samples_;  // recent positions while dragged, for the release speed
};

// Keys an input field reacts to while it is edited; the front end maps its
// keyboard onto these.
enum class EditKey { Left, Right, Up, Down, Home, End, Backspace, Delete, Enter, SelectAll };

// A text field. Tapping it starts editing with the caret at the tap; the
// caret blinks, moves by character (grapheme: a letter with its marks, an
// emoji sequence), by word or by line, and a drag or shift+arrows select.
// Typed, committed and pasted text replaces the selection, loses control
// characters (and line breaks, unless the field takes new lines) and is cut
// to characterLimit code points. An input method's unfinished composition
// shows underlined at the caret and becomes text only when committed.
//
// While not being edited the field passes presses and drags to what holds
// it (a speech bubble can be dragged by its text); a tap without a drag
// starts editing.
//
// The caret, selection and composition underline are drawn by images that
// the field keeps in an object drawn just before its text ("InputCaret",
// beside the text in its parent, on the text's rectangle).
class InputField final : public ComponentT<InputField, Selectable>,
                         public IPointerDownHandler,
                         public IPointerClickHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  enum class LineType {
    SingleLine,        // Enter ends editing; no line breaks
    MultiLineSubmit,   // wraps; Enter ends editing; no line breaks
    MultiLineNewline,  // wraps; Enter starts a new line
  };

  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  Event<std::string> onSubmit;  // Enter in a field that ends editing with it (before onEndEdit)
  Ref<Text> textComponent;     // shows the text
  Ref<Graphic> placeholder;    // shown while the text (and any composition) is empty
  int characterLimit = 0;       // in characters (UTF-8 code points); 0 = none
  LineType lineType = LineType::SingleLine;
  Color caretColor{0.2f, 0.2f, 0.25f, 1};
  Color selectionColor{0.55f, 0.75f, 1.0f, 0.5f};
  float caretWidth = 3;       // canvas units
  float caretBlinkRate = 1;   // blinks per second; 0 = steady

  const std::string& text() const { return text_; }
  // Applies the limit, puts the caret at the end; notifies when the text changes.
  void SetText(std::string s);
  void SetTextWithoutNotify(std::string s);

  bool isFocused() const { return Focused() == this; }
  bool multiLine() const { return lineType != LineType::SingleLine; }
  // Starts editing with the caret at the end: this field receives typed text.
  void ActivateInputField();
  // Stops editing (an unfinished composition is dropped; onEndEdit with the text).
  void DeactivateInputField();
  // The field being edited, if any.
  static InputField* Focused();

  // Editing while focused (the front end calls these; nothing happens otherwise).
  // Typed, committed or pasted text at the caret, replacing the selection.
  void InsertText(std::string_view utf8);
  // The input method's composition: shown at the caret, not yet text; its
  // own cursor at `cursor` code points. Empty ends it.
  void SetComposition(std::string_view utf8, int cursor);
  // `shift` extends the selection, `word` (the control key) moves by word
  // (Home/End: to the text's ends; Backspace/Delete: a whole word).
  void KeyDown(EditKey key, bool shift = false, bool word = false);
  std::string SelectedText() const;
  void DeleteSelection();

  // Caret and selection in code points; anchor == caret when nothing is selected.
  int caretPosition() const;
  int selectionAnchor() const;
  bool hasSelection() const { return anchor_ != caret_; }
  void SetSelection(int anchor, int caret);
  const std::string& composition() const { return composition_; }
  // The caret's rectangle in screen pixels (for the input method's window); zero when not focused.
  Rect caretScreenRect() const;
  // The caret position (code points) nearest a screen point on the text.
  int PositionAt(Vector2 screen) const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnCopied() override;

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Where text is drawn, in the text object's space.
  struct Layout {
    std::string shown;  // text with the composition at the caret
    std::vector<LineSpan> lines;
    Rect box;
    float lineHeight = 0, top = 0;
    int size = 0;
    std::vector<float> lineX;  // x where each line starts
  };
  Layout MakeLayout() const;
  float XAt(const Layout& l, size_t line, size_t pos) const;
  size_t NearestOnLine(const Layout& l, size_t line, float x) const;
  size_t LineLimit(const Layout& l, size_t line) const;
  size_t ByteAtPoint(Vector2 screen) const;
  void Replace(size_t from, size_t to, std::string_view with);
  std::string Clean(std::string_view utf8) const;
  void MoveCaret(size_t to, bool extend);
  size_t WordLeft(size_t i) const;
  size_t WordRight(size_t i) const;
  void Changed();
  void Refresh();
  void UpdateVisuals();
  void HideVisuals();
  GameObject* Overlay();

  std::string text_;
  size_t caret_ = 0, anchor_ = 0;  // byte offsets on code point boundaries
  std::string composition_;
  size_t compositionCursor_ = 0;  // bytes into the composition
  float blink_ = 0;
  bool dragSelecting_ = false;
  bool visualsDirty_ = true;
  Vector2 visualsBox_;
  Weak<GameObject> overlay_;
};

// Marks the root of a drawn layer.
class Canvas final : public ComponentT<Canvas> {
 public:
  int sortingOrder = 0;
  // A nested canvas with this set starts its own layer at sortingOrder.
  bool overrideSorting = false;
  bool isRootCanvas() const;
};

// Sizes a root canvas to the screen: the canvas keeps the aspect of the
// screen, its size follows the reference resolution by the match weight, and
// its scale maps canvas units to world units (the screen is 10 units high).
class CanvasScaler final : public ComponentT<CanvasScaler> {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  // 0 = match width, 1 = match height, in between: weighted in log space.
  float matchWidthOrHeight = 0;

  // screen / canvas size; set by Apply.
  float scaleFactor() const { return scaleFactor_; }
  Vector2 canvasSize() const { return canvasSize_; }
  // Computes the canvas size for this screen and, on a root object, sets its
  // rectangle (centred, sized to the canvas) and its uniform scale 10 / canvas height.
  void Apply(Vector2 screenSize);

 protected:
  // Follows the main camera's screen size.
  void Awake() override;
  void Update() override;

 private:
  float scaleFactor_ = 1;
  Vector2 canvasSize_{1080, 1920};
};

// The 2-D orthographic camera: origin of the world at the screen centre
// (offset by the camera object's position), y up, the screen 2 x
// orthographicSize world units high.
class Camera final : public ComponentT<Camera> {
 public:
  Vector2 screenSize{1080, 1920};
  float orthographicSize = 5;

  // The main camera: the one set, else the first that woke in a scene.
  static Camera* Main();
  static void SetMain(Camera* camera);

  float worldUnitsPerPixel() const { return 2 * orthographicSize / screenSize.y; }
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// Screen <-> world through the main camera, or a default 1080x1920 camera at
// the origin when there is none.
Vector3 ScreenToWorld(Vector2 screen);
Vector2 WorldToScreen(Vector3 world);

}  // namespace engine
