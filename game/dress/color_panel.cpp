/*
 * Lets the player colour the doll's hair, either from a strip of ready swatches or by mixing red,
 * green and blue in a window with a live preview. Both ways end in DressRole::SetHairColorID,
 * which takes the colour as a text label. The strip, the window and the doll find each other
 * through static weak _instance references, looked up at the moment of a tap, so the order in
 * which they wake does not matter and a missing partner makes the tap do nothing.
 */
#include "game/dress/color_panel.h"

#include <cmath>

#include "engine/base/log.h"
#include "game/ads/analytics.h"
#include "game/config/common_data.h"
#include "game/core/helper_ui.h"
#include "game/core/shared/assets.h"
#include "game/dress/big_equip_type.h"
#include "game/dress/colour_label.h"
#include "game/dress/dress_assets.h"
#include "game/dress/dress_data.h"
#include "game/dress/dress_panel.h"
#include "game/dress/dress_role.h"

namespace game {

// ---- ColorPanel --------------------------------------------------------------------

engine::Weak<ColorPanel> ColorPanel::_instance;

// Registers the strip and fills its grid with one swatch for each type 0 row of BodyColor whose
// label can be read. The starting state comes from the template: a canvas group with alpha above 0
// counts as shown.
void ColorPanel::Awake() {
  _instance = this;
  Grid = gameObject()->Find("Grid");
  canvasGroup = GetComponent<engine::CanvasGroup>();
  shown_ = canvasGroup && canvasGroup->alpha > 0;
  engine::GameObject* grid = Grid.get();
  if (!grid) {
    engine::Log::Error("colour strip: no 'Grid' below '{}'", gameObject()->Path());
    return;
  }
  for (const auto& [id, row] : CommonData::Instance().BodyColor) {
    if (row.type != 0) continue;
    auto colour = ColourLabel::Parse(row.colorLabel);
    if (!colour) {
      engine::Log::Warn("colour strip: colour {} ('{}') is not a colour; no swatch", id, row.colorLabel);
      continue;
    }
    engine::GameObject* swatch = assets::InstantiatePrefab(kSwatchTemplate, grid);
    if (!swatch) return;
    if (auto* tint = swatch->FindComponent<engine::Image>("color")) tint->color = *colour;
    if (auto* button = swatch->GetComponent<engine::Button>()) {
      // The listener keeps its own copy of the label, so it does not depend on the table row after
      // the loop.
      const std::string label = row.colorLabel;
      button->onClick.AddListener([label] {
        if (DressRole* doll = DressRole::_instance.get()) doll->SetHairColorID(label);
      });
    }
  }
  if (auto* draw = grid->FindComponent<engine::Button>("Draw")) {
    draw->onClick.AddListener([] {
      if (CustomColor* window = CustomColor::_instance.get()) window->Open();
    });
  }
}

void ColorPanel::OnDestroy() {
  // Clears the reference only while it still names this object. If a newer strip has already
  // registered, its entry stays.
  if (_instance.unchecked() == this) _instance = nullptr;
}

// ShowDelete gets the opposite of `on`, so the strip and the delete control are never asked to
// show together. Going through here keeps shown_, the canvas group and that control in step.
void ColorPanel::Show(bool on) {
  shown_ = on;
  if (auto* group = canvasGroup.get()) Helper::SetActive(group, on);
  DressPanel::ShowDelete(!on);
}

// ---- CustomColor -------------------------------------------------------------------

engine::Weak<CustomColor> CustomColor::_instance;

int CustomColor::ShownValue(float v) {
  // A value read from two hex digits (128 / 255) must show those digits
  // again, not one more through float rounding.
  return static_cast<int>(std::ceil(static_cast<double>(v) * 255.0 - 1e-3));
}

void CustomColor::Awake() {
  _instance = this;
  engine::GameObject& self = *gameObject();
  canvasGroup = GetComponent<engine::CanvasGroup>();
  open_ = canvasGroup && canvasGroup->alpha > 0;
  sliderR = self.FindComponent<engine::Slider>("BG/ColorR");
  sliderG = self.FindComponent<engine::Slider>("BG/ColorG");
  sliderB = self.FindComponent<engine::Slider>("BG/ColorB");
  valueTextR = self.FindComponent<engine::Text>("BG/ColorR/Value");
  valueTextG = self.FindComponent<engine::Text>("BG/ColorG/Value");
  valueTextB = self.FindComponent<engine::Text>("BG/ColorB/Value");
  front = self.FindComponent<engine::Image>("BG/Hair/fronthair");
  frontLightImage = self.FindComponent<engine::Image>("BG/Hair/fronthair/light");
  backHairImagePreview = self.FindComponent<engine::Image>("BG/Hair/backhair");
  backLightImage = self.FindComponent<engine::Image>("BG/Hair/backhair/light");
  // The listeners hold the window weakly, so an event that arrives after it is gone is dropped.
  engine::Weak<CustomColor> weak(this);
  if (auto* s = sliderR.get()) s->onValueChanged.AddListener([weak](float v) { if (auto* c = weak.get()) c->ColorRChange(v); });
  if (auto* s = sliderG.get()) s->onValueChanged.AddListener([weak](float v) { if (auto* c = weak.get()) c->ColorGChange(v); });
  if (auto* s = sliderB.get()) s->onValueChanged.AddListener([weak](float v) { if (auto* c = weak.get()) c->ColorBChange(v); });
  if (auto* yes = self.FindComponent<engine::Button>("BG/Yes"))
    yes->onClick.AddListener([weak] { if (auto* c = weak.get()) c->Confirm(); });
  if (auto* no = self.FindComponent<engine::Button>("BG/No"))
    no->onClick.AddListener([weak] { if (auto* c = weak.get()) c->Close(); });
}

void CustomColor::OnDestroy() {
  if (_instance.unchecked() == this) _instance = nullptr;
}

// Dresses one layer of the preview in the hair worn in `slot`. With nothing worn, or no DressData,
// the image's object is switched off, and the light goes with it as its child.
void CustomColor::Preview(int slot, const char* smallKey, engine::Image* image, engine::Image* light) {
  if (!image) return;
  DressItem* worn = nullptr;
  if (DressData::HasInstance()) worn = DressData::Instance().Worn(slot, CommonData::Instance().GlobalInt(smallKey));
  image->gameObject()->SetActive(worn != nullptr);
  if (!worn) return;
  const std::string id = std::to_string(worn->ID());
  auto show = [](engine::Image* target, const engine::SpritePtr& sprite) {
    if (!target) return;
    // An item without this sprite gets its image disabled, so the picture of an earlier item does
    // not stay behind.
    target->SetEnabled(sprite != nullptr);
    if (!sprite) return;
    target->SetSprite(sprite);
    target->SetNativeSize();
  };
  show(image, dress_assets::Item(id));
  // The overlay's name is the item's ID plus "light": item 57 uses "57" and "57light".
  show(light, dress_assets::Item(id + "light"));
}

void CustomColor::Open() {
  open_ = true;
  if (auto* group = canvasGroup.get()) Helper::SetActive(group, true);
  Preview(kSlotFrontHair, "frontHairSmall", front.get(), frontLightImage.get());
  Preview(kSlotBackHair, "backHairSmall", backHairImagePreview.get(), backLightImage.get());
  // Starts from the doll's present hair colour. Without a doll, or with a label that cannot be
  // parsed, the window keeps the colour it last held.
  engine::Color hair = color;
  if (DressRole* doll = DressRole::_instance.get()) {
    if (auto parsed = ColourLabel::Parse(doll->HairColorID())) hair = *parsed;
  }
  // The sliders lead; the colour, the value texts and the preview follow them.
  const std::pair<engine::Slider*, float> channels[] = {
      {sliderR.get(), hair.r}, {sliderG.get(), hair.g}, {sliderB.get(), hair.b}};
  // Set silently, so the three calls below apply the channels themselves, even where a slider is
  // missing or already stands at its value.
  for (auto [slider, v] : channels)
    if (slider) slider->SetValueWithoutNotify(v);
  ColorRChange(hair.r);
  ColorGChange(hair.g);
  ColorBChange(hair.b);
  AnalyticsController::Instance().EventTrack("CustomHair");
}

// Also serves as cancel: the sliders change only `color` and the preview, so the doll keeps its
// hair unless Confirm ran first.
void CustomColor::Close() {
  open_ = false;
  if (auto* group = canvasGroup.get()) Helper::SetActive(group, false);
}

void CustomColor::Confirm() {
  if (DressRole* doll = DressRole::_instance.get()) doll->SetHairColorID(ColourLabel::Format(color));
  Close();
}

// Common path for the three channels. `channel` refers into `color`, so the new value must be
// stored before ApplyPreview reads the whole colour. There is no slider for alpha; it is set to 1
// each time to keep the hair opaque.
void CustomColor::Channel(float& channel, engine::Text* text, float v) {
  channel = v;
  if (text) text->SetText(std::to_string(ShownValue(v)));
  color.a = 1;
  ApplyPreview();
}

void CustomColor::ColorRChange(float v) { Channel(color.r, valueTextR.get(), v); }
void CustomColor::ColorGChange(float v) { Channel(color.g, valueTextG.get(), v); }
void CustomColor::ColorBChange(float v) { Channel(color.b, valueTextB.get(), v); }

// Tints the two hair images only; the light overlays keep their own colour.
void CustomColor::ApplyPreview() {
  if (auto* f = front.get()) f->color = color;
  if (auto* b = backHairImagePreview.get()) b->color = color;
}

}  // namespace game
