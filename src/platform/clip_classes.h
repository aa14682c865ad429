#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clip.h"

namespace sortie {

// Which C++ class stands behind which clip name. A name without an entry is a plain Clip.
class ClipClasses {
 public:
  using Factory = std::function<std::unique_ptr<Clip>(const ClipInit&)>;

  // Clips of this name, or placed from the template of this name, become `T(init, extras...)`.
  // The extras are kept here, so a row of a table may be held by reference. A later entry replaces
  // an earlier one, which is how tests put in their doubles.
  template <class T, class... Extras>
  void add(std::string_view name, Extras... extras) {
    factories_[std::string(name)] = [extras...](const ClipInit& init) -> std::unique_ptr<Clip> {
      return std::make_unique<T>(init, extras...);
    };
  }

  std::unique_ptr<Clip> create(const ClipInit& init) const {
    const auto found = factories_.find(init.definition.name);
    if (found != factories_.end()) return found->second(init);
    return std::make_unique<Clip>(init);
  }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace sortie
