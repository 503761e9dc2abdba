/*
 * Declares a click-handling component base that carries a log label and a plain function pointer,
 * plus eight subclasses that differ only in the pair they pass to it. Each subclass is a type of
 * its own with a default constructor, so a placement is chosen by type alone.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

// A widget that asks for one Huawei placement when pressed: ADManager -> "ShowOnPlay", ADManager1 ->
// "ShowOnSetting", ADManager2 -> "ShowPause", ADManager3 .. ADManager7 -> "ShowButton" .. "ShowButton4".
class HuaWeiPlacementWidget : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  using Placement = void (*)();
  // Placement is a plain function pointer: a static member function fits, a lambda with captures
  // does not.
  HuaWeiPlacementWidget(std::string placementName, Placement placement)
      : placementName_(std::move(placementName)), placement_(placement) {}

 private:
  // Used for the log line only; changing it does not change which placement is asked for.
  std::string placementName_;
  Placement placement_;
};

class ADManager : public HuaWeiPlacementWidget {
 public:
  ADManager();
};
class ADManager1 : public HuaWeiPlacementWidget {
 public:
  ADManager1();
};
class ADManager2 : public HuaWeiPlacementWidget {
 public:
  ADManager2();
};
class ADManager3 : public HuaWeiPlacementWidget {
 public:
  ADManager3();
};
class ADManager4 : public HuaWeiPlacementWidget {
 public:
  ADManager4();
};
class ADManager5 : public HuaWeiPlacementWidget {
 public:
  ADManager5();
};
class ADManager6 : public HuaWeiPlacementWidget {
 public:
  ADManager6();
};
class ADManager7 : public HuaWeiPlacementWidget {
 public:
  ADManager7();
};
