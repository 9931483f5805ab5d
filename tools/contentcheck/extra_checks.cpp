// Checks kept apart from the table rules: sprite and bundle checks of the
// generated art belong here (one NamedCheck per rule family).
#include "tools/contentcheck/content_check.h"

namespace contentcheck {

const std::vector<NamedCheck>& ExtraChecks() {
  static const std::vector<NamedCheck> checks = {};
  return checks;
}

}  // namespace contentcheck
