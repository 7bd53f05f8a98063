# The compiler warnings of the project's own code, set on each target (never on the directory,
# so nothing the project does not build itself inherits them). With CUSTOS_WARNINGS_AS_ERRORS
# (scripts/run-tests, and so CI, turns it on) a warning fails the build.
option(CUSTOS_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

# custos_warnings(<target>): the warnings of one target.
function(custos_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wno-unused-parameter
        $<$<BOOL:${CUSTOS_WARNINGS_AS_ERRORS}>:-Werror>)
endfunction()

# custos_warnings_in(<dir>): custos_warnings on every target that compiles code, declared in dir
# and the folders below it. Called once, after every folder was added.
function(custos_warnings_in dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            custos_warnings(${target})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        custos_warnings_in(${subdir})
    endforeach()
endfunction()
