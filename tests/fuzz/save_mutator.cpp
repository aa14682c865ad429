// The save fuzzer's own mutation. Linked into the fuzzer alone, as it calls back into libFuzzer.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Where each whole number of the text stands, a sign included.
std::vector<std::pair<size_t, size_t>> numbers_in(const std::string& text) {
  std::vector<std::pair<size_t, size_t>> numbers;
  for (size_t at = 0; at < text.size();) {
    const size_t start = text.find_first_of("0123456789", at);
    if (start == std::string::npos) break;
    const size_t end = std::min(text.find_first_not_of("0123456789", start), text.size());
    const bool negative = start > 0 && text[start - 1] == '-';
    numbers.emplace_back(negative ? start - 1 : start, end);
    at = end;
  }
  return numbers;
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(std::uint8_t* data, size_t size, size_t max_size);

// Faults in a record sit at the edges of what each key allows, so half the mutations step one
// number of the text by one or two, which blind byte changes seldom do. The rest are libFuzzer's.
extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t max_size,
                                          unsigned int seed) {
  std::minstd_rand random(seed);
  std::string text(data, data + size);
  const auto numbers = numbers_in(text);
  if (numbers.empty() || random() % 2 == 0) return LLVMFuzzerMutate(data, size, max_size);
  const auto [start, end] = numbers[random() % numbers.size()];
  if (end - start > 18) return LLVMFuzzerMutate(data, size, max_size);
  constexpr long long steps[] = {-2, -1, 1, 2};
  const long long value = std::stoll(text.substr(start, end - start)) + steps[random() % 4];
  text.replace(start, end - start, std::to_string(value));
  if (text.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
  std::memcpy(data, text.data(), text.size());
  return text.size();
}
