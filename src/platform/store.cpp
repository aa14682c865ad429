/*
 * Reads a TOML text into a map when the store is opened, and writes the whole map back on a flush.
 * A storage or syntax error while opening is not thrown on but kept in flags, with the map left
 * empty.
 */
#include "platform/store.h"

#include <toml++/toml.h>

#include <cmath>
#include <sstream>

namespace sortie {
namespace {

std::optional<double> read_number(const toml::node& node) {
  if (const auto* whole = node.as_integer()) return static_cast<double>(whole->get());
  const auto* real = node.as_floating_point();
  if (real && !std::isnan(real->get())) return real->get();
  return std::nullopt;
}

Store::Value read_value(const toml::node& node) {
  if (const auto number = read_number(node)) return *number;
  if (!node.is_array()) return Store::Unusable{};
  std::vector<double> numbers;
  for (const toml::node& item : *node.as_array()) {
    // An item that is not a number holds its place as NaN, so the others keep their index: [1,
    // true, 3] reads as 1, NaN, 3.
    numbers.push_back(read_number(item).value_or(std::nan("")));
  }
  return numbers;
}

}  // namespace

Store::Store(Storage& storage, std::string name) : storage_(storage), name_(std::move(name)) {
  try {
    const std::optional<std::string> text = storage_.read(name_);
    absent_ = !text;
    const toml::table stored = toml::parse(text.value_or(""));
    // The whole text has parsed by now, so a syntax error never leaves half of the keys behind.
    for (const auto& [key, node] : stored) data_[std::string(key.str())] = read_value(node);
  } catch (const StorageError& error) {
    unreadable_ = true;
    why_unreadable_ = error.what();
  } catch (const toml::parse_error&) {
    unreadable_ = true;
  }
}

const Store::Value* Store::find(const std::string& key) const {
  const auto found = data_.find(key);
  return found == data_.end() ? nullptr : &found->second;
}

void Store::flush() {
  std::ostringstream text;
  // With the default 6 digits, 1234567 would be written as 1.23457e+06.
  text.precision(15);
  // An Unusable value fits neither branch and is left out of the text.
  for (const auto& [key, value] : data_) {
    if (const auto* number = std::get_if<double>(&value)) {
      text << key << " = " << *number << '\n';
    } else if (const auto* numbers = std::get_if<std::vector<double>>(&value)) {
      text << key << " = [";
      for (size_t i = 0; i < numbers->size(); ++i) text << (i == 0 ? "" : ", ") << (*numbers)[i];
      text << "]\n";
    }
  }
  storage_.write(name_, text.str());
}

void Store::clear() {
  forget();
  unreadable_ = false;
  why_unreadable_.clear();
  absent_ = true;
  storage_.erase(name_);
}

}  // namespace sortie
