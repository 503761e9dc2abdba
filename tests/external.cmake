# Tests that run external programs.

# Save-file interoperability against Mono's BinaryFormatter (mono-mcs, mono-runtime,
# libmono-system-runtime-serialization4.0-cil, installed by scripts/setup.sh). Registered even without
# Mono, so a machine that lacks it fails the test instead of skipping it unseen.
add_test(NAME SaveInteropMono
         COMMAND ${CMAKE_SOURCE_DIR}/tests/mono/interop.sh $<TARGET_FILE:quorvane_save_dump>
                 ${CMAKE_BINARY_DIR}/mono-interop)

# The save inspector explains an unreadable file and exits non-zero.
add_test(NAME SaveDumpRefusesDamagedFiles
         COMMAND ${CMAKE_SOURCE_DIR}/tests/data/save_dump_cli.sh $<TARGET_FILE:quorvane_save_dump>
                 ${CMAKE_BINARY_DIR}/save-dump-cli)
