/*
 * Shows or hides a badge object in answer to a static event, which the component follows only
 * while enabled.
 */
#include "publisher/PlayVideoIcon.h"

#include "engine/core/GameObject.h"

void PlayVideoIcon::Start() {
  if (!_chi && transform()->childCount() > 0) _chi = transform()->GetChild(0)->gameObject();
  SetBadgeShown(false);
}

void PlayVideoIcon::OnEnable() { ShowPlayerVideoIcon.Add(this, &PlayVideoIcon::SetBadgeShown); }
void PlayVideoIcon::OnDisable() { ShowPlayerVideoIcon.Remove(this, &PlayVideoIcon::SetBadgeShown); }

void PlayVideoIcon::SetBadgeShown(bool shown) {
  // Switches the badge rather than this object, whose OnDisable would unsubscribe it from the next
  // show.
  if (_chi) _chi->SetActive(shown);
}
