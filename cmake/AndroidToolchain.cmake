# The toolchain of the "android" preset: the NDK's own, found through ANDROID_NDK, with a clear message
# when the NDK is not there (this file is read before anything else of the build).
if(NOT DEFINED ENV{ANDROID_NDK} OR NOT EXISTS "$ENV{ANDROID_NDK}/build/cmake/android.toolchain.cmake")
  message(FATAL_ERROR "The android preset needs the Android NDK: set ANDROID_NDK to its folder "
                      "(the one holding build/cmake/android.toolchain.cmake). See docs/android.md.")
endif()
if(NOT DEFINED ENV{QUORVANE_ANDROID_DEPS} OR NOT IS_DIRECTORY "$ENV{QUORVANE_ANDROID_DEPS}")
  message(FATAL_ERROR "The android preset needs the game's libraries built for Android: set "
                      "QUORVANE_ANDROID_DEPS to their install prefix. See docs/android.md.")
endif()
include("$ENV{ANDROID_NDK}/build/cmake/android.toolchain.cmake")
