/*
 * Turns TOML text into a tree of values that can be copied, merged and rewritten, with typed
 * access that throws AssetError naming the file and line. parse_data lets the TOML library read
 * the text and copies its nodes recursively. substituted works on a copy of such a value:
 * Substitution walks it, replaces the `$` names, and hands each text put together in this way to
 * Arithmetic, which gives back a number if the whole text is a formula. The values share a pointer
 * to the path of their file, so that string has to stay alive as long as they do.
 */
#include "platform/data_value.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace sortie {
namespace {

using Kind = DataValue::Kind;

// The kind starts out as a table, so that branch doesn't set it. The caller adds the key, which
// items of a list don't have.
DataValue copy_node(const toml::node& node, const std::string& file) {
  DataValue value;
  value.file = &file;
  value.line = static_cast<int>(node.source().begin.line);
  if (const auto* table = node.as_table()) {
    for (const auto& [key, entry] : *table) {
      value.items.push_back(copy_node(entry, file));
      value.items.back().key = key.str();
    }
  } else if (const auto* list = node.as_array()) {
    value.kind = Kind::list;
    for (const auto& item : *list) value.items.push_back(copy_node(item, file));
  } else if (const auto* text = node.as_string()) {
    value.kind = Kind::text;
    value.text = text->get();
  } else if (const auto* flag = node.as_boolean()) {
    value.kind = Kind::flag;
    value.number = flag->get() ? 1 : 0;
  } else {
    value.kind = Kind::number;
    // Whatever has no numeric value, such as a date, turns into NaN and fails together with a
    // written `nan` or `inf`.
    value.number = node.value_or(std::nan(""));
    if (!std::isfinite(value.number)) value.fail("expected a finite number");
  }
  return value;
}

// Works out + - * / and brackets.
class Arithmetic {
 public:
  // Having no result is the normal case for plain words, which then stay text. The closing zero
  // must be reached, so "12 apples" is no formula, and a division by zero isn't one either.
  static std::optional<double> result_of(const std::string& text) {
    Arithmetic reader(text.c_str());
    const double result = reader.sum();
    if (!reader.take('\0') || !std::isfinite(result)) return std::nullopt;
    return result;
  }

 private:
  explicit Arithmetic(const char* text) : next_(text) {}

  // Skips spaces even when the sign doesn't match, so operand() can look at the next character
  // directly after its failed attempts.
  bool take(char sign) {
    while (*next_ == ' ') ++next_;
    if (*next_ != sign) return false;
    ++next_;
    return true;
  }

  double sum() {
    double total = product();
    // Works from left to right: "10 - 4 + 1" goes from 10 to 6 to 7. Multiplication binds tighter
    // because each term is a whole product().
    for (bool adds = take('+'); adds || take('-'); adds = take('+')) {
      total += adds ? product() : -product();
    }
    return total;
  }

  double product() {
    double total = operand();
    for (bool times = take('*'); times || take('/'); times = take('*')) {
      total = times ? total * operand() : total / operand();
    }
    return total;
  }

  // A syntax error yields NaN, which survives all further arithmetic, so result_of can catch it
  // with one check at the end.
  double operand() {
    if (take('-')) return -operand();
    if (take('(')) {
      const double inner = sum();
      return take(')') ? inner : std::nan("");
    }
    // Asking for a digit first keeps strtod from accepting words such as "inf" or "nan".
    if (!std::isdigit(static_cast<unsigned char>(*next_))) return std::nan("");
    char* end = nullptr;
    const double number = std::strtod(next_, &end);
    next_ = end;
    return number;
  }

  const char* next_;
};

class Substitution {
 public:
  Substitution(const Parameters& parameters, const Parameters& constants)
      : parameters_(parameters), constants_(constants) {}

  void apply(DataValue& value) const {
    if (value.key.find('$') != std::string::npos) value.key = expand(value.key, value).as_text();
    for (DataValue& item : value.items) apply(item);
    if (value.is(Kind::text) && value.text.find('$') != std::string::npos) {
      DataValue result = expand(value.text, value);
      // A value taken over whole brings the parameter's key along. Without this line, the entry `x
      // = "$w"` would end up being called w.
      result.key = std::move(value.key);
      value = std::move(result);
    }
  }

 private:
  const DataValue& look_up(const std::string& name, const DataValue& user) const {
    // Parameters come first, so they hide constants of the same name.
    for (const Parameters* names : {&parameters_, &constants_}) {
      if (const auto found = names->find(name); found != names->end()) return found->second;
    }
    user.fail("unknown parameter '$" + name + "'");
  }

