// The game's event bus: persistent state announces changes (gold, counters,
// timers, the music switch) and open panels listen to redraw at once.
//
//   EventCenter::AddListener(EventType::GoldChange, Callback<int>::Bind(this, &DicePanel::OnGold));
//   EventCenter::Broadcast(EventType::GoldChange, 120);
//   EventCenter::RemoveListener(EventType::GoldChange, Callback<int>::Bind(this, &DicePanel::OnGold));
//
// A listener is identified by (owner, handler): a Callback made again from the
// same object and method is equal to the first, so an owner removes what it
// added without keeping it. A listener bound to an engine object (a component
// or game object: anything with lifeState()) holds that object's liveness
// weakly: once the object is destroyed its listener is never called again and
// is dropped from the bus, even when the owner never removed it (a panel torn
// down by a scene reload without its own Destroy). Each event's listener list has one signature (no
// payload, or one to five typed values), fixed by the first listener added;
// mismatches on add, remove or broadcast throw EventCenterError with the
// game's fixed messages. A broadcast calls the list as it was when the
// broadcast began. Main thread only.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace game {

enum class EventType : int {
  Music = 0,
  Energy = 1,
  Power = 2,
  PowerTime = 3,
  Lucky = 4,
  Appoint = 5,
  Gold = 6,
  Lv = 7,
  Exp = 8,
  ShowCurrencyAnim = 9,
  Signin = 10,
  Task = 11,
  GoldChange = 12,
  TurnFreeNum = 13,
  RateNum = 14,
  TurnTimer = 15,
  WishFreeDayNum = 16,
  WishAdsNum = 17,
};

// "GoldChange" for EventType::GoldChange; the decimal value for values
// outside the enumeration.
std::string EventTypeName(EventType type);

// Raised on a listener signature mismatch; what() is the fixed message.
class EventCenterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

// Readable names of payload types for the error messages.
std::string DemangledName(const std::type_info& info);

template <typename T>
std::string PayloadTypeName() {
  if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, int>) return "int";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, double>) return "double";
  else if constexpr (std::is_same_v<T, int64_t>) return "int64_t";
  else if constexpr (std::is_same_v<T, std::string>) return "string";
  else return DemangledName(typeid(T));
}

template <typename... Args>
std::string SignatureName() {
  if constexpr (sizeof...(Args) == 0) {
    return "Callback";
  } else {
    std::string name = "Callback<";
    bool first = true;
    ((name += (first ? "" : ", "), name += PayloadTypeName<Args>(), first = false), ...);
    return name + ">";
  }
}

// The bytes of a handler (member or function pointer) plus its type, as an
// identity that survives re-binding.
template <typename Handler>
std::string HandlerKey(const Handler& handler) {
  static_assert(std::is_trivially_copyable_v<Handler>);
  std::string key = typeid(Handler).name();
  key.push_back('#');
  char bytes[sizeof(Handler)];
  std::memcpy(bytes, &handler, sizeof(Handler));
  key.append(bytes, sizeof(Handler));
  return key;
}

// Owners whose destruction the bus can see: engine objects, whose shared
// life state reads alive == false from the moment they are destroyed.
template <typename Owner>
concept HasLifeState = requires(const Owner& owner) {
  { owner.lifeState()->alive } -> std::convertible_to<bool>;
};

// The owner's "alive" flag, sharing ownership of its life state; null for
// owners without one (they live as long as their listener says).
template <typename Owner>
std::shared_ptr<const bool> AliveFlag(const Owner* owner) {
  if constexpr (HasLifeState<Owner>) {
    if (owner == nullptr) return nullptr;
    const auto& life = owner->lifeState();
    return std::shared_ptr<const bool>(life, &life->alive);
  } else {
    return nullptr;
  }
}

struct ListenerBase {
  const void* owner = nullptr;
  std::string handler;
  std::shared_ptr<const bool> alive;  // null: not bound to an engine object
  virtual ~ListenerBase() = default;
  bool SameAs(const ListenerBase& other) const { return owner == other.owner && handler == other.handler; }
  bool Dead() const { return alive && !*alive; }
};

template <typename... Args>
struct TypedListener : ListenerBase {
  std::function<void(Args...)> function;
};

// Payload types as the listener sees them: text literals travel as std::string.
template <typename T>
struct PayloadOf {
  using type = T;
};
template <>
struct PayloadOf<const char*> {
  using type = std::string;
};
template <>
struct PayloadOf<char*> {
  using type = std::string;
};
template <typename T>
struct BroadcastArg {
  using type = typename PayloadOf<std::decay_t<T>>::type;
};

}  // namespace detail

