// The hair colour pickers of the dress-up studio, both components on objects
// of the dress panel's template, both acting on DressRole::HairColorID.
//
//   ColorPanel   the swatch strip: one "Prefabs/Role/ColorItem" under "Grid"
//                per row of the colour table with type 0, plus the button
//                "Grid/Draw" that opens the custom colour window. Shown while
//                the FrontHair or BackHair tab is open; the take-everything-off
//                button hides while it shows.
//   CustomColor  red, green and blue sliders (0..1) with their whole values
//                (ceil(v x 255)) and a preview of the worn front and back hair;
//                "BG/Yes" writes the colour as six upper-case hex digits,
//                "BG/No" leaves the hair as it was.
#pragma once

#include "engine/core/components.h"
#include "engine/core/object.h"

namespace game {

class ColorPanel final : public engine::ComponentT<ColorPanel> {
 public:
  // The live strip (null when none).
  static engine::Weak<ColorPanel> _instance;

  ColorPanel() = default;
  ColorPanel(const ColorPanel& other) : ComponentT(other) {}

  // Shows or hides the strip, and does the opposite to DressPanel's
  // take-everything-off button.
  void Show(bool on);
  bool isShown() const { return shown_; }

  engine::Weak<engine::GameObject> Grid;
  engine::Weak<engine::CanvasGroup> canvasGroup;

  static constexpr const char* kSwatchTemplate = "Prefabs/Role/ColorItem";

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool shown_ = false;
};

class CustomColor final : public engine::ComponentT<CustomColor> {
 public:
  // The live window (null when none).
  static engine::Weak<CustomColor> _instance;

  CustomColor() = default;
  CustomColor(const CustomColor& other) : ComponentT(other) {}

  // Shows the window with the worn hair and the doll's hair colour.
  void Open();
  // Hides the window; the hair keeps its colour.
  void Close();
  // Writes the window's colour to the doll and hides the window.
  void Confirm();
  void ColorRChange(float v);
  void ColorGChange(float v);
  void ColorBChange(float v);
  bool isOpen() const { return open_; }

  // The whole number a slider value shows: ceil(v x 255).
  static int ShownValue(float v);

  engine::Weak<engine::CanvasGroup> canvasGroup;
  engine::Weak<engine::Slider> sliderR, sliderG, sliderB;
  engine::Weak<engine::Text> valueTextR, valueTextG, valueTextB;
  engine::Color color = engine::Color::white();
  engine::Weak<engine::Image> front, frontLightImage;
  engine::Weak<engine::Image> backHairImagePreview, backLightImage;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Channel(float& channel, engine::Text* text, float v);
  void ApplyPreview();
  // Shows the worn hair of `slot` whose small type is the global `smallKey`.
  void Preview(int slot, const char* smallKey, engine::Image* image, engine::Image* light);
  bool open_ = false;
};

}  // namespace game
