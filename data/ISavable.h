#pragma once
#include "data/SaveFields.h"

namespace Quorvane::Data {

// One saved record of the save file: a throw-away snapshot of the part of a data asset that changes in
// play. Save copies out of the asset, Load applies back into it, LoadDefault sets the first-start state.
class ISavable : public SavedObject {
 public:
  virtual void Save() = 0;
  virtual void Load() = 0;
  virtual void LoadDefault() = 0;
};

}  // namespace Quorvane::Data
