/*
 * Turns pointer positions into handler calls on UI objects, keeping one state per pointer id and
 * one selection shared by all pointers. Down, Move and Up each pass through Track, which hit-tests
 * the point with RaycastAll and updates the hover; HandlerOf then climbs from the top-most hit to
 * the object that receives the event. Down records the press and drag targets, ProcessDrag may end
 * the press in favour of a drag, and Up clicks only if the press survived and still matches. Click
 * sends a press and a release for a widget through the same route and reports what happened.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Calls `call` on every active, enabled component of `object` that implements I; true when one did.
template <class I, class F>
bool Execute(GameObject* object, F&& call) {
  if (!object || !object->activeInHierarchy()) return false;
  // Collected before any call, since a handler may add or remove components and upset a loop over
  // components().
  std::vector<Component*> targets;
  for (auto& c : object->components())
    if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) targets.push_back(c.get());
  // The references let the loop notice a component that an earlier handler destroyed; the enabled
  // check is repeated for the same reason.
  std::vector<Ref<Component>> alive(targets.begin(), targets.end());
  for (auto& r : alive)
    if (Component* c = r.Get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<I*>(c));
  // Judged by what was found before the first call, so a target disabled by an earlier handler
  // still counts.
  return !targets.empty();
}

template <class I>
bool HasHandler(const GameObject* object) {
  for (auto& c : object->components())
    if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// The object itself or its nearest ancestor with a handler for I.
template <class I>
GameObject* HandlerOf(GameObject* object) {
  // An inactive object or a disabled handler is passed over and the climb goes on; a null object
  // gives null.
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    if (t->gameObject()->activeInHierarchy() && HasHandler<I>(t->gameObject())) return t->gameObject();
  return nullptr;
}

bool InSubtree(const GameObject* object, const GameObject* root) {
  // The root counts as part of its own subtree; a null object is in none.
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

}  // namespace

std::string ClickResult::Describe() const {
  switch (status) {
    case Status::Clicked:
      return "clicked '" + path + "'" + (detail.empty() ? "" : " (handled by '" + detail + "')");
    case Status::NotFound:
      return "no object at '" + path + "'";
    case Status::Inactive:
      return "'" + path + "' is inactive";
    case Status::NotOnCanvas:
      return "'" + path + "' is not on a usable canvas" + (detail.empty() ? "" : ": " + detail);
    case Status::Missed:
      return "nothing takes presses at the centre of '" + path + "'";
    case Status::Covered:
      return "'" + path + "' is covered by '" + detail + "'";
    case Status::NotClickable:
      return "'" + path + "' takes no clicks";
    case Status::NotInteractable:
      return "'" + path + "' is not interactable";
  }
  return "unknown";
}

EventSystem& EventSystem::current() { return Engine::Get().System<EventSystem>(); }

void EventSystem::PointerDown(Vector2 screen, int pointerId) { current().Down(screen, pointerId); }
void EventSystem::PointerMove(Vector2 screen, int pointerId) { current().Move(screen, pointerId); }
void EventSystem::PointerUp(Vector2 screen, int pointerId) { current().Up(screen, pointerId); }

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) {
  UiSystem& ui = UiSystem::Get();
  ui.Refresh();
  std::vector<GameObject*> out;
  auto items = ui.GraphicsInDrawOrder();
  // What is drawn last lies on top, so walking backwards puts the top-most hit at the front, where
  // callers look for it.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->graphic->Raycast(screen, *it->canvas, it->clip)) out.push_back(it->graphic->gameObject());
  return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  auto& ps = current().pointers_;
  // Uses find rather than State, so that asking about an unknown pointer does not create an entry
  // for it.
  auto it = ps.find(pointerId);
  return it != ps.end() && !RaycastAll(it->second.data.position).empty();
}

GameObject* EventSystem::ClickTargetAt(Vector2 screen) {
  std::vector<GameObject*> hits = RaycastAll(screen);
  if (hits.empty()) return nullptr;
  // A click handler anywhere up the chain wins over a press handler, even one on the hit object
  // itself.
  GameObject* handler = HandlerOf<IPointerClickHandler>(hits.front());
  return handler ? handler : HandlerOf<IPointerDownHandler>(hits.front());
}

bool EventSystem::TakesClicks(const GameObject* object) {
  if (!object || !object->activeInHierarchy()) return false;
  if (!HasHandler<IPointerClickHandler>(object) && !HasHandler<IPointerDownHandler>(object)) return false;
  // Without a Selectable the handler alone is enough.
  auto* selectable = object->GetComponent<Selectable>();
  return !selectable || selectable->IsInteractable();
}

GameObject* EventSystem::currentSelectedGameObject() { return current().selected_.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
  EventSystem& es = current();
  GameObject* old = es.selected_.Get();
  // Selecting the same object again sends no events. Either side may be null, which Execute
  // ignores.
  if (old == object) return;
  es.selected_ = object;  // before the calls, so a handler that changes selection again sees the new one
  Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::TypeText(std::string_view text) {
  // Text is dropped unless the selected object itself carries an InputField; parents and children
  // are not searched.
  if (GameObject* s = currentSelectedGameObject())
    if (auto* field = s->GetComponent<InputField>()) field->InsertText(text);
}

void EventSystem::Backspace() {
  if (GameObject* s = currentSelectedGameObject())
    if (auto* field = s->GetComponent<InputField>()) field->Backspace();
}

void EventSystem::Submit() {
  if (GameObject* s = currentSelectedGameObject())
    if (auto* field = s->GetComponent<InputField>()) field->Submit();
}

EventSystem::PointerState& EventSystem::State(int pointerId) {
  // Creates the state on first use. References into a std::map stay valid when other ids are
  // added, so callers can hold one while handlers run.
  PointerState& s = pointers_[pointerId];
  s.data.pointerId = pointerId;
  return s;
}

void EventSystem::Fill(PointerState& s) {
  // Handlers see plain pointers, so this is called again before events whenever a target may have
  // changed or been destroyed.
  s.data.pointerPress = s.press.Get();
  s.data.pointerDrag = s.drag.Get();
  s.data.pointerEnter = s.enter.Get();
}

void EventSystem::Hover(PointerState& s, GameObject* top) {
  GameObject* next = top ? HandlerOf<IPointerEnterHandler>(top) : nullptr;
  GameObject* old = s.enter.Get();
  if (next == old) return;
  // Stored before the calls, so a handler that moves the pointer again compares against the new
  // object. The old object is told of the exit first, with pointerEnter already naming the new
  // one.
  s.enter = next;
  Fill(s);
  Execute<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
  Execute<IPointerEnterHandler>(next, [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.data); });
}

void EventSystem::Track(PointerState& s, Vector2 screen) {
  // Must come before position is overwritten, or the delta would be zero.
  s.data.delta = screen - s.data.position;
  s.data.position = screen;
  std::vector<GameObject*> hits = RaycastAll(screen);
  s.data.pointerCurrentRaycast = hits.empty() ? nullptr : hits.front();
  Hover(s, s.data.pointerCurrentRaycast);
}

void EventSystem::Down(Vector2 screen, int pointerId) {
  PointerState& existing = State(pointerId);
  // Ending the old press at its last position lets its handlers finish before the state is reused.
  if (existing.down) Up(existing.data.position, pointerId);  // a release the back end lost
  PointerState& s = State(pointerId);
  // Set ahead of Track so that hover handlers see a zero delta, not a jump from where this pointer
  // last was.
  s.data.position = screen;
  Track(s, screen);
  s.data.delta = Vector2(0);
  s.data.pressPosition = screen;
  s.data.eligibleForClick = true;
  s.data.dragging = false;
  // Reset on each press, before OnInitializePotentialDrag, where a handler can clear it to start
  // dragging without the threshold.
  s.data.useDragThreshold = true;
  GameObject* top = s.data.pointerCurrentRaycast;
  s.data.pointerPressRaycast = top;

  // Pressing anything that cannot take the selection clears it (an input field loses focus).
  if (HandlerOf<ISelectHandler>(top) != selected_.Get()) SetSelectedGameObject(nullptr);

  GameObject* pressed = HandlerOf<IPointerDownHandler>(top);
  s.press = pressed;
  s.drag = HandlerOf<IDragHandler>(top);
  s.down = true;
  Fill(s);
  Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
  // With no press handler in the chain, the click handler becomes the press target, so a widget
  // that handles only clicks can still match in Up.
  if (!pressed) s.press = HandlerOf<IPointerClickHandler>(top);
  Fill(s);
  Execute<IInitializePotentialDragHandler>(
      s.drag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(s.data); });
}

void EventSystem::ProcessDrag(PointerState& s) {
  GameObject* drag = s.drag.Get();
  if (!drag) return;
  if (!s.data.dragging) {
    Vector2 travel = s.data.position - s.data.pressPosition;
    // Squared lengths avoid a root. With a threshold of 10, a travel of (6, 7) gives 85 and waits,
    // while (6, 8) gives 100 and starts the drag. Travel counts from the press position, so slow
    // movement adds up.
    if (s.data.useDragThreshold && glm::dot(travel, travel) < pixelDragThreshold * pixelDragThreshold) return;
    s.data.dragging = true;
    Fill(s);
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(s.data); });
  }
  // When one object takes both press and drag, it keeps its press and can still be clicked on
  // release.
  if (GameObject* press = s.press.Get(); press && press != drag) {
    // The drag belongs to something else (a scroll view): release the pressed widget without a click.
    Fill(s);
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
    s.data.eligibleForClick = false;
    // Clearing the press makes this happen once per drag and leaves Up nothing to release or
    // click.
    s.press.Reset();
  }
  Fill(s);
  Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(s.data); });
}

void EventSystem::Move(Vector2 screen, int pointerId) {
  PointerState& s = State(pointerId);
  Track(s, screen);
  // Without a press, moving only updates the hover.
  if (s.down) ProcessDrag(s);
}

void EventSystem::Up(Vector2 screen, int pointerId) {
  PointerState& s = State(pointerId);
  if (!s.down) {
    Track(s, screen);
    return;
  }
  Track(s, screen);
  // Covers a release far from the press with no move in between: it still becomes a drag. The
  // press is read afterwards because this call may clear it.
  ProcessDrag(s);
  GameObject* press = s.press.Get();
  Fill(s);
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
  GameObject* clickTarget = HandlerOf<IPointerClickHandler>(s.data.pointerCurrentRaycast);
  // The press target must be the very object that would take the click. A child with a press
  // handler inside a clickable parent gives child against parent, so neither is clicked.
  if (press && press == clickTarget && s.data.eligibleForClick)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
  if (s.data.dragging) Execute<IEndDragHandler>(s.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(s.data); });
  // Cleared only after the up, click and end-drag calls, which still need the targets.
  s.down = false;
  s.data.dragging = false;
  s.data.eligibleForClick = false;
  s.press.Reset();
  s.drag.Reset();
  Hover(s, nullptr);  // a lifted finger hovers nothing
}

GameObject* EventSystem::FindByPath(std::string_view path) {
  // "Canvas/Panel/PlayButton" splits into the root name "Canvas" and the rest, "Panel/PlayButton";
  // without a slash the whole path is the root name.
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  Engine& e = Engine::Get();
  std::vector<const Scene*> scenes;
  for (auto& s : e.LoadedScenes()) scenes.push_back(s.get());
  if (e.PersistentScene()) scenes.push_back(e.PersistentScene());
  GameObject* fallback = nullptr;
  for (const Scene* scene : scenes)
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (root->name() != rootName) continue;
      GameObject* found = root;
      if (slash != std::string_view::npos) {
        Transform* t = root->transform()->Find(path.substr(slash + 1));
        found = t ? t->gameObject() : nullptr;
      }
      // Root names may repeat, so a root lacking the rest of the path does not end the search.
      if (!found) continue;
      if (found->activeInHierarchy()) return found;
      // The first inactive match is kept, and returned only if no active one turns up in any
      // scene.
      if (!fallback) fallback = found;
    }
  return fallback;
}

std::string EventSystem::PathOf(const GameObject* object) {
  // Built from the object upwards, each name going in front. Null gives an empty path.
  std::string path;
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  return path;
}

ClickResult EventSystem::Click(std::string_view path) {
  GameObject* target = FindByPath(path);
  if (!target) return {ClickResult::Status::NotFound, std::string(path), ""};
  ClickResult r = Click(target);
  // Reports the path as the caller wrote it, in place of the one built by PathOf.
  r.path = std::string(path);
  return r;
}

ClickResult EventSystem::Click(GameObject* target) {
  using S = ClickResult::Status;
  std::string path = PathOf(target);
  if (!target) return {S::NotFound, path, ""};
  if (!target->activeInHierarchy()) return {S::Inactive, path, ""};
  auto* rt = target->GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!rt || !canvas) return {S::NotOnCanvas, path, "no rectangle under a canvas"};
  // Both the nearest canvas and its root must be enabled, as either may be a different component.
  if (!canvas->isActiveAndEnabled() || !canvas->rootCanvas()->isActiveAndEnabled())
    return {S::NotOnCanvas, path, "the canvas is disabled"};
  UiSystem::Get().Refresh();
  std::optional<Vector2> centre = canvas->WorldToScreen(rt->WorldCenter());
  if (!centre) return {S::NotOnCanvas, path, "a world-space canvas without a camera"};

  std::vector<GameObject*> hits = RaycastAll(*centre);
  GameObject* top = hits.empty() ? nullptr : hits.front();
  GameObject* handler = HandlerOf<IPointerClickHandler>(top);
  if (!handler) handler = HandlerOf<IPointerDownHandler>(top);
  // Read before pressing: a button that closes its own window is no longer interactable afterwards.
  auto* selectable = handler ? handler->GetComponent<Selectable>() : nullptr;
  bool interactable = !selectable || selectable->IsInteractable();
  // Paths are taken as text before the press, because a handler may destroy or move these objects.
  std::string handlerPath = handler ? PathOf(handler) : "";
  std::string topPath = top ? PathOf(top) : "";
  // A hit on a child, such as a button's label, belongs to the target and does not cover it.
  bool covered = top && !InSubtree(top, target);
  bool sameAsTarget = handler == target;
  // Sent whatever the checks above found, so a covering widget really receives the press. The
  // separate id leaves the state of real fingers alone.
  PointerDown(*centre, kScriptPointerId);
  PointerUp(*centre, kScriptPointerId);

  if (!top) return {S::Missed, path, ""};
  // Tested before the handler, so a blocker is reported even if it takes no clicks itself.
  if (covered) return {S::Covered, path, topPath};
  if (!handler) return {S::NotClickable, path, ""};
  if (!interactable) return {S::NotInteractable, path, handlerPath};
  return {S::Clicked, path, sameAsTarget ? "" : handlerPath};
}

}  // namespace engine
