#pragma once

#include <cstdlib>

namespace sortie {

// Lets a long test be made longer by hand.
inline long number_from_environment(const char* variable, long otherwise) {
  const char* text = std::getenv(variable);
  return text ? std::strtol(text, nullptr, 10) : otherwise;
}

}  // namespace sortie
