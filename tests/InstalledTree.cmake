# The package's files as installed: `cmake --install --strip` into a tree of the build (the Debian
# package holds the same files, stripped too, under /usr), which the tests below read as a desktop
# and a reader do.
set(installed_tree ${CMAKE_CURRENT_BINARY_DIR}/installed)
add_test(NAME installed_tree
    COMMAND sh -c "rm -rf \"$0\" && \"$1\" --install \"$2\" --prefix \"$0/usr\" --strip >/dev/null"
        ${installed_tree} ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
set_tests_properties(installed_tree PROPERTIES TIMEOUT 120 FIXTURES_SETUP installed_tree)

# A double click on a sheet opens tolmar, on an enlarged sheet tolmar2.
add_test(NAME installed_desktop_defaults
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop-defaults.sh ${installed_tree}/usr
        ${PROJECT_SOURCE_DIR}/samples/5238/523877.mem)
set_tests_properties(installed_desktop_defaults PROPERTIES
    TIMEOUT 60 FIXTURES_REQUIRED installed_tree)

# Only the listed samples are installed, whatever else lies in samples/.
include(${PROJECT_SOURCE_DIR}/cmake/SampleSheets.cmake)
add_test(NAME installed_samples_are_the_listed_ones
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/installed-samples.sh ${PROJECT_SOURCE_DIR}
        ${CMAKE_CURRENT_BINARY_DIR}/samples-install ${TOLMAR_SAMPLE_FILES})
set_tests_properties(installed_samples_are_the_listed_ones PROPERTIES TIMEOUT 60)

# Manual pages, the documentation folder and the copyright file as a reader and Debian's tools
# read them.
add_test(NAME installed_docs COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/installed-docs.sh
    ${installed_tree}/usr)
set_tests_properties(installed_docs PROPERTIES TIMEOUT 60 FIXTURES_REQUIRED installed_tree)
