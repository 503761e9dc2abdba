/*
 * Counts presses and asks the host for an advertisement each time the count passes the threshold,
 * then starts over.
 */
#include "publisher/ClickAD.h"

#include "publisher/ZevADManager.h"

void ClickAD::OnPointerDown(engine::PointerEventData&) {
  ClickTime += 1;
  // With a threshold of 2 the third press makes 3 > 2 and asks; with 0 every press does.
  if (ClickTime > 弹出广告的点击次数) {
    ClickTime = 0;
    ZevADManager::CallSilently(ToString(_adtype));
  }
}
