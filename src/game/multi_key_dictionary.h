#pragma once

#include <map>

namespace spindle {

// A map from T1 to maps from T2 to T3. Indexing by a T1 adds an empty inner map when absent.
template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::map<T1, std::map<T2, T3>> {
 public:
  // True when both keys are present; adds nothing.
  bool ContainsKey(const T1& key1, const T2& key2) const {
    auto outer = this->find(key1);
    return outer != this->end() && outer->second.count(key2) > 0;
  }
};

}  // namespace spindle
