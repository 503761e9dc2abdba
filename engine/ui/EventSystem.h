#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class GameObject;

// The outcome of pressing a widget by its path; it says why a press did not click the widget.
struct ClickResult {
  enum class Status {
    Clicked,          // the press landed on the widget (or inside it) and a handler took it
    NotFound,         // no object at that path
    Inactive,         // the object is not active in the hierarchy: nothing to press
    NotOnCanvas,      // no rectangle, no enabled canvas, or a world-space canvas without a camera
    Missed,           // nothing that takes presses lies at the widget's centre
    Covered,          // another widget lies over its centre and took the press
    NotClickable,     // the press landed on it but no enabled handler took it
    NotInteractable,  // the press reached a selectable that is not interactable
  };
  Status status = Status::NotFound;
  std::string path;    // what was asked for
  std::string detail;  // the object that took (or blocked) the press, when there is one
  explicit operator bool() const { return status == Status::Clicked; }
  std::string Describe() const;
};

// Routes pointer presses, drags and releases (and typed text) to the UI. A press hits the top-most
// graphic that takes presses: canvases by order (screen-space over world-space, higher sorting order
// first), within a canvas the later-drawn (later sibling, child over parent). The handler is the hit
// object or its nearest ancestor with an active, enabled component for the event. A click is a press and
// a release reaching the same handler; moving the pointer past the drag threshold hands it to the drag
// handler instead (a scroll view), which cancels the click. Inactive objects and disabled components get
// nothing; a selectable that is not interactable ignores the pointer yet still covers what lies beneath.
//
// Back ends call the pointer functions with screen pixels (origin bottom-left, y up) between frames;
// handlers run at once. Each pointer id (finger) is tracked on its own.
class EventSystem final : public EngineSystem {
 public:
  static constexpr int kScriptPointerId = 1000;  // the pointer Click uses, apart from real fingers

  static EventSystem& current();

  static void PointerDown(Vector2 screen, int pointerId = 0);
  static void PointerMove(Vector2 screen, int pointerId = 0);
  static void PointerUp(Vector2 screen, int pointerId = 0);

  // Objects of the graphics that take presses at a screen point, top-most first.
  static std::vector<GameObject*> RaycastAll(Vector2 screen);
  static bool IsPointerOverGameObject(int pointerId = 0);
  // The object a press at a screen point would click: the handler of the top-most hit (click or press),
  // or null when nothing that takes clicks lies there.
  static GameObject* ClickTargetAt(Vector2 screen);
  // Whether the object itself takes clicks: an active, enabled click or press handler on it, and, when it
  // is a selectable, an interactable one.
  static bool TakesClicks(const GameObject* object);

  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* object);

  // Keyboard for the focused input field (the selected object's).
  static void TypeText(std::string_view utf8);
  static void Backspace();
  static void Submit();

  // Presses and releases at the centre of the widget at `path` ("Canvas/Panel/PlayButton": a root
  // object's name, then names down the hierarchy) through the same hit test as a finger, so a widget that
  // covers it gets the press. An inactive or missing widget is not pressed at all.
  static ClickResult Click(std::string_view path);
  static ClickResult Click(GameObject* widget);
  // The object at a path, inactive ones included (an active one preferred); null when there is none.
  static GameObject* FindByPath(std::string_view path);
  static std::string PathOf(const GameObject* object);

  float pixelDragThreshold = 10;

 private:
  struct PointerState {
    PointerEventData data;
    Ref<GameObject> press, drag, enter;
    bool down = false;
  };
  PointerState& State(int pointerId);
  void Down(Vector2 screen, int pointerId);
  void Move(Vector2 screen, int pointerId);
  void Up(Vector2 screen, int pointerId);
  void Track(PointerState& s, Vector2 screen);  // position, delta, hit, hover
  void Hover(PointerState& s, GameObject* top);
  void ProcessDrag(PointerState& s);
  void Fill(PointerState& s);

  std::map<int, PointerState> pointers_;
  Ref<GameObject> selected_;
};

}  // namespace engine
