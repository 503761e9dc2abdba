#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// How evenly a moving object advances on screen from one drawn frame to the next. Fed once a frame with
// where the object is drawn, where it really is and the frame's game time; frames count while it is really
// moving (its real pose changed within the last two frames, so a frame between two physics steps still
// counts). Each step is scaled to a 60 Hz frame, so uneven frame times do not read as uneven motion. An
// object drawn at its last physics pose shows as frames that do not move among frames that move a step.
class MotionPacing {
 public:
  struct Summary {
    std::size_t movingFrames = 0;
    double meanStep = 0;               // drawn displacement per 60 Hz frame, in world units
    double worstDeviationPercent = 0;  // the step farthest from the mean, in % of the mean
    // From one frame to the next, the change of the step in % of the two steps' mean: its root mean square
    // and its worst. Speeding up or slowing down changes it little; a frame that stands still between two
    // that move makes it 200 %. Frames slower than a quarter of the median step (starting off) are left out.
    double changeRmsPercent = 0;
    double worstChangePercent = 0;
  };

  void AddFrame(const Vector3& drawnPosition, const Vector3& realPosition, float frameSeconds);
  Summary Summarize() const;
  // One line for the frame-times report, e.g. "motion pacing: the player's drawn step 0.1100 units a 60 Hz
  // frame, changing 0.4 % from frame to frame (worst 1.2 %) over 540 moving frames".
  std::string Report(const std::string& what) const;

 private:
  std::optional<Vector3> lastDrawn_;
  std::vector<Vector3> recentReal_;  // the last three real positions, oldest first
  std::vector<double> steps_;
};

}  // namespace engine
