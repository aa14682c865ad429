// Turns the clip files into definitions; docs/assets.md describes the format.
//
// A clip is built in three stages: the chain of clips that it is made `from` is flattened into one
// list of layers, its parameters are substituted, and each layer's tweens are sampled frame by
// frame. All of that happens at load, so a fault in a rarely seen frame still stops the start.
#include "platform/clip_library.h"

#include <filesystem>

#include "platform/data_value.h"
#include "platform/keyframes.h"
#include "platform/layer_values.h"

namespace sortie {
namespace {

using Kind = DataValue::Kind;

// These are checked by declare_clip on the raw entry, before any parameter is substituted, so a
// clip's own keys cannot be written with a `$` name.
constexpr std::string_view clip_keys[] = {"from", "with",   "length", "stop",
                                          "goto", "layers", "set",    "remove"};
// These are checked in read_layers, after flattening and substitution, so keys brought in by `set`
// or `each` pass the same test. `before` and `each` have done their work by then but are still
// entries of the layer, so they have to be listed.
constexpr std::string_view layer_keys[] = {
    "id",     "name",   "parent",   "before", "frames", "each",   "with", "clip",  "picture",
    "text",   "fill",   "box",      "mask",   "glow",   "at",     "x",    "y",     "scale",
    "scaleX", "scaleY", "rotation", "alpha",  "tint",   "flash",  "ease", "delay", "size",
    "bold",   "color",  "align",    "valign", "shadow", "outline"};
// Bounds two recursions, the chain of `from` and the nesting of clips inside clips. A circle in
// either ends here as an error instead of overflowing the stack.
constexpr int deepest_nesting = 32;
constexpr int longest_clip = 10000;

// An `id` wins over the name. It tells layers apart that share a name, which is allowed as long as
// children of that name don't meet on one frame.
std::string id_of(const DataValue& layer) {
  return text_of(layer, layer.find("id") ? "id" : "name");
}

// A clip with everything that it inherits in one place.
struct FlatClip {
  // The overlay also leaves the raw `layers`, `set` and `remove` of the last clip that wrote them
  // in here. Read layers from the list below, which holds the merged result.
  DataValue settings;
  std::vector<DataValue> layers;

  // Must be called with the bases first, since a later clip's settings replace earlier ones.
  // Within one clip the layers are added before `set` and `remove` run, so both can address layers
  // which that same clip adds.
  void extend(const DataValue& clip) {
    settings.overlay(clip);
    if (const DataValue* added = clip.find("layers")) {
      for (const DataValue& layer : added->as_list()) add(layer);
    }
    if (const DataValue* changes = clip.find("set")) {
      for (const DataValue& change : changes->as_table()) {
        // The position is not used; the call is there to fail on an unknown id. The loop then
        // changes every layer with that id, as ids may repeat.
        position_of(change.key, change);
        for (DataValue& layer : layers) {
          if (id_of(layer) == change.key) layer.overlay(change);
        }
      }
    }
    if (const DataValue* removed = clip.find("remove")) {
      for (const DataValue& id : removed->as_list()) {
        position_of(id.as_text(), id);
        // Erases every layer of that id, so listing the same id twice fails on the second one.
        std::erase_if(layers, [&](const DataValue& layer) { return id_of(layer) == id.as_text(); });
      }
    }
  }

  void add(const DataValue& layer) {
    const DataValue* before = layer.find("before");
    // The place is in front of the first layer with that id, or at the end, which is drawn on top.
    // Layers that name the same `before` keep their written order: adding P and then Q before B
    // gives P, Q, B.
    const size_t place = before ? position_of(before->as_text(), *before) : layers.size();
    layers.insert(layers.begin() + static_cast<std::ptrdiff_t>(place), layer);
  }

  // Has to run after the last extend, so that `set` and `remove` reach the one written layer and
  // thereby all of its copies. `each = [{x = 10}, {x = 20}]` turns a layer into two that differ in
  // x; an empty list makes the layer vanish.
  void expand_copies() {
    std::vector<DataValue> expanded;
    for (DataValue& layer : layers) {
      if (const DataValue* each = layer.find("each")) {
        for (const DataValue& changes : each->as_list()) {
          expanded.emplace_back(layer).overlay(changes);
        }
      } else {
        expanded.push_back(std::move(layer));
      }
    }
    layers = std::move(expanded);
  }

