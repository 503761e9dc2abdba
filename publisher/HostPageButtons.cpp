/*
 * Gives two host-configured buttons their press action, a named request through ZevADManager.
 */
#include "engine/ui/Button.h"
#include "publisher/MoreGameManager.h"
#include "publisher/PolicyManager.h"
#include "publisher/ZevADManager.h"

void MoreGameManager::Awake() {
  // Done in Awake because nothing here removes the listener; adding it on every activation would
  // stack up repeated calls per press.
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(this, &MoreGameManager::OnPressed);
}
void MoreGameManager::OnPressed() { ZevADManager::ShowAD("MoreGame"); }

void PolicyManager::Awake() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(this, &PolicyManager::OnPressed);
}
void PolicyManager::OnPressed() { ZevADManager::ShowAD("Policy"); }
