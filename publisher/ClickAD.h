#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "publisher/ADClass.h"

// Asks the host for an advertisement on every (弹出广告的点击次数 + 1)-th press of its widget. The host
// method is named after _adtype; a host without it is ignored silently.
class ClickAD : public engine::Component, public engine::IPointerDownHandler {
 public:
  ADClass _adtype = ADClass::ShowADOnAnyWhere;
  int 弹出广告的点击次数 = 0;
  int ClickTime = 0;  // presses counted since the component was created

  void OnPointerDown(engine::PointerEventData& eventData) override;
};
