// The live doll of the dress-up studio and the items drawn on it.
//
// DressRole sits on the root of "Prefabs/Role/Role", which the dress panel
// puts under its "Player" object. Its children are only layer containers:
// empty objects named by a layer number ("10", "30"), kept in ascending
// order so a higher layer draws in front, each holding at most one drawn
// item (a RoleItem from "Prefabs/Role/RoleItem"). An emptied container stays
// and is filled again by the next item of its layer.
//
// Colours: FrontHair and BackHair items are tinted with HairColorID (HTML
// hex without "#") and carry a "<ID>light" overlay; items of the small type
// "handSmall" carry a "<ID>line" overlay tinted with the body colour; the
// worn body sets BodyColorID (a row of "Table/total_color") from its colorId.
// Overlays are children made from "Prefabs/Role/AddImage".
//
// Pictures come from the installed loader: the item picture "<ID>", its
// overlays and its frames "<ID>_<k>", each from bundle "item/" + name. A
// missing picture leaves the image as it was; a missing overlay is disabled.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/config/records.h"

namespace game {

// One drawn item: the image of its object shows the item picture, and a
// row with a frame animation (aminType Restar or Yoyo) plays its frames.
class RoleItem : public engine::ComponentT<RoleItem> {
 public:
  RoleItem() = default;
  // A copy starts afresh: no animation yet, its own image taken when it wakes.
  RoleItem(const RoleItem& other) : ComponentT(other), m_table(other.m_table) {}

  DressJsonObject m_table;
  engine::Weak<engine::Image> itemImage;
  std::vector<std::string> frameNames;
  int frameIndex = 0;

  // Shows `sprite` at its native size; a missing sprite changes nothing.
  void SetSprite(const engine::SpritePtr& sprite);
  // Draws another row on this item (a container reused for a new item of
  // its layer): the frame animation restarts for the new row.
  void SetTable(const DressJsonObject& row);

  // Frame names of a row: "<ID>", "<ID>_1" ... "<ID>_<n-1>" for Restar; the
  // same forth and back ("<ID>" ... "<ID>_<n-1>" ... "<ID>") for Yoyo; none
  // for rows without animation.
  static std::vector<std::string> FrameNames(const DressJsonObject& row);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StartAnimation();
  // Plays the run loop_Sum times (each frame for tim_frames), then waits
  // tim_Delay, for as long as the item lives.
  static engine::Routine PlayFrameAnim(engine::Weak<RoleItem> self);
  engine::RoutineHandle anim_;
  bool started_ = false;
};

class DressRole : public engine::ComponentT<DressRole> {
 public:
  // The live doll: the latest one created (null when it is gone).
  static engine::Weak<DressRole> _instance;

  DressRole() = default;
  // A copy of the template keeps its settings; containers are made at run time.
  DressRole(const DressRole& other) : ComponentT(other), hairColorId_(other.hairColorId_) {}

  // Draws item `id` in the container of its layer (see the file comment).
  void CreateItem(int id);
  // Takes the drawn item of `id` out of its container and destroys it; the
  // container counts as empty from this moment on.
  void RemoveItem(int id);

  int BodyColorID() const { return bodyColorId_; }
  // Stores the colour key and re-tints the hand line at once.
  void SetBodyColorID(int id);
  const std::string& HairColorID() const { return hairColorId_; }
  // Stores the colour text and re-tints the worn front and back hair at once.
  // A text that is not a colour is refused (logged) and changes nothing.
  void SetHairColorID(const std::string& label);

  // Writes the worn outfit under CommonData::currentSaveID ("BodyDir/BodySave_<n>.data").
  // An outfit saved before keeps its NickName; a new one gets text 10022
  // with its number. False (logged) when the file could not be written.
  bool SaveRole();
  // Puts saved outfit `number` on the doll through DressItemMgr::CreateByData.
  // False (logged) when the file is missing or unreadable.
  bool CreateBuyLocalData(int number);
  // Puts every item of book suit `bookId` on the doll through CreateByData.
  void CreateByBook(int bookId);
  // Template setting: the hair colour of a new doll.
  void SetTemplateHairColor(std::string label) { hairColorId_ = std::move(label); }

  // The worn item IDs back to front (containers in ascending layer order).
  std::vector<int> WornIDs() const;
  // The container of a layer, null when none was made.
  engine::GameObject* LayerContainer(int layer) const;

  // Layer key (decimal text) -> container.
  std::map<std::string, engine::Weak<engine::GameObject>> layerContainers;
  engine::Weak<engine::Image> handLineImage;
  engine::Weak<engine::Image> frontHairImage;
  engine::Weak<engine::Image> backHairImage;

  static constexpr const char* kRoleTemplate = "Prefabs/Role/Role";
  static constexpr const char* kRoleItemTemplate = "Prefabs/Role/RoleItem";
  static constexpr const char* kAddImageTemplate = "Prefabs/Role/AddImage";

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::GameObject* MakeContainer(const std::string& key, int layer);
  RoleItem* NewRoleItem(engine::GameObject* container);
  // The overlay child of a drawn item: made (and, for the hand, tinted and
  // remembered) on first use; `suffix` is "light" or "line".
  void AddOverlay(RoleItem& item, const char* suffix, bool handLine);

  int bodyColorId_ = 1;
  std::string hairColorId_;
};

}  // namespace game
