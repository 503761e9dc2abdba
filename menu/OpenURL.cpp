/*
 * Hooks the button up to open url, which is read at the press.
 */
#include "menu/OpenURL.h"

#include "engine/platform/Url.h"
#include "engine/ui/Button.h"

namespace Quorvane::Utils {

void OpenURL::Awake() {
  if (button) button->onClick.AddListener(this, &OpenURL::Open);
}

void OpenURL::Open() { engine::Url::Open(url); }

}  // namespace Quorvane::Utils
