#include "battle/field_camera.h"

#include "platform/stage.h"

namespace sortie {
namespace {

constexpr double closest_zoom = 0.8;
constexpr double zoom_at_no_distance = 1.2;
constexpr double zoom_lag = 10;
constexpr double scroll_lag = 5;
constexpr Point focus = {300, 200};  // Where on the stage the camera point is shown.
// The band of the stage, between the HUD's top and bottom rows, that the mech's feet are kept in.
constexpr double highest_feet = 100;
constexpr double lowest_feet = 256;
constexpr double farthest_aside = 270;  // From the middle of the stage.

// A distant layer moves against the field's scroll, divided by these.
struct DistantLayer {
  std::string_view name;
  Point divisor;
};
constexpr DistantLayer distant_layers[] = {{"bg_distant1", {4, 8}}, {"bg_distant2", {2, 4}}};

}  // namespace

FieldCamera::FieldCamera(CTRL_PR& root, Clip& field)
    : global(root),
      battle_field(field),
      display_scale_min((100 - armors[root.armor_id].armor_range * 0.05) * 0.01) {
  global.trace("smallest zoom " + std::to_string(display_scale_min));
}

void FieldCamera::ctrl_camera(const Clip& stage_main, Point mech,
                              std::optional<double> lock_distance) {
  if (global.game_pause == Pause::running) {
    zoom(lock_distance);
    scroll(stage_main, mech);
  }
  // Also while paused, since that is when light mode is switched.
  shift_distant_layers(stage_main);
}

void FieldCamera::zoom(std::optional<double> lock_distance) {
  const double camera_temp1 = lock_distance ? zoom_at_no_distance - *lock_distance : closest_zoom;
  camera_temp2 = std::clamp(camera_temp2 + (camera_temp1 - camera_temp2) / zoom_lag,
                            display_scale_min, closest_zoom);
  battle_field.scaleX = battle_field.scaleY = camera_temp2;
}

void FieldCamera::scroll(const Clip& stage_main, Point mech) {
  // The view is too low to hold both the mech and a target far above or below it, and the point
  // halfway between them would lose the mech. Of the two, it is the one that must be seen.
  const double heading_y =
      std::clamp(global.camera_y, mech.y - (lowest_feet - focus.y) / camera_temp2,
                 mech.y + (focus.y - highest_feet) / camera_temp2);
  camera_point.x += (global.camera_x - camera_point.x) / scroll_lag;
  camera_point.y += (heading_y - camera_point.y) / scroll_lag;
  // Nor may a long dash outrun the view.
  const double leash = farthest_aside / camera_temp2;
  camera_point.x = std::clamp(camera_point.x, mech.x - leash, mech.x + leash);

  // Where the limits are closer together than the view is wide, the second one wins.
  const auto offset = [this](double at, double shown_at, double first, double last, double view) {
    return std::max(std::min(shown_at - at * camera_temp2, -first * camera_temp2),
                    view - last * camera_temp2);
  };
  const Point first = stage_main.child("cameralimit_LU").position();
  const Point last = stage_main.child("cameralimit_RD").position();
  global.field_x = offset(camera_point.x, focus.x, first.x, last.x, stage_area.width());
  global.field_y = offset(camera_point.y, focus.y, first.y, last.y, stage_area.height());
  battle_field.move_to({global.field_x, global.field_y});
}

void FieldCamera::shift_distant_layers(const Clip& stage_main) const {
  for (const auto& [name, divisor] : distant_layers) {
    Clip& layer = stage_main.child(name);
    layer.set_visible(!global.light_flg);
    if (!global.light_flg) {
      layer.move_to({-global.field_x / divisor.x, -global.field_y / divisor.y});
    }
  }
}

}  // namespace sortie
