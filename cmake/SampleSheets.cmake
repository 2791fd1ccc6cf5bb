# The sample region a new user tries the programs on, by name: a sheet saved into samples/ while
# following the guide (nobex writes its enlargement beside its source) is the user's, not ours.
set(TOLMAR_SAMPLE_FILES
    README.md
    5238/523866.mem 5238/523867.mem 5238/523876.mem 5238/523877.mem
    5239/523960.mem 5239/523970.mem
    5338/533806.mem 5338/533807.mem
    5339/533900.mem
    enlarged/523877_crater.mem enlarged/523877_slope.mem)

# install_sample_files(SOURCE DESTINATION): the listed files of the samples folder SOURCE, each
# in its own subfolder of DESTINATION.
function(install_sample_files source destination)
    foreach(sample IN LISTS TOLMAR_SAMPLE_FILES)
        get_filename_component(folder "${sample}" DIRECTORY)
        install(FILES "${source}/${sample}" DESTINATION "${destination}/${folder}")
    endforeach()
endfunction()