  // Finds the first of several equal ids. A failure is reported at the place of `user`, the value
  // that mentions the id, as the missing layer has no line of its own.
  size_t position_of(const std::string& id, const DataValue& user) const {
    for (size_t i = 0; i < layers.size(); ++i) {
      if (id_of(layers[i]) == id) return i;
    }
    user.fail("no layer '" + id + "'");
  }
};

// Samples the layers of one clip, each carried by its chain of parents.
class Skeleton {
 public:
  // The bones stand in the order of the clip's layers, so an index into one list is good for the
  // other. A parent that was copied by `each` means its first copy, unless the copies have ids of
  // their own.
  explicit Skeleton(const FlatClip& clip) {
    for (const DataValue& layer : clip.layers) {
      const DataValue* parent = layer.find("parent");
      bones_.push_back(
          {Keyframes(layer), parent ? clip.position_of(parent->as_text(), *parent) : none});
    }
    for (size_t i = 0; i < bones_.size(); ++i) {
      size_t steps = 0;
      // A chain without a circle meets each bone at most once, so more steps than bones prove one:
      // with two layers that are each other's parent, the third step fails. The check must come
      // before any sampling, because still() and pose() follow the parents without a limit.
      for (size_t bone = i; bone != none; bone = bones_[bone].parent) {
        if (++steps > bones_.size()) clip.layers[i].fail("the layer's parents run in a circle");
      }
    }
  }

  // Gives a single pose when nothing moves, otherwise one per frame with `first` at index 0.
  // Readers of the list must cope with both lengths.
  std::vector<Pose> poses(size_t bone, int first, int last) const {
    if (still(bone)) return {pose(bone, first)};
    std::vector<Pose> all;
    all.reserve(last - first + 1);
    for (int frame = first; frame <= last; ++frame) all.push_back(pose(bone, frame));
    return all;
  }

 private:
  static constexpr size_t none = static_cast<size_t>(-1);

  struct Bone {
    Keyframes keys;
    size_t parent;
  };

  // A layer without tweens still moves when one of its parents does, so the whole chain has to be
  // constant. The missing parent at the top counts as still and ends the recursion.
  bool still(size_t bone) const {
    return bone == none || (bones_[bone].keys.constant() && still(bones_[bone].parent));
  }

  // Works from the topmost parent down: for a hand on an arm on a body, the arm is carried by the
  // body first, and the hand by that result.
  Pose pose(size_t bone, int frame) const {
    const auto& [keys, parent] = bones_[bone];
    return parent == none ? keys.pose(frame) : carried_by(pose(parent, frame), keys.pose(frame));
  }

