// Listener lists for UI events (button clicks, value changes).
//
//   button->onClick.AddListener([this] { Close(); });
//
// Listeners run in the order they were added; the list is captured when
// Invoke starts, so listeners added or removed during a call take effect on
// the next one. Copying an event (as Instantiate does) copies no listeners:
// they belong to the code that added them, not to the template.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = int;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  // Returns an id for RemoveListener.
  Id AddListener(Listener listener) {
    const Id id = ++lastId_;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(Id id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& l : snapshot)
      if (l.second) l.second(args...);
  }

 private:
  std::vector<std::pair<Id, Listener>> listeners_;
  Id lastId_ = 0;
};

}  // namespace engine
