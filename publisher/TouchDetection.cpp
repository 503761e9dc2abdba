/*
 * Turns key presses and touches into diagnostic output. Update answers the two keys, while
 * TouchBegan casts one touch through each camera, passes the hit names to ShowADManager and shows
 * the collected list through NativeTestManager.
 */
#include "publisher/TouchDetection.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "publisher/NativeTestManager.h"
#include "publisher/ShowADManager.h"

void TouchDetection::Awake() {
  if (instance_) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  engine::DontDestroyOnLoad(gameObject());
}

void TouchDetection::OnDestroy() {
  // A duplicate destroyed by Awake also gets here and must not clear the reference to the kept
  // instance.
  if (instance_ == this) instance_.Reset();
}

void TouchDetection::Update() {
  if (engine::Input::GetButtonDown("P")) {
    std::string names;
    int i = 1;
    for (engine::Camera* camera : engine::Camera::allCameras()) {
      engine::Log::Info("Camera " + std::to_string(i++) + " Name:" + camera->name());
      names += camera->name() + ";";
    }
    NativeTestManager::ShowTestNative("正在使用的摄像机们为：\n" + names);
  }
  if (engine::Input::GetButtonDown("L"))
    if (NativeTestManager* panel = NativeTestManager::instance()) panel->ClosePanel();
}

void TouchDetection::TouchBegan(engine::Vector2 screen) {
  std::string report;
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screen, 0));
    // Each camera casts its own ray, so an object hit through two cameras is listed twice and
    // counts as two presses.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray.origin, ray.direction, kRayLength)) {
      const std::string name = hit.gameObject()->name();
      report += name + ";\n";
      ShowADManager::ClickEvent(name);
    }
  }
  // Touches that hit nothing count too; their report has just the heading.
  n += 1;
  NativeTestManager::ShowTestNative(std::to_string(n) + "你点击到了这些按钮：\n" + report);
}
