// A dictionary that remembers insertion order.
//
// The game walks several tables "in table order" (the dress lists, the book,
// the wish pools), so a table keeps its rows in file order while still giving
// keyed lookups. Iteration yields std::pair<const K, V>-like pairs (first, second).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

template <class K, class V>
class TableDict {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return rows_.begin(); }
  iterator end() { return rows_.end(); }
  const_iterator begin() const { return rows_.begin(); }
  const_iterator end() const { return rows_.end(); }

  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  bool contains(const K& key) const { return index_.find(key) != index_.end(); }
  std::size_t count(const K& key) const { return contains(key) ? 1 : 0; }

  iterator find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? rows_.end() : rows_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? rows_.end() : rows_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }

  V& at(const K& key) {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("TableDict: no such key");
    return it->second;
  }
  const V& at(const K& key) const {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("TableDict: no such key");
    return it->second;
  }
  // Value of an existing key, or a new default value appended at the end.
  V& operator[](const K& key) {
    auto it = find(key);
    if (it != end()) return it->second;
    return emplace(key, V{}).first->second;
  }

  // Adds the pair unless the key is present; like std::map::emplace.
  std::pair<iterator, bool> emplace(const K& key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) return {rows_.begin() + static_cast<std::ptrdiff_t>(it->second), false};
    index_.emplace(key, rows_.size());
    rows_.emplace_back(key, std::move(value));
    return {rows_.end() - 1, true};
  }

  std::size_t erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return 0;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(it->second));
    Reindex();
    return 1;
  }

  void clear() {
    rows_.clear();
    index_.clear();
  }

 private:
  void Reindex() {
    index_.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i) index_.emplace(rows_[i].first, i);
  }

  std::vector<value_type> rows_;
  std::unordered_map<K, std::size_t> index_;
};

}  // namespace game
