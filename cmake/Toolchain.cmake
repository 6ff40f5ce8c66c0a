# Compiler cache, warnings and sanitizers shared by every target.

find_program(QV_CCACHE ccache)
if(QV_CCACHE)
    # Precompiled headers need these sloppiness flags to be cacheable.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${QV_CCACHE})
endif()

add_library(qv_options INTERFACE)
target_compile_options(qv_options INTERFACE
    -Wall -Wextra -Wshadow -Woverloaded-virtual -Wno-missing-field-initializers)
# Warnings are errors in the build types CI uses (RelWithDebInfo, and Debug for the sanitizers), where the
# project's own code must stay clean. Release and MinSizeRel are what packagers and first-time users reach for:
# they build with whatever the compiler says, warnings shown but not fatal.
if(QV_WERROR)
    target_compile_options(qv_options INTERFACE $<$<CONFIG:Debug,RelWithDebInfo>:-Werror>)
endif()
# GCC 12 at -O2/-O3 reports overlapping copies inside std::string that cannot happen (GCC bugs 105329, 105651).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(qv_options INTERFACE -Wno-restrict)
endif()
target_compile_definitions(qv_options INTERFACE
    QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY QT_DISABLE_DEPRECATED_BEFORE=0x060000
    QV_VERSION_TEXT="${PROJECT_VERSION}")

if(QV_SANITIZE)
    target_compile_options(qv_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    # Bounds and precondition checks in the standard library (operator[], front(), back(), ...).
    target_compile_definitions(qv_options INTERFACE _GLIBCXX_ASSERTIONS)
    target_link_options(qv_options INTERFACE -fsanitize=address,undefined)
endif()

# Usage: qv_glob_sources(VAR folder...) collects the .cpp/.h files of the folders.
function(qv_glob_sources var)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
        list(APPEND files ${found})
    endforeach()
    set(${var} ${files} PARENT_SCOPE)
endfunction()
