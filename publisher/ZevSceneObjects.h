#pragma once
#include <vector>

#include "engine/core/GameObject.h"

// Every object of every loaded scene, the kept-across-scenes one included, inactive ones too.
std::vector<engine::GameObject*> ZevAllSceneObjects();
