// One lazily created, replaceable instance per manager class.
//
//   class PrefsData : public SingleTon<PrefsData> { ... };
//   PrefsData::Instance().SetInt("WishGold", 5);
//
// The launcher drops instances on a scene reload (SetInstance(nullptr)); the
// next Instance() read then builds a fresh object with T's default
// constructor. Main thread only, like the rest of the game.
#pragma once

#include <memory>
#include <utility>

namespace game {

template <typename T>
class SingleTon {
 public:
  // The instance, created on first use.
  static T& Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<T>();
    return *slot;
  }

  // Replace the instance; an empty pointer makes the next Instance() read
  // create a fresh one. Holders of the old object through InstancePtr()
  // keep it alive until they let go.
  static void SetInstance(std::shared_ptr<T> instance) { Slot() = std::move(instance); }
  static void ResetInstance() { Slot().reset(); }

  // Shared handle to the instance (creates it like Instance()).
  static std::shared_ptr<T> InstancePtr() {
    Instance();
    return Slot();
  }

  // Whether an instance exists right now (does not create one).
  static bool HasInstance() { return static_cast<bool>(Slot()); }

 protected:
  SingleTon() = default;
  ~SingleTon() = default;

 private:
  static std::shared_ptr<T>& Slot() {
    static std::shared_ptr<T> instance;
    return instance;
  }
};

}  // namespace game
