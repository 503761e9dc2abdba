#pragma once
#include <cstddef>
#include <vector>

namespace Quorvane::Utils {

// Declared values of an enumeration, in declaration order. C++ cannot list them by itself, so each
// enumeration that a generator cycles over specialises this next to its declaration:
//   template <> struct EnumValues<SoundState> { static std::vector<SoundState> Get() { return {On, Off}; } };
template <class T>
struct EnumValues;

// An endless cycler over the values of an enumeration: GetNext yields the first value, then the next,
// wrapping back to the first after the last.
template <class T>
class EnumGenerator {
 public:
  EnumGenerator() : enumValues(EnumValues<T>::Get()) {}
  explicit EnumGenerator(std::vector<T> values) : enumValues(std::move(values)) {}

  T GetNext() {
    if (enumValues.empty()) return T{};
    enumEnumerator = enumEnumerator + 1 >= static_cast<long>(enumValues.size()) ? 0 : enumEnumerator + 1;
    return enumValues[static_cast<size_t>(enumEnumerator)];
  }

  // A fresh pass over all values.
  auto begin() const { return enumValues.begin(); }
  auto end() const { return enumValues.end(); }

  std::vector<T> enumValues;
  long enumEnumerator = -1;  // before the first value until GetNext is called
};

}  // namespace Quorvane::Utils
