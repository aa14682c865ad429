// Renders clips to a PNG contact sheet without a display. Only the data runs, none of the game's
// classes: what the code would do to a child is imitated with --set and --hide.
#include <CLI/CLI.hpp>
#include <iostream>

#include "host/gl/offscreen.h"
#include "platform/draw_list.h"
#include "platform/stage.h"

namespace sortie {
namespace {

// Both sizes are in sheet pixels, so zoom leaves them alone. The gap lies only to the right of a
// cell, because the caption strip already separates the rows.
constexpr double caption_height = 16;
constexpr double gap = 4;

struct Options {
  std::vector<std::string> clips;
  std::string output = "gallery.png";
  std::string assets = IRON_SORTIE_ASSETS;
  std::vector<std::string> frames;
  std::vector<std::string> set;
  std::vector<std::string> hide;
  std::vector<double> view;
  std::string background = "8494a8";
  int ticks = 1;
  int step = 1;
  int width = 1800;
  double zoom = 2;
  bool boxes = false;
};

// Ranges expand in the order given and repeats are kept, so "1-4,10" gives 1, 2, 3, 4, 10. The
// step starts afresh in each range: "1-10" with step 3 gives 1, 4, 7, 10.
std::vector<int> frames_to_show(const Options& options, int length) {
  const std::vector<std::string> all = {"1-" + std::to_string(length)};
  std::vector<int> frames;
  for (const std::string& range : options.frames.empty() ? all : options.frames) {
    const int last = std::stoi(range.substr(range.find('-') + 1));  // The whole text without a '-'.
    // With several ticks per frame, the step thins out the ticks in for_each_cell instead, so here
    // no frame is skipped.
    const int step = options.ticks == 1 ? options.step : 1;
    // stoi stops at the '-', so "1-4" starts from 1.
    for (int frame = std::stoi(range); frame <= last; frame += step) frames.push_back(frame);
  }
  return frames;
}

// Paths are looked up from the clip on show, and those it lacks are skipped, so one set of options
// can serve several different clips.
void pose_children(const Clip& clip, const Options& options) {
  for (const std::string& setting : options.set) {
    const size_t sign = setting.find('=');
    if (Clip* child = clip.find(setting.substr(0, sign))) {
      child->goto_and_stop(std::stoi(setting.substr(sign + 1)));
    }
  }
  for (const std::string& path : options.hide) {
    if (Clip* child = clip.find(path)) child->set_visible(false);
  }
}

// Calls `visit` with the clip and a caption for each cell of the sheet.
template <class Visit>
void for_each_cell(const ClipLibrary& library, const Options& options, Visit visit) {
  for (const std::string& name : options.clips) {
    Stage stage(library, {}, name);
    Clip& clip = stage.root();
    for (const int frame : frames_to_show(options, clip.total_frames())) {
      clip.goto_and_stop(frame);
      stage.run_scripts();
      for (int tick = 0; tick < options.ticks; ++tick) {
        // Posing follows the scripts and is repeated after every tick, so that --set and --hide
        // have the last word in each cell.
        pose_children(clip, options);
        std::string caption = (options.clips.size() > 1 ? name + " " : "") + std::to_string(frame);
        if (options.ticks > 1) caption += ":" + std::to_string(tick + 1);
        // Skipped ticks still advance the stage. Frame 5 with 5 ticks and step 2 shows 5:1, 5:3
        // and 5:5.
        if (tick % options.step == 0) visit(clip, caption);
        stage.tick();
      }
    }
  }
}

// The four strips lie inside the box and stay one sheet pixel thick at any zoom.
void outline(DrawList& list, const Rect& box, Color color) {
  list.add_fill({box.left, box.top, box.right, box.top + 1}, color);
  list.add_fill({box.left, box.bottom - 1, box.right, box.bottom}, color);
  list.add_fill({box.left, box.top, box.left + 1, box.bottom}, color);
  list.add_fill({box.right - 1, box.top, box.right, box.bottom}, color);
}

// Outlines hit boxes and buttons, and dots the markers.
void outline_boxes(DrawList& list, const Clip& clip, const Matrix& placement) {
  for (const auto& child : clip.children()) {
    const Matrix inner = placement * child->matrix();
    if (std::holds_alternative<std::monostate>(child->layer()->content) ||
        child->name().starts_with("btn_")) {
      const Rect box = child->bounds_under(inner);
      const Color color = child->name() == "weak_area"  ? rgb(0xffd000)
                          : child->name() == "hit_area" ? rgb(0x00ff40)
                                                        : rgb(0xff00c8);
      // A child without an extent gets a 4 by 4 square centred on its origin: at (100, 50) it
      // spans 98 to 102 and 48 to 52.
      outline(list, box.empty() ? Rect::sized(inner.tx - 2, inner.ty - 2, 4, 4) : box, color);
    }
    outline_boxes(list, *child, inner);
  }
}

// Goes through the cells twice: the sheet's size depends on their number and joint bounds, which
// must be known before drawing starts.
void render_sheet(const Options& options) {
  const ClipLibrary library(options.assets);
  const Atlas atlas(options.assets, library);

  // Starting from a small square round the origin keeps the view from being empty, even if the
  // clips have no bounds.
  Rect view = Rect::sized(-8, -8, 16, 16);
  int cells = 0;
  for_each_cell(library, options, [&](const Clip& clip, const std::string&) {
    view = view.joined(clip.bounds());
    ++cells;
  });
  const auto& chosen = options.view;
  // A given view replaces the measured one, but the first pass is still needed to count the cells.
  if (!chosen.empty()) view = Rect::sized(chosen[0], chosen[1], chosen[2], chosen[3]);

  const double width = std::ceil(view.width() * options.zoom) + gap;
  const double height = std::ceil(view.height() * options.zoom) + caption_height;
  // At least one column remains even when a cell is wider than the sheet's limit, and there are no
  // more columns than cells. A view of 100 by 50 at zoom 2 makes cells of 204 by 116, so 8 fit in
  // 1800 and 20 cells take 3 rows.
  const int columns = std::clamp(static_cast<int>(options.width / width), 1, std::max(cells, 1));
  const int rows = (cells + columns - 1) / columns;
  const Rect sheet = Rect::sized(0, 0, columns * width, rows * height);

  DrawList list(library, atlas);
  list.start(1, sheet);
  int cell = 0;
  for_each_cell(library, options, [&](const Clip& clip, const std::string& caption) {
    // Cells fill a row from left to right before the next begins: with 8 columns, cell 10 lands in
    // row 1, column 2, counted from 0.
    const auto [row, column] = std::div(cell++, columns);
    const Rect area = Rect::sized(column * width, row * height + caption_height, width - gap,
                                  height - caption_height);
    // Puts the view's top left corner on the area's. With view.left -8, zoom 2 and area.left 204,
    // the offset is 220, and -8 lands on 220 - 16 = 204.
    const Matrix placement =
        Matrix::placing(area.left - view.left * options.zoom, area.top - view.top * options.zoom,
                        options.zoom, options.zoom, 0);
    list.add_text({.text = caption, .size = 13}, {area.left + 2, area.top - caption_height / 2});
    list.add_fill(area, rgb(static_cast<unsigned>(std::stoul(options.background, nullptr, 16))));
    list.add(clip, placement, area);
    if (options.boxes) {
      // Marks the clip's own y = 0 across the cell. A chosen view may leave that line outside,
      // hence the clipping.
      list.add_fill(Rect{area.left, placement.ty, area.right, placement.ty + 1}.clipped(area),
                    rgb(0), 0.3);
      outline_boxes(list, clip, placement);
    }
  });
  Offscreen surface(atlas, static_cast<int>(sheet.width()), static_cast<int>(sheet.height()));
  surface.draw(list, Quality::high);
  surface.save_png(options.output);
}

}  // namespace
}  // namespace sortie

