// The drive mode: automation over JSON lines.
//
// One JSON object per line on standard input, one JSON reply per line on
// standard output ({"ok":true,...} or {"ok":false,"error":"..."}); logs go to
// stderr only. The commands are documented in docs/drive.md.
//
// The front end answers everything about frames, input, the scene, files,
// the clock, focus and pictures. What only the game knows (its panels,
// toasts, analytics events, preference store and ad stand-in) goes through
// DriveHooks, which the game implements; the defaults answer "not available".
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class GameObject;
class FrontApp;

class DriveHooks {
 public:
  virtual ~DriveHooks() = default;

  // The root of the template instance of a panel registered under `name`
  // ("DicePanel"); null with *error set when there is none.
  virtual GameObject* FindPanel(const std::string& name, std::string* error);
  // {"cmd":"panels"}: every registered panel with layer, caching state and order.
  virtual nlohmann::json Panels();
  // {"cmd":"toasts"} / {"cmd":"events"}: what was shown / tracked since the last call.
  virtual nlohmann::json Toasts();
  virtual nlohmann::json Events();
  // {"cmd":"prefs","op":"get|set|delete|keys",...}
  virtual nlohmann::json Prefs(const nlohmann::json& command);
  // {"cmd":"ads","ready":bool,"pay":bool}
  virtual nlohmann::json Ads(const nlohmann::json& command);
  // Called before {"cmd":"files"} lists a folder: the game finishes writes
  // it still holds in memory, so the listing shows every save made so far.
  virtual void SettleFiles() {}
  // Commands the front end does not know; return a reply, or a null json to
  // let the front end answer "unknown command".
  virtual nlohmann::json Extra(const std::string& cmd, const nlohmann::json& command);

  static nlohmann::json NotAvailable(const std::string& what);
};

// Handles one command line and returns the reply line (without newline).
// Sets *quit when the command ends the session.
class DriveSession {
 public:
  DriveSession(FrontApp& app, DriveHooks* hooks);
  std::string HandleLine(const std::string& line, bool* quit);
  nlohmann::json Handle(const nlohmann::json& command, bool* quit);

 private:
  nlohmann::json Tap(const nlohmann::json& c);
  // A tap at a screen point ({"x","y"}): whatever the hit test finds there.
  nlohmann::json TapAt(const nlohmann::json& c);
  // Every object a tap or a drag at its centre would reach now.
  nlohmann::json Targets();
  nlohmann::json Drag(const nlohmann::json& c);
  nlohmann::json Query(const nlohmann::json& c);
  nlohmann::json Type(const nlohmann::json& c);
  nlohmann::json Files(const nlohmann::json& c);
  nlohmann::json Clock(const nlohmann::json& c);
  // Resolves {"panel":..., "path":...}; null with *error.
  GameObject* Resolve(const nlohmann::json& c, std::string* error);

  FrontApp& app_;
  DriveHooks defaultHooks_;
  DriveHooks* hooks_;
};

nlohmann::json DriveOk();
nlohmann::json DriveError(const std::string& message);

}  // namespace engine
