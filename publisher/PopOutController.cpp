/*
 * Adds a toggle button's text to the pop-out panel. Start measures the closed size, the open and
 * close calls restart the base's coroutines, and the text changes only when a run reaches its end
 * and the base calls Opened or Closed.
 */
#include "publisher/PopOutController.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void PopOutController::Start() {
  if (!_rect) _rect = GetComponent<engine::RectTransform>();
  // The measured width replaces the configured initSize, which stays only when there is no rect.
  if (_rect) initSize = _rect->rect().width;
  SetSize(initSize);
  if (Btn_text) Btn_text->SetText(_closeStr);
}

void PopOutController::OpenPanel() {
  if (PanelInCloseAnimal) StopClosing();
  // Ends an opening already under way, so a repeated call starts over instead of running two
  // coroutines at once.
  StopOpening();
  StartOpening();
}

void PopOutController::ClosePanel() {
  if (PanelInOpenAnimal) StopOpening();
  StopClosing();
  StartClosing();
}

void PopOutController::ChangePanelState() {
  if (PanelInOpenAnimal || PanelInCloseAnimal) return;
  if (_openPanel)
    ClosePanel();
  else
    OpenPanel();
}

void PopOutController::Opened() {
  if (Btn_text) Btn_text->SetText(_openStr);
}

void PopOutController::Closed() {
  if (Btn_text) Btn_text->SetText(_closeStr);
}