// A listener of signature void(Args...), identified by (owner, handler).
template <typename... Args>
class Callback {
  static_assert(sizeof...(Args) <= 5, "events carry at most five values");

 public:
  using Function = std::function<void(Args...)>;

  // owner->*method, identified by the owner pointer and the method. An
  // engine object as owner is held weakly (see the top of this file).
  template <typename Owner, typename Method>
  static Callback Bind(Owner* owner, Method method) {
    static_assert(std::is_member_function_pointer_v<Method>);
    return Callback(static_cast<const void*>(owner), detail::HandlerKey(method),
                    [owner, method](Args... a) { (owner->*method)(a...); }, detail::AliveFlag(owner));
  }

  // A plain function, identified by its address.
  static Callback Free(void (*function)(Args...)) {
    return Callback(nullptr, detail::HandlerKey(function), function);
  }

  // Any callable under an explicit identity (owner, handler name); with
  // `alive`, the listener ends when *alive turns false.
  Callback(const void* owner, std::string handler, Function function, std::shared_ptr<const bool> alive = nullptr)
      : owner_(owner), handler_(std::move(handler)), function_(std::move(function)), alive_(std::move(alive)) {}

  const void* owner() const { return owner_; }
  const std::string& handler() const { return handler_; }
  const Function& function() const { return function_; }
  const std::shared_ptr<const bool>& alive() const { return alive_; }

  friend bool operator==(const Callback& a, const Callback& b) {
    return a.owner_ == b.owner_ && a.handler_ == b.handler_;
  }

 private:
  const void* owner_;
  std::string handler_;
  Function function_;
  std::shared_ptr<const bool> alive_;
};

class EventCenter {
 public:
  template <typename... Args>
  static void AddListener(EventType type, const Callback<Args...>& callback) {
    auto listener = std::make_shared<detail::TypedListener<Args...>>();
    listener->owner = callback.owner();
    listener->handler = callback.handler();
    listener->function = callback.function();
    listener->alive = callback.alive();
    Add(type, Signature::Of<Args...>(), std::move(listener));
  }

  template <typename... Args>
  static void RemoveListener(EventType type, const Callback<Args...>& callback) {
    detail::ListenerBase probe;
    probe.owner = callback.owner();
    probe.handler = callback.handler();
    probe.alive = callback.alive();
    Remove(type, Signature::Of<Args...>(), probe);
  }

  // Broadcast(type) or Broadcast(type, a, ...) with up to five values; the
  // payload types must be exactly those of the event's listeners.
  template <typename... Values>
  static void Broadcast(EventType type, Values&&... values) {
    static_assert(sizeof...(Values) <= 5, "events carry at most five values");
    Dispatch<typename detail::BroadcastArg<Values>::type...>(type, std::forward<Values>(values)...);
  }

  // Introspection for tests and the drive mode (dead listeners not counted).
  static bool HasEntry(EventType type);
  static size_t ListenerCount(EventType type);
  // Drops every listener (scene reload, tests).
  static void Clear();

 private:
  struct Signature {
    std::type_index id;
    std::string name;
    template <typename... Args>
    static Signature Of() {
      return Signature{std::type_index(typeid(Callback<Args...>)), detail::SignatureName<Args...>()};
    }
  };
  struct Entry {
    std::optional<Signature> signature;  // unset while the list is empty
    std::vector<std::shared_ptr<detail::ListenerBase>> listeners;
  };

  static std::map<EventType, Entry>& Table();
  // Drops the listeners of dead owners from the event's list, and the entry
  // once its list is empty; the entry after that, or Table().end().
  static std::map<EventType, Entry>::iterator DropDead(EventType type);
  static void Add(EventType type, const Signature& signature, std::shared_ptr<detail::ListenerBase> listener);
  static void Remove(EventType type, const Signature& signature, const detail::ListenerBase& probe);
  // The list to call, captured now; empty when the event has no entry.
  // Throws when the entry's signature differs.
  static std::vector<std::shared_ptr<detail::ListenerBase>> Capture(EventType type, const Signature& signature);

  template <typename... Args, typename... Values>
  static void Dispatch(EventType type, Values&&... values) {
    const auto listeners = Capture(type, Signature::Of<Args...>());
    for (const auto& l : listeners) {
      // An owner destroyed by an earlier listener of this broadcast is skipped.
      if (l->Dead()) continue;
      static_cast<detail::TypedListener<Args...>&>(*l).function(values...);
    }
  }
};

}  // namespace game
