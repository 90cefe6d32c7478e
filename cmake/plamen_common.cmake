# What the native build and the web build share: the language level, the warnings, and the
# folders of the program's own layers, each built from the .cpp files under it.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# Warnings are errors in the presets (and so in CI and the Makefile's builds) and in `make web`,
# not in a plain build: a packager's compiler may warn where ours does not.
option(PLAMEN_WERROR "Treat warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                    -Wno-missing-field-initializers)
if(PLAMEN_WERROR)
  add_compile_options(-Werror)
endif()

get_filename_component(PLAMEN_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
include_directories(${PLAMEN_ROOT})

# The program above the host, from the bottom: the graphics kernel, the DOS run-time and the
# page toolkit, then the screens, then the start-up and main menu that call them. Each layer
# uses only the layers before it and the host's interface headers.
set(PLAMEN_PROGRAM_LAYERS screen/kernel screen/dos screen/toolkit rubrics menus cdcontents app)

# The sources of one folder, without the main.cpp of an executable.
function(plamen_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PLAMEN_ROOT}/${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()
