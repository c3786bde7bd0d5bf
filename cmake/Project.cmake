# Compiler settings shared by every target, and the helpers that declare tests.

set(KOVA_SOURCE_ROOT ${CMAKE_SOURCE_DIR})
include_directories(${CMAKE_SOURCE_DIR})

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# Most test executables hold most of the program, so full debug information in
# each of them fills gigabytes. Line tables are enough for the sanitizers'
# reports on the native build; the Windows build carries none, and both drop
# the code nothing calls.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  if(WIN32)
    set(CMAKE_C_FLAGS_DEBUG "-g0")
    set(CMAKE_CXX_FLAGS_DEBUG "-g0")
  else()
    set(CMAKE_C_FLAGS_DEBUG "-g1")
    set(CMAKE_CXX_FLAGS_DEBUG "-g1")
  endif()
endif()
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)
if(WIN32)
  add_link_options(-s)
else()
  # Natively the libraries are shared, so the many test executables do not
  # each carry their own copy of the program.
  set(BUILD_SHARED_LIBS ON)
endif()

if(WIN32)
  # The product runs on machines without the compiler's runtime DLLs.
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 __USE_MINGW_ANSI_STDIO=1)
  add_link_options(-static -static-libgcc -static-libstdc++)
  set(KOVA_WINDOWS ON)
else()
  set(KOVA_WINDOWS OFF)
  option(KOVA_SANITIZE "Build native code with AddressSanitizer and UBSan" ON)
  if(KOVA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# GoogleTest from Debian's source package, built with this project's flags.
set(KOVA_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(${KOVA_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

enable_testing()

if(KOVA_WINDOWS)
  # Windows tests run under Wine with a private prefix inside the build folder,
  # quiet and bounded in time: a hung test fails instead of hanging the run.
  set(KOVA_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  configure_file(${CMAKE_SOURCE_DIR}/scripts/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(KOVA_TEST_RUNNER ${CMAKE_BINARY_DIR}/wine-run)
else()
  set(KOVA_TEST_RUNNER "")
endif()

# kova_test(<name> SOURCES ... LIBS ... [TIMEOUT s] [NATIVE_ONLY] [WINDOWS_ONLY])
# One GoogleTest executable, registered with CTest as one test.
function(kova_test name)
  cmake_parse_arguments(T "NATIVE_ONLY;WINDOWS_ONLY" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(T_NATIVE_ONLY AND KOVA_WINDOWS)
    return()
  endif()
  if(T_WINDOWS_ONLY AND NOT KOVA_WINDOWS)
    return()
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${KOVA_TEST_RUNNER} $<TARGET_FILE:${name}> --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()