  std::vector<Bone> bones_;
};

// Without a written length, the clip ends where its last span does. The first frame counts too
// because an open span has no last frame yet: spans 1 to 12 and 20 to open give 20 frames.
int read_length(const FlatClip& clip) {
  int length = 1;
  if (const DataValue* written = clip.settings.find("length")) {
    length = written->as_int();
  } else {
    for (const DataValue& layer : clip.layers) {
      for (const Span& span : read_spans(layer)) length = std::max({length, span.first, span.last});
    }
  }
  // Comes before the frames are allocated, so a mistyped length cannot ask for a huge list.
  if (length < 1 || length > longest_clip) clip.settings.fail("impossible length");
  return length;
}

void read_stops_and_jumps(const DataValue& settings, ClipDefinition& clip) {
  // Frame numbers in the files start at 1 and the vector at 0. Every number below passes through
  // here, jump targets included.
  const auto frame = [&](int number, const DataValue& user) -> FrameDefinition& {
    if (number < 1 || number > clip.length()) user.fail("no frame " + std::to_string(number));
    return clip.frames[number - 1];
  };
  if (const DataValue* stops = settings.find("stop")) {
    if (stops->is(Kind::text) && stops->text == "all") {
      for (FrameDefinition& each : clip.frames) each.stops = true;
    } else {
      for (const DataValue& stop : one_or_many(*stops)) frame(stop.as_int(), stop).stops = true;
    }
  }
  if (const DataValue* jumps = settings.find("goto")) {
    for (const DataValue& jump : jumps->as_table()) {
      frame(jump.frame_key(), jump).jumps_to = jump.as_int();
    }
    // A second pass, so that all jumps are known whatever their order. `{5 = 10, 10 = 1}` fails
    // because frame 10 jumps on, and so does a frame that jumps to itself. A `jumps_to` of 0
    // stands for no jump, which is no conflict since 0 is not a valid target.
    for (const DataValue& jump : jumps->items) {
      if (frame(jump.as_int(), jump).jumps_to != 0) jump.fail("leads to another jump");
    }
  }
}

// How far from the origin the farthest corner of the box lands.
double farthest_corner(const Matrix& matrix, const Rect& box) {
  // The point of a box farthest from the origin is one of its corners, even after the matrix has
  // turned or skewed it, so four points are enough.
  double farthest = 0;
  for (const Point corner : {Point{box.left, box.top}, Point{box.right, box.top},
                             Point{box.right, box.bottom}, Point{box.left, box.bottom}}) {
    farthest = std::max(farthest, distance(matrix.apply(corner), {}));
  }
  return farthest;
}

// Fills the frames with pointers into clip.layers, so that vector must be complete and must not
// reallocate afterwards. The lists keep the order of the layers, which is the drawing order.
void index_frames(const DataValue& source, ClipDefinition& clip) {
  for (const Layer& layer : clip.layers) {
    for (int number = layer.first_frame; number <= layer.last_frame; ++number) {
      FrameDefinition& frame = clip.frames[number - 1];
      // Children are left out of the reach and the art box, as are poses that are fully
      // transparent.
      if (const Pose& pose = layer.pose(number);
          !layer.is_child() && layer.shows_art() && pose.alpha > 0) {
        frame.reach = std::max(frame.reach, farthest_corner(pose.placed, layer.art_quad()));
        frame.art_box = frame.art_box.joined(pose.placed.apply(layer.art_quad()));
      }
      // Compares with the children already entered for this frame. The same name on frames that
      // don't overlap is fine, and unnamed layers may repeat.
      for (const Layer* other : frame.children) {
        if (!layer.name.empty() && other->name == layer.name) {
          source.fail("two children '" + layer.name + "' on frame " + std::to_string(number));
        }
      }
      frame.layers.push_back(&layer);
      if (layer.is_child()) frame.children.push_back(&layer);
    }
  }
  // Looks through the whole clip, as the mask may be written after the layer that uses it. It need
  // not be present on the same frames.
  for (const Layer& layer : clip.layers) {
    const auto is_mask = [&](const Layer& other) { return other.name == layer.mask; };
    if (!layer.mask.empty() && std::none_of(clip.layers.begin(), clip.layers.end(), is_mask)) {
      source.fail("no child '" + layer.mask + "' to mask with");
    }
  }
}

// Collects the raw entries of all files first and builds them afterwards, so a clip may refer to
// one in a later file. The results go to `output`, whose elements must keep their addresses while
// it grows.
class ClipReader {
 public:
  ClipReader(const std::vector<PictureInfo>& pictures, std::deque<ClipDefinition>& output)
      : pictures_(pictures), output_(output) {
    for (size_t i = 0; i < pictures.size(); ++i) picture_index_[pictures[i].name] = i;
  }

  // `constants` and `template` are reserved names at the top level; any other entry is a clip. The
  // parsed values point at the file's path, so the file must outlive the building.
  void add_file(const AssetFile& file) {
    for (const DataValue& entry : parse_data(file).items) {
      if (entry.key == "constants") {
        for (const DataValue& constant : entry.as_table()) declare(constants_, constant);
      } else if (entry.key == "template") {
        for (const DataValue& clip : entry.as_table()) declare_clip(templates_, clip);
      } else {
        declare_clip(clips_, entry);
      }
    }
  }

  // Starts from the clips alone. A template is built where a clip contains it, with the parameters
  // of that place, and gets no entry in this map.
  std::map<std::string, const ClipDefinition*, std::less<>> build_all() {
    std::map<std::string, const ClipDefinition*, std::less<>> built;
    for (const auto& [name, source] : clips_) built[name] = &build(source, {}, {}, 0);
    return built;
  }

 private:
  static void declare(Parameters& names, const DataValue& value) {
    if (!names.emplace(value.key, value).second) value.fail("defined twice");
  }

  void declare_clip(Parameters& names, const DataValue& clip) {
    clip.allow_only(clip_keys);
    // Clips and templates share one set of names, because source_of looks in both and would
    // otherwise hide the template behind the clip.
    if (clips_.count(clip.key) != 0 || templates_.count(clip.key) != 0) clip.fail("defined twice");
    declare(names, clip);
  }

  const DataValue& source_of(const DataValue& name) const {
    for (const Parameters* names : {&clips_, &templates_}) {
      if (const auto found = names->find(name.as_text()); found != names->end()) {
        return found->second;
      }
    }
    name.fail("unknown clip '" + name.as_text() + "'");
  }

