#pragma once

namespace engine {

// The phone's own platform services, set up once before the game runs (`--host android`): the host
// bridge to SDL's Android activity over JNI, answered through the activity's sendMessage, and outside
// links opened by the system (an Android view intent, through SDL). The data folder and the content
// folder need nothing here: the activity passes --data-dir and QUORVANE_CONTENT (docs/android.md).
// Returns false, changing nothing, on a platform without that activity.
bool InstallPhonePlatform();

}  // namespace engine
