/*
 * Builds a tree of clips from a library and drives it frame by frame. Scripts and handlers may
 * change the tree in mid-frame, so cleaning up waits: a dropped handler only loses its owner, and
 * removed clips stay in a list. finish_frame runs the waiting scripts and then clears both, at
 * either end of a tick.
 */
#include "platform/stage.h"

#include <utility>

namespace sortie {

Stage::Stage(const ClipLibrary& library, ClipClasses classes, std::string_view root_class)
    : library_(library), classes_(std::move(classes)) {
  const ClipDefinition* definition = library.find(root_class);
  if (!definition) throw AssetError("no clip file defines '" + std::string(root_class) + "'");
  root_ = create(*definition, nullptr, nullptr);
  root_->enter_stage();
  finish_frame();
}

void Stage::tick() {
  finish_frame();  // Whatever was created since the last tick still belongs to that frame.
  ++frame_count_;
  root_->advance();
  run_handlers();
  finish_frame();
}

void Stage::run_scripts() {
  // Scripts create more clips, so the list of the newborn grows while it is walked.
  size_t next_newborn = 0;
  size_t next_entered = 0;
  // Newborn clips are looked for again before each entered one. If A and B have entered and A's
  // script creates C, the order is A, C, B.
  while (next_newborn < newborn_.size() || next_entered < entered_.size()) {
    Clip& clip =
        next_newborn < newborn_.size() ? *newborn_[next_newborn++] : *entered_[next_entered++];
    if (clip.script_pending_ && clip.on_stage_) clip.run_script();
  }
  newborn_.clear();
  entered_.clear();
}

void Stage::run_handlers() {
  // A handler that another handler adds waits for the next tick. The deque keeps the running
  // function in place while it grows.
  const size_t registered_before = handlers_.size();
  for (size_t i = 0; i < registered_before; ++i) {
    if (handlers_[i].owner) handlers_[i].run();
  }
}

void Stage::finish_frame() {
  run_scripts();
  // This comes before the removed clips are freed, because it asks owners that may be among them
  // whether they are on stage.
  std::erase_if(handlers_, [](const Handler& handler) {
    return !handler.owner || !handler.owner->on_stage();
  });
  removed_.clear();
}

std::unique_ptr<Clip> Stage::create(const ClipDefinition& definition, Clip* parent,
                                    const Layer* layer) {
  return classes_.create({*this, definition, parent, layer});
}

std::unique_ptr<Clip> Stage::create_placed(const Layer& layer, Clip& parent) {
  if (const auto* definition = std::get_if<const ClipDefinition*>(&layer.content)) {
    return create(**definition, &parent, &layer);
  }
  const ClipInit init{*this, no_timeline_, &parent, &layer};
  if (std::holds_alternative<TextContent>(layer.content)) return std::make_unique<TextField>(init);
  return std::make_unique<Clip>(init);
}

HandlerId Stage::add_handler(const Clip& owner, std::function<void()> handler) {
  handlers_.push_back({++last_handler_, &owner, std::move(handler)});
  return last_handler_;
}

void Stage::drop_handler(HandlerId id) {
  for (Handler& handler : handlers_) {
    if (handler.id == id) handler.owner = nullptr;
  }
}

void Stage::drop_handlers_of(const Clip& owner) {
  for (Handler& handler : handlers_) {
    if (handler.owner == &owner) handler.owner = nullptr;
  }
}

}  // namespace sortie
