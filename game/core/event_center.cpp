/*
 * Holds the process-wide table of listeners per event and keeps the living listeners of an event
 * on one signature. The header's templates reduce typed callbacks to a Signature and a
 * ListenerBase before calling Add, Remove or Capture. Dispatch casts listeners back to their typed
 * form unchecked, so it depends on the signature checks made here. Listeners of destroyed owners
 * are swept out when their event is next used.
 */
#include "game/core/event_center.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/log.h"

namespace game {

std::string EventTypeName(EventType type) {
  // A new enumerator needs a case here, otherwise messages show its number.
  switch (type) {
    case EventType::Music: return "Music";
    case EventType::Energy: return "Energy";
    case EventType::Power: return "Power";
    case EventType::PowerTime: return "PowerTime";
    case EventType::Lucky: return "Lucky";
    case EventType::Appoint: return "Appoint";
    case EventType::Gold: return "Gold";
    case EventType::Lv: return "Lv";
    case EventType::Exp: return "Exp";
    case EventType::ShowCurrencyAnim: return "ShowCurrencyAnim";
    case EventType::Signin: return "Signin";
    case EventType::Task: return "Task";
    case EventType::GoldChange: return "GoldChange";
    case EventType::TurnFreeNum: return "TurnFreeNum";
    case EventType::RateNum: return "RateNum";
    case EventType::TurnTimer: return "TurnTimer";
    case EventType::WishFreeDayNum: return "WishFreeDayNum";
    case EventType::WishAdsNum: return "WishAdsNum";
  }
  return std::to_string(static_cast<int>(type));
}

namespace detail {

std::string DemangledName(const std::type_info& info) {
  int status = 0;
  char* name = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
  std::string result = (status == 0 && name != nullptr) ? name : info.name();
  // The demangler allocates with malloc, so the buffer is released with free once the text is
  // copied. On failure the pointer is null, which free accepts.
  std::free(name);
  return result;
}

}  // namespace detail

// The map is never deleted, so code running during static destruction can still reach it.
std::map<EventType, EventCenter::Entry>& EventCenter::Table() {
  // Lives for the whole process, like the bus itself.
  static auto* table = new std::map<EventType, Entry>();
  return *table;
}

std::map<EventType, EventCenter::Entry>::iterator EventCenter::DropDead(EventType type) {
  auto& table = Table();
  auto it = table.find(type);
  if (it == table.end()) return it;
  auto& list = it->second.listeners;
  const size_t before = list.size();
  std::erase_if(list, [](const auto& l) { return l->Dead(); });
  if (list.empty() && before != 0) {
    // Erasing the entry also forgets its signature, so the next listener may fix a different one.
    table.erase(it);
    return table.end();
  }
  return it;
}

void EventCenter::Add(EventType type, const Signature& signature, std::shared_ptr<detail::ListenerBase> listener) {
  auto& table = Table();
  // Sweeping first keeps listeners of dead owners from causing a signature mismatch below.
  auto it = DropDead(type);
  if (it == table.end()) it = table.emplace(type, Entry{}).first;
  Entry& entry = it->second;
  if (!entry.listeners.empty() && entry.signature && entry.signature->id != signature.id) {
    throw EventCenterError(fmt::format("尝试为事件{}添加不同类型的委托，当前事件所对应委托是{}，要添加的委托类型为{}",
                                       EventTypeName(type), entry.signature->name, signature.name));
  }
  if (entry.listeners.empty()) entry.signature = signature;
  // Duplicates are kept: a callback added twice is called twice per broadcast.
  entry.listeners.push_back(std::move(listener));
}

void EventCenter::Remove(EventType type, const Signature& signature, const detail::ListenerBase& probe) {
  auto& table = Table();
  auto it = table.find(type);
  // An owner already destroyed (removing from its OnDestroy) may find its
  // listener gone with it: dropped by a broadcast or a cleared bus. Nothing
  // is wrong then, so nothing is said.
  const bool ownerGone = probe.Dead();
  if (it == table.end()) {
    if (!ownerGone) engine::Log::Warn("移除监听错误：没有事件码{}", EventTypeName(type));
    return;
  }
  Entry& entry = it->second;
  // Dead owners' listeners no longer fix the signature, but an owner may
  // still remove its own (a component's OnDestroy runs after it is dead).
  const bool anyAlive = std::any_of(entry.listeners.begin(), entry.listeners.end(),
                                    [](const auto& l) { return !l->Dead(); });
  if (entry.listeners.empty()) {
    if (!ownerGone) engine::Log::Warn("移除监听错误：事件{}没有对应的委托", EventTypeName(type));
  } else if (anyAlive && entry.signature && entry.signature->id != signature.id) {
    throw EventCenterError(fmt::format("移除监听错误：尝试为事件{}移除不同类型的委托，当前委托类型为{}，要移除的委托类型为{}",
                                       EventTypeName(type), entry.signature->name, signature.name));
  }
  auto& list = entry.listeners;
  // Searches from the newest and removes one match, so a callback added twice needs two removals.
  for (auto r = list.rbegin(); r != list.rend(); ++r) {
    if ((*r)->SameAs(probe)) {
      // A reverse iterator's base() is one past its element. For a match at index 1, r.base() is
      // index 2 and std::next(r).base() is index 1. The erase invalidates r, so the loop must end
      // here.
      list.erase(std::next(r).base());
      break;
    }
  }
  std::erase_if(list, [](const auto& l) { return l->Dead(); });
  if (list.empty()) table.erase(it);
}

std::vector<std::shared_ptr<detail::ListenerBase>> EventCenter::Capture(EventType type, const Signature& signature) {
  auto& table = Table();
  auto it = DropDead(type);
  // Returns before the signature check, so broadcasting an event nobody listens to is silent
  // whatever the payload.
  if (it == table.end() || it->second.listeners.empty()) return {};
  if (!it->second.signature || it->second.signature->id != signature.id) {
    throw EventCenterError(fmt::format("广播事件错误：事件{}对应的委托有不同类型", EventTypeName(type)));
  }
  // Returns a copy, so handlers may add, remove or clear during the broadcast without disturbing
  // its loop. A listener removed midway is still called if its owner lives, and one added waits
  // for the next broadcast.
  return it->second.listeners;
}

// Asking also sweeps, so this query can change the table.
bool EventCenter::HasEntry(EventType type) { return DropDead(type) != Table().end(); }

size_t EventCenter::ListenerCount(EventType type) {
  auto it = DropDead(type);
  return it == Table().end() ? 0 : it->second.listeners.size();
}

// A broadcast in progress still finishes its captured list. A living owner that removes its
// listener afterwards gets the missing-entry warning if nobody has added to that event since.
void EventCenter::Clear() { Table().clear(); }

}  // namespace game
