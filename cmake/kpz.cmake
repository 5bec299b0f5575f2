# kpz_program(NAME SOURCES ... LIBS ...): an executable of the program folder.
function(kpz_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KPZ_BIN_DIR})
  add_dependencies(kpz_programs ${name})
endfunction()

# kpz_static_runtime(NAME): a program that is started over and over (once per
# chain step or per question) carries the C++ runtime in itself, so that no
# start pays for loading and binding the shared one. Only plain C interfaces may
# meet a module that brings its own runtime (the windows loaded on demand).
function(kpz_static_runtime name)
  target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
endfunction()

# kpz_test(NAME SOURCES ... LIBS ...): a GoogleTest executable, always headless.
# Tests find the programs through KPZ_BIN_DIR, the installed data through
# KPZ_INSTALLED_DIR (untouched by use) and the sources through KPZ_SOURCE_DIR.
function(kpz_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} kpz_test_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KPZ_TEST_DIR})
  target_compile_definitions(${name} PRIVATE
    KPZ_BIN_DIR="${KPZ_BIN_DIR}" KPZ_INSTALLED_DIR="${KPZ_INSTALLED_DIR}" KPZ_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(${name} kpz_programs)
  # The test main makes every test headless (KPZ_HEADLESS=1, offscreen Qt).
  # A dialog loop left without scripted answers must fail, not hang CI.
  # Test names carry no parameter dump: a parameterised suite names its cases itself.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
  set_property(GLOBAL APPEND PROPERTY KPZ_TEST_PROGRAMS $<TARGET_FILE:${name}>)
endfunction()