  // Appends the clips that this one is made from, and then itself.
  void collect_lineage(const DataValue& source, std::vector<const DataValue*>& lineage,
                       int depth) const {
    if (depth > deepest_nesting) source.fail("is made from itself");
    // Goes depth first in written order. If C is made from A and B, and A from Z, the lineage is
    // Z, A, B, C, so the nearer clip has the last word in FlatClip::extend.
    if (const DataValue* bases = source.find("from")) {
      for (const DataValue& base : one_or_many(*bases)) {
        collect_lineage(source_of(base), lineage, depth + 1);
      }
    }
    lineage.push_back(&source);
  }

  // What the user passes wins over the clip's own values, those over its bases', and those over
  // what it merely inherits from the clips around it.
  Parameters resolve_parameters(const std::vector<const DataValue*>& lineage, Parameters passed,
                                Parameters scope) const {
    for (const auto& [name, value] : passed) scope[name] = value;
    // Runs from the clip itself back to its bases. The first value found for a name stays in
    // `passed`, so a base's value cannot replace it.
    for (auto clip = lineage.rbegin(); clip != lineage.rend(); ++clip) {
      const DataValue* own = (*clip)->find("with");
      if (!own) continue;
      for (const DataValue& value : own->as_table()) {
        // The values of one `with` don't see each other; the scope takes them over after the loop.
        // So `w = "$w / 2"` halves the w from the surrounding clips: an inherited 20 becomes 10.
        if (passed.count(value.key) == 0) passed[value.key] = substituted(value, scope, constants_);
      }
      for (const DataValue& value : own->items) scope[value.key] = passed[value.key];
    }
    return scope;
  }

  const ClipDefinition& build(const DataValue& source, const Parameters& passed,
                              const Parameters& inherited, int depth) {
    if (depth > deepest_nesting) source.fail("contains itself");
    std::vector<const DataValue*> lineage;
    collect_lineage(source, lineage, 0);
    const Parameters scope = resolve_parameters(lineage, passed, inherited);

    // Uses with equal parameters share one definition. The map sorts the names, so the order in
    // which they were passed makes no difference: "door|h=10|w=20".
    std::string identity = source.key;
    for (const auto& [name, value] : scope) identity += "|" + name + "=" + value.fingerprint();
    if (const auto found = built_.find(identity); found != built_.end()) return *found->second;

    FlatClip flat;
    // The overlay copies entries but not where they came from. DataValue::fail dereferences the
    // file, so it must be set before anything can fail on these settings.
    flat.settings.key = source.key;
    flat.settings.file = source.file;
    flat.settings.line = source.line;
    for (const DataValue* clip : lineage) flat.extend(substituted(*clip, scope, constants_));
    flat.expand_copies();

    // Nested builds append to the same deque while this reference is in use. A deque leaves its
    // elements in place when it grows at the end; a vector would not.
    ClipDefinition& clip = output_.emplace_back();
    clip.name = source.key;
    // The frames must have their size before the layers are read, since spans are measured against
    // clip.length().
    clip.frames.resize(read_length(flat));
    read_layers(flat, scope, depth, clip);
    // May move the layers to new memory, so it has to come before index_frames takes their
    // addresses.
    clip.layers.shrink_to_fit();
    read_stops_and_jumps(flat.settings, clip);
    index_frames(source, clip);
    // Entered when the clip is complete. A clip that contains itself therefore isn't found half
    // built, but recurses until the depth check stops it.
    built_[identity] = &clip;
    return clip;
  }

  void read_layers(const FlatClip& flat, const Parameters& scope, int depth, ClipDefinition& clip) {
    const Skeleton skeleton(flat);
    for (size_t i = 0; i < flat.layers.size(); ++i) {
      const DataValue& written = flat.layers[i];
      written.allow_only(layer_keys);
      for (const Span& span : read_spans(written)) {
        Layer layer;
        layer.name = text_of(written, "name");
        layer.mask = text_of(written, "mask");
        layer.glow = flag_of(written, "glow");
        layer.first_frame = span.first;
        layer.last_frame = span.last == Span::open ? clip.length() : span.last;
        // For an open span this tests the first frame, as its `last` is a marker and not a frame.
        if (std::max(span.first, span.last) > clip.length()) {
          written.fail("lies past the last frame");
        }
        if (const DataValue* box = written.find("box")) layer.box = read_box(*box);
        if (span.content && !read_content(written, *span.content, scope, depth, layer)) continue;
        if (!span.content && layer.name.empty() && layer.box.empty()) continue;  // Only a joint.
        layer.poses = shared(skeleton.poses(i, layer.first_frame, layer.last_frame));
        clip.layers.push_back(std::move(layer));
      }
    }
  }

