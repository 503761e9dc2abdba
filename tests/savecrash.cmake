# The save crash-safety test (tests/savecrash/) runs the stress tool as a child and kills it; build the
# tool with the tests and tell the test where it is.
add_dependencies(quorvane_tests quorvane_save_stress)
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/savecrash/SaveCrashTest.cpp PROPERTIES
  COMPILE_DEFINITIONS "QUORVANE_SAVE_STRESS=\"$<TARGET_FILE:quorvane_save_stress>\"")