int main(int argc, char** argv) try {
  sortie::Options options;
  CLI::App app("Renders the frames of clips to a PNG contact sheet.");
  app.add_option("clips", options.clips, "Names of clips")->required();
  app.add_option("-o,--output", options.output, "The PNG to write")->capture_default_str();
  app.add_option("-f,--frames", options.frames, "Frames such as 1-4,10 (default: all)")
      ->delimiter(',');
  app.add_option("-t,--ticks", options.ticks,
                 "Stay on each frame this long, to see its children play")
      ->check(CLI::PositiveNumber);
  // The step must be positive: the frame loop advances by it and the tick loop divides by it.
  app.add_option("-s,--step", options.step, "Show only every n-th frame or tick")
      ->check(CLI::PositiveNumber);
  app.add_option("-z,--zoom", options.zoom, "Pixels to a unit")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--view", options.view, "x,y,width,height to show (default: everything)")
      ->delimiter(',')
      ->expected(4);
  app.add_option("--width", options.width, "The sheet's greatest width")->capture_default_str();
  app.add_option("--background", options.background, "A colour as rrggbb")->capture_default_str();
  app.add_option("--set", options.set, "Stop children on frames: weparm1=3,main.arm1.wep=3")
      ->delimiter(',');
  app.add_option("--hide", options.hide, "Children to hide")->delimiter(',');
  app.add_flag("-b,--boxes", options.boxes, "Outline hit boxes, buttons and markers");
  app.add_option("--assets", options.assets, "The asset folder");
  // The macro returns from main by itself after a parse error or --help, so nothing is rendered
  // then.
  CLI11_PARSE(app, argc, argv);
  sortie::render_sheet(options);
  return 0;
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