  std::shared_ptr<const std::vector<Pose>> shared(std::vector<Pose> poses) {
    // Must be filled in before the lists are compared and shared, because they are const from then
    // on.
    for (Pose& pose : poses) pose.placed = pose.matrix();
    double signature = 0;
    for (const Pose& pose : poses) {
      // The sum merely picks a bucket; the full comparison decides. Poses that differ in having x
      // 3, y 0 or x 0, y 1 add the same 3, yet stay two lists.
      signature += pose.x + 3 * pose.y + 7 * pose.rotation + 11 * pose.alpha;
    }
    auto& alike = known_poses_[signature];
    for (const auto& known : alike) {
      if (*known == poses) return known;
    }
    return alike.emplace_back(std::make_shared<const std::vector<Pose>>(std::move(poses)));
  }

  // False when the content is "", which leaves a gap in the layer.
  bool read_content(const DataValue& written, const DataValue& content, const Parameters& scope,
                    int depth, Layer& layer) {
    // Tested before the empty content below, so an empty text still makes a text layer and not a
    // gap.
    if (written.find("text")) {
      layer.content = read_text(written, content);
    } else if (content.is(Kind::text) && content.text.empty()) {
      return false;
    } else if (written.find("fill")) {
      layer.content = read_fill(written, content);
    } else if (written.find("picture")) {
      const auto found = picture_index_.find(content.as_text());
      if (found == picture_index_.end()) {
        content.fail("unknown picture '" + content.as_text() + "'");
      }
      layer.content = PictureContent{found->second};
      const PictureInfo& picture = pictures_[found->second];
      // The box falls back to the picture's own, and must be settled before the quad is worked out
      // from it.
      if (layer.box.empty()) layer.box = picture.box;
      layer.quad = picture.quad(layer.box);
    } else {
      Parameters passed;
      if (const DataValue* with = written.find("with")) {
        for (const DataValue& value : with->as_table()) passed[value.key] = value;
      }
      // A template sees the parameters of the clip around it. An ordinary clip gets just what is
      // passed, so it has the same identity wherever it is placed and is built once for equal
      // values.
      const bool inherits = templates_.count(content.as_text()) != 0;
      layer.content =
          &build(source_of(content), passed, inherits ? scope : Parameters{}, depth + 1);
    }
    return true;
  }

  const std::vector<PictureInfo>& pictures_;
  std::deque<ClipDefinition>& output_;
  std::map<std::string, size_t> picture_index_;
  Parameters constants_;
  Parameters templates_;
  Parameters clips_;
  std::map<std::string, const ClipDefinition*> built_;
  std::map<double, std::vector<std::shared_ptr<const std::vector<Pose>>>> known_poses_;
};

// A missing bake is no error; the constructor then leaves the pictures without cells.
std::optional<AssetFile> read_baked_cells(const std::string& asset_folder) {
  const std::string path = asset_folder + "/atlas/cells.txt";
  if (!std::filesystem::exists(path)) return std::nullopt;
  return read_asset(path);
}

}  // namespace

ClipLibrary::ClipLibrary(const std::vector<AssetFile>& clip_files,
                         const std::vector<AssetFile>& sheets,
                         const std::optional<AssetFile>& art_cells)
    : pictures_(read_pictures(sheets)) {
  if (art_cells) read_art_cells(*art_cells, pictures_);
  ClipReader reader(pictures_, definitions_);
  // Every file is added before anything is built, because clips may refer to each other across
  // files.
  for (const AssetFile& file : clip_files) reader.add_file(file);
  by_name_ = reader.build_all();
}

ClipLibrary::ClipLibrary(const std::string& asset_folder)
    : ClipLibrary(read_assets(asset_folder + "/clips", ".toml"),
                  read_assets(asset_folder + "/pictures", ".svg"), read_baked_cells(asset_folder)) {
}

// The map's transparent comparison looks the view up without making a string of it. Names of
// templates give null.
const ClipDefinition* ClipLibrary::find(std::string_view name) const {
  const auto found = by_name_.find(name);
  return found == by_name_.end() ? nullptr : found->second;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> all;
  all.reserve(by_name_.size());
  for (const auto& entry : by_name_) all.push_back(entry.first);
  return all;
}

}  // namespace sortie
