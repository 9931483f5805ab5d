// What a tap on a list entry, a loaded outfit or a "take everything off"
// does to the worn table of the open studio (DressData::DressThumbItemDict)
// and so to the live doll.
//
//   OnClickDressItem(e)  the player's pick: e's slot none item empties the
//                        slot; otherwise worn items of e's small type in other
//                        slots come off at once, and the click routine, on
//                        the launcher, finishes the change after the end of
//                        the frame (one frame between taking an item of the
//                        same slot and small type off and putting e on). A
//                        tap on a worn item takes it off, except the body.
//   CreateByData(e)      putting on by data (saved outfits, book suits), no
//                        waits and no cross-slot rule: e replaces the worn
//                        item of its own slot and small type; an item already
//                        worn comes off (except the body).
//   ClearByType(slot)    empties one slot (the body stays).
//   ClearAll(body)       takes everything off, the body too when asked.
//
// The click routine keeps its own entry (by ID) and stops when the studio
// or its doll is gone by the time it resumes.
#pragma once

#include "engine/core/routine.h"
#include "game/core/singleton.h"

namespace game {

class DressData;
class DressItem;

class DressItemMgr : public SingleTon<DressItemMgr> {
 public:
  void OnClickDressItem(DressItem* e);
  void CreateByData(DressItem* e);
  void ClearAll(bool includeBody);
  void ClearByType(int slot);

  // The entry of the latest click in the open studio (null when none or gone).
  DressItem* clickedItem() const;

 private:
  static engine::Routine ClickRoutine(std::weak_ptr<DressData> data, int id);
  int clickedItemId_ = 0;
};

}  // namespace game
