#pragma once
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// What the event system knows about one pointer (a finger or the mouse) when it calls a handler. Screen
// points are pixels from the bottom-left corner, y up. Object pointers are valid during the call.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position{0};                          // now
  Vector2 delta{0};                             // since the last event of this pointer
  Vector2 pressPosition{0};                     // where it went down
  GameObject* pointerCurrentRaycast = nullptr;  // top-most widget under the pointer now
  GameObject* pointerPressRaycast = nullptr;    // top-most widget under the pointer when it went down
  GameObject* pointerEnter = nullptr;           // the object it is hovering
  GameObject* pointerPress = nullptr;           // the object that took the press
  GameObject* pointerDrag = nullptr;            // the object that takes drags
  bool dragging = false;
  bool eligibleForClick = false;
  // A drag starts only after the pointer travelled the system's drag threshold; a handler of
  // OnInitializePotentialDrag may switch that off (sliders follow the finger at once).
  bool useDragThreshold = true;
};

// Components implement the handlers they need; the event system finds them on the object under the
// pointer or its nearest ancestor that has one, and calls only components that are active and enabled.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
// Selection: the event system keeps one selected object (the focused input field, the last pressed button).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace engine
