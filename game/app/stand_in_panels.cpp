#include "game/app/stand_in_panels.h"

#include <memory>
#include <vector>

#include "game/core/panel.h"
#include "game/core/panel_registry.h"

namespace game {

namespace {

struct StandIn {
  const char* typeName;
  const char* path;
  PanelOrder order;
};

// One row per screen still missing; a real screen replaces its row. (None
// is missing now; the list stays for the screens still to come.)
const std::vector<StandIn> kStandIns = {};

class StandInPanel final : public PanelBase {
 public:
  explicit StandInPanel(const StandIn& row) : typeName_(row.typeName) {
    panelPath = row.path;
    panelOrder = row.order;
    cacheType = CacheType::RealTime;
  }
  const char* TypeName() const override { return typeName_; }

 private:
  const char* typeName_;
};

}  // namespace

void RegisterStandInPanels() {
  for (const StandIn& row : kStandIns) {
    RegisterPanel(row.typeName, [row] { return std::make_unique<StandInPanel>(row); });
  }
}

}  // namespace game
