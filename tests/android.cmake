# The phone's host bridge (engine/platform/android) against a real Java VM, where a JDK is installed
# (Debian's default-jdk-headless): the same JNI calls the phone makes, checked on this machine.
# Off the phone there is no activity to call: --host android says so and exits 2.
add_test(NAME cli_host_android_off_the_phone_exits_2
  COMMAND sh -c "'$<TARGET_FILE:quorvane>' --headless --host android --frames 1 2>&1; s=$?; echo status=$s; [ $s -eq 2 ]")
set_tests_properties(cli_host_android_off_the_phone_exits_2 PROPERTIES PASS_REGULAR_EXPRESSION
  "--host android: there is no Android activity to call here\nstatus=2")

find_package(Java 11 COMPONENTS Development QUIET)
if(Java_FOUND AND NOT DEFINED ENV{JAVA_HOME})
  # The JDK of the javac found, so that the VM and its headers match the compiler of the test class.
  get_filename_component(javac_real ${Java_JAVAC_EXECUTABLE} REALPATH)
  get_filename_component(JAVA_HOME ${javac_real} DIRECTORY)
  get_filename_component(JAVA_HOME ${JAVA_HOME} DIRECTORY)
endif()
find_package(JNI COMPONENTS JVM QUIET)
if(NOT Java_FOUND OR NOT JNI_FOUND)
  message(STATUS "No JDK: the host bridge's JNI test is not built")
  return()
endif()
set(QV_JNI_CLASSES ${CMAKE_BINARY_DIR}/jni-classes)
add_custom_command(OUTPUT ${QV_JNI_CLASSES}/FakeHostActivity.class
  COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -d ${QV_JNI_CLASSES} ${CMAKE_SOURCE_DIR}/tests/android/FakeHostActivity.java
  DEPENDS ${CMAKE_SOURCE_DIR}/tests/android/FakeHostActivity.java)
add_custom_target(quorvane_jni_classes DEPENDS ${QV_JNI_CLASSES}/FakeHostActivity.class)
add_executable(quorvane_jni_tests ${CMAKE_SOURCE_DIR}/tests/android/JniHostTest.cpp
               ${CMAKE_SOURCE_DIR}/engine/platform/android/JniHost.cpp)
add_dependencies(quorvane_jni_tests quorvane_jni_classes)
target_include_directories(quorvane_jni_tests PRIVATE ${JNI_INCLUDE_DIRS})
target_compile_definitions(quorvane_jni_tests PRIVATE QUORVANE_JNI_CLASSES="${QV_JNI_CLASSES}")
target_link_libraries(quorvane_jni_tests PRIVATE quorvane_engine ${JNI_LIBRARIES} GTest::gtest GTest::gtest_main)
# The Java VM keeps its allocations until the process ends, which the sanitizer build would call leaks.
gtest_discover_tests(quorvane_jni_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
