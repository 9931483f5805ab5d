// JSON templates: object trees defined in content/ and copied into the scene.
//
// A template is loaded by resource path without extension:
// "Panel/DicePanel/DicePanel" -> <built-in root>/Panel/DicePanel/DicePanel.json.
// Loading parses it once into a free object tree (outside any scene, so no
// component hooks run); Instantiate copies that tree (see object.h).
//
// Format (every key optional unless said otherwise):
//
//   {
//     "name": "DicePanel",          // default: the file's name (root), "GameObject" (children)
//     "active": true,
//     "rect": {
//       "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//       "anchoredPosition": [0, 0], "sizeDelta": [100, 100], "z": 0,
//       "localScale": [1, 1, 1],    // or [x, y] (z = 1) or one number for all three
//       "localEulerAngles": [0, 0, 0],  // or one number: the z angle
//       "stretch": true             // shorthand: anchors (0,0)-(1,1), sizeDelta (0,0)
//     },
//     "components": [
//       { "type": "Image", "sprite": {"bundle": "dicecommon", "sprite": "dice1"},
//         "color": "#FFFFFFFF", "raycastTarget": false },
//       { "type": "Button", "targetGraphic": "" },     // references: a path below this object,
//                                                     // "" = this object, "/A/B" = from the root
//       { "type": "UICurrentcyCollect", "range": 1.5, "enabled": true }
//     ],
//     "children": [
//       { "name": "BG", "children": [ ... ] },
//       { "template": "Prefabs/Room/RoomGridItem",   // a nested template, copied here
//         "name": "Item0", "active": false, "rect": { "anchoredPosition": [0, -120] } }
//     ]
//   }
//
// Colours are "#RRGGBB" or "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
// Vectors are arrays of numbers. Enumerations are names ("Filled", "Radial360").
// The settings of each component type are the fields of its class (see
// docs/templates.md). Unknown keys, unknown component types, values of the
// wrong type, missing references and nested templates that include themselves
// are errors reported as  <file>:<line>:<column>: <reason>.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/object.h"

namespace engine {

class TemplateError : public std::runtime_error {
 public:
  TemplateError(std::string file, int line, int column, std::string reason);
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  int column() const { return column_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_;
  int line_, column_;
  std::string reason_;
};

class TemplateBuilder;

// The settings of one component in a template, as its reader sees them.
// Every getter marks its key as used; keys left unused are reported as
// unknown settings after the reader returns.
class TemplateSettings {
 public:
  TemplateSettings(const nlohmann::json& settings, std::string pointer, TemplateBuilder& builder, GameObject& object);

  const nlohmann::json& json() const { return settings_; }
  GameObject& object() const { return object_; }
  bool Has(std::string_view key) const;
  // The raw value of a key (null when absent), marked as used.
  const nlohmann::json& Raw(std::string_view key);

  float Float(std::string_view key, float fallback);
  int Int(std::string_view key, int fallback);
  bool Bool(std::string_view key, bool fallback);
  std::string String(std::string_view key, std::string fallback);
  Vector2 Vec2(std::string_view key, Vector2 fallback);
  Vector3 Vec3(std::string_view key, Vector3 fallback);
  Color Colour(std::string_view key, Color fallback);
  std::vector<Color> Colours(std::string_view key);
  // {"bundle": "...", "sprite": "..."}; empty when absent.
  SpriteRef Sprite(std::string_view key);

  template <class E>
  E Enum(std::string_view key, std::initializer_list<std::pair<const char*, E>> names, E fallback) {
    if (!Has(key)) return fallback;
    const std::string name = String(key, "");
    std::string known;
    for (const auto& [n, v] : names) {
      if (name == n) return v;
      known += known.empty() ? "" : ", ";
      known += n;
    }
    Fail(key, "unknown value '" + name + "' (expected one of: " + known + ")");
  }

  // A reference to another object of the template, resolved once the whole
  // tree is built: a path below this component's object ("" = itself,
  // "/A/B" = from the template's root). T = GameObject, RectTransform or any
  // component type (the first of that type on the object). The field is an
  // engine::Ref<T>, so copies of the template point at their own objects.
  template <class T>
  void Ref(std::string_view key, engine::Ref<T>& target) {
    if (!Has(key)) return;
    const std::string path = String(key, "");
    AddRef(key, path, typeid(T), [&target](GameObject* o) -> bool {
      if constexpr (std::is_same_v<T, GameObject>) {
        target = o;
        return true;
      } else {
        T* c = o->GetComponent<T>();
        target = c;
        return c != nullptr;
      }
    });
  }

  template <class T>
  void Ref(std::string_view, Weak<T>&) {
    static_assert(sizeof(T) == 0,
                  "a field a template sets must be an engine::Ref<T>: a plain Weak<T> would keep pointing into "
                  "the loaded template in every copy");
  }

  // Throws a TemplateError at the key's position (or the component's when the key is absent).
  [[noreturn]] void Fail(std::string_view key, std::string_view reason) const;
  // Keys present but never read.
  std::vector<std::string> UnusedKeys() const;

 private:
  const nlohmann::json& Get(std::string_view key);
  static const nlohmann::json& Null();
  std::string KeyPointer(std::string_view key) const;
  void AddRef(std::string_view key, const std::string& path, std::type_index type, std::function<bool(GameObject*)> assign);

  const nlohmann::json& settings_;
  std::string pointer_;
  TemplateBuilder& builder_;
  GameObject& object_;
  std::vector<std::string> used_;
};

// Component types that templates name by string. The engine's own UI
// components are registered from the start; game code registers its own:
//   ComponentRegistry::Register<UICurrentcyCollect>("UICurrentcyCollect",
//       [](UICurrentcyCollect& c, TemplateSettings& s) { c.range = s.Float("range", 1); });
class ComponentRegistry {
 public:
  template <class T>
  using Reader = std::function<void(T&, TemplateSettings&)>;

  // Registering a name again replaces the earlier entry.
  template <class T>
  static void Register(std::string name, Reader<T> reader = {}) {
    Entry e{typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, nullptr};
    if (reader) e.read = [reader](Component& c, TemplateSettings& s) { reader(static_cast<T&>(c), s); };
    Add(std::move(name), std::move(e));
  }

  static bool Has(std::string_view name);
  // A new default component of that type; null for an unknown name.
  static std::unique_ptr<Component> Create(std::string_view name);
  // Applies the settings through the type's reader (none: nothing to read).
  static void Read(std::string_view name, Component& component, TemplateSettings& settings);
  // The registered name of a type, or its compiler name when unregistered.
  static std::string NameOf(std::type_index type);

 private:
  struct Entry {
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(Component&, TemplateSettings&)> read;
  };
  static void Add(std::string name, Entry entry);
};

class Templates {
 public:
  // The loaded template tree (cached after the first load). Null, with one
  // error line in the log, when the file does not exist. Throws
  // TemplateError when the file (or a template nested in it) is malformed.
  static const GameObject* Load(std::string_view resourcePath);
  // Load, then Instantiate under `parent` (null: the current scene's root).
  // Null when the template does not exist.
  static GameObject* Instantiate(std::string_view resourcePath, GameObject* parent = nullptr);
  // Builds a tree from JSON text; `file` names it in errors and gives the
  // root its default name. Nested templates load through Load.
  static std::unique_ptr<GameObject> Parse(std::string_view json, std::string_view file);
  // Forgets every loaded template (objects instantiated from them stay).
  static void ClearCache();
};

}  // namespace engine
