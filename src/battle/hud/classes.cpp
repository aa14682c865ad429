/*
 * Ties the names of the HUD's clips to the classes that run them; both warning names share
 * WarningBanner, because a boss warning and a danger alert report their end in the same way.
 */
#include "battle/hud/classes.h"

#include "battle/hud/announcements.h"
#include "battle/hud/radar.h"
#include "battle/hud/result.h"
#include "battle/hud/ui_main.h"

namespace sortie {

void register_hud_classes(ClipClasses& classes) {
  classes.add<ui_main>("ui_main");
  classes.add<ui_radar>("ui_radar");
  classes.add<ui_tgt_arrow>("ui_tgt_arrow");
  classes.add<ui_missioncall_start>("ui_missioncall_start");
  classes.add<WarningBanner>("ui_warning_main");
  classes.add<WarningBanner>("ui_warning_danger");
  classes.add<ui_missionresult>("ui_missionresult");
  classes.add<icon_missionresult_getitem>("icon_missionresult_getitem");
  classes.add<ui_retry>("ui_retry");
}

}  // namespace sortie
