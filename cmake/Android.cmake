# The phone build (the "android" preset, see docs/android.md). SDL's Android activity loads libmain.so
# and runs its main() on its own thread; the activity's getMainFunction() names "main", so app/main.cpp
# serves unchanged. The APK's Gradle project packs libmain.so with SDL2 and the C++ runtime, and the
# content folder as assets.
file(GLOB_RECURSE QUORVANE_MAIN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
add_library(main SHARED ${QUORVANE_MAIN_SOURCES})
target_link_libraries(main PRIVATE quorvane_game quorvane_window android log)