  DataValue expand(const std::string& text, const DataValue& user) const {
    DataValue result;
    result.kind = Kind::text;
    result.file = user.file;
    result.line = user.line;
    for (size_t at = 0; at < text.size();) {
      if (text[at] != '$') {
        result.text += text[at++];
        continue;
      }
      // At the end of the text this reads the terminating zero, which std::string allows, and the
      // lookup then fails on an empty name.
      const bool braced = text[at + 1] == '{';
      const size_t start = at + (braced ? 2 : 1);
      size_t end = start;
      while (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_') ++end;
      const DataValue& value = look_up(text.substr(start, end - start), user);
      if (braced && text[end++] != '}') user.fail("'${' without its '}'");
      // Returns before any conversion to text, so a list or table can be passed through a
      // parameter. Inside a longer text, as_text would reject both.
      if (at == 0 && end == text.size()) return value;
      result.text += value.as_text();
      at = end;
    }
    // Values are pasted in as text and worked out afterwards. With w at 20, "$w / 2 - 4" becomes
    // "20 / 2 - 4" and then the number 6. A text without a `$` doesn't get here and is left as
    // written.
    if (const auto number = Arithmetic::result_of(result.text)) {
      result.kind = Kind::number;
      result.number = *number;
    }
    return result;
  }

  const Parameters& parameters_;
  const Parameters& constants_;
};

}  // namespace

double DataValue::as_number() const {
  if (!is(Kind::number)) fail("expected a number");
  return number;
}

int DataValue::as_int() const {
  // The limit keeps the cast within the range of an int.
  if (as_number() != std::floor(number) || std::abs(number) > 1e6) fail("expected a whole number");
  return static_cast<int>(number);
}

bool DataValue::as_flag() const {
  if (!is(Kind::flag)) fail("expected true or false");
  return number != 0;
}

std::string DataValue::as_text() const {
  if (is(Kind::text)) return text;
  if (!is(Kind::number)) fail("expected a text");
  char digits[32];
  // Ten digits hide the rounding noise of doubles: 0.1 + 0.2 is written as 0.3.
  std::snprintf(digits, sizeof digits, "%.10g", number);
  return digits;
}

const std::vector<DataValue>& DataValue::as_list() const {
  if (!is(Kind::list)) fail("expected a list");
  return items;
}

const std::vector<DataValue>& DataValue::as_table() const {
  if (!is(Kind::table)) fail("expected a table");
  return items;
}

int DataValue::frame_key() const {
  // Five digits at most, so stoi cannot overflow. Whether the clip has such a frame is for the
  // caller to check.
  if (key.empty() || key.size() > 5 || key.find_first_not_of("0123456789") != std::string::npos) {
    fail("not a frame number");
  }
  return std::stoi(key);
}

const DataValue* DataValue::find(std::string_view name) const {
  for (const DataValue& entry : as_table()) {
    if (entry.key == name) return &entry;
  }
  return nullptr;
}

void DataValue::overlay(const DataValue& other) {
  for (const DataValue& entry : other.as_table()) {
    // An entry is replaced whole, nested tables included, and moves to the end.
    std::erase_if(items, [&](const DataValue& own) { return own.key == entry.key; });
    items.push_back(entry);
  }
}

void DataValue::allow_only(std::span<const std::string_view> names) const {
  for (const DataValue& entry : as_table()) {
    if (std::find(names.begin(), names.end(), entry.key) == names.end()) entry.fail("unknown key");
  }
}

std::string DataValue::fingerprint() const {
  if (is(Kind::flag)) return number != 0 ? "true" : "false";
  if (is(Kind::text) || is(Kind::number)) return as_text();
  std::string all = "[";
  // Items of a list have empty keys, so the list of 1 and 2 gives "[=1,=2,]".
  for (const DataValue& item : items) all += item.key + "=" + item.fingerprint() + ",";
  return all + "]";
}

void DataValue::fail(const std::string& why) const {
  const std::string subject = key.empty() ? "" : "'" + key + "': ";
  throw AssetError(*file + ":" + std::to_string(line) + ": " + subject + why);
}

DataValue parse_data(const AssetFile& file) {
  try {
    return copy_node(toml::parse(file.text), file.path);
  } catch (const toml::parse_error& error) {
    throw AssetError(file.path + ":" + std::to_string(error.source().begin.line) + ": " +
                     std::string(error.description()));
  }
}

DataValue substituted(const DataValue& value, const Parameters& parameters,
                      const Parameters& constants) {
  // The source stays untouched, as the same clip may be expanded again with other parameters.
  DataValue result = value;
  Substitution(parameters, constants).apply(result);
  return result;
}

}  // namespace sortie
