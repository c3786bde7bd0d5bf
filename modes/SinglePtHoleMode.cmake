# The single-point hole mode with its launcher, on the base shared by the
# plane-first fit modes. Included from modes/CMakeLists.txt.
target_sources(kova_res PRIVATE
  ${CMAKE_SOURCE_DIR}/res/SinglePtHoleDialog.cpp ${CMAKE_SOURCE_DIR}/res/SinglePtHoleDialog.h)

target_sources(tarrow_program PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DSinglePtHole.cpp ${CMAKE_CURRENT_LIST_DIR}/DSinglePtHole.h)

if(NOT KOVA_WINDOWS)
  # On the headless backend against the stand-in Korvane in a thread of the test.
  kova_test(tarrow_single_pt_hole_mode_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SinglePtHoleMode_test.cpp ${CMAKE_CURRENT_LIST_DIR}/FitModeTestSupport.h
      ${CMAKE_CURRENT_LIST_DIR}/ModeTestSupport.h
    LIBS tarrow_program kova_host_core fw_ui_headless
    TIMEOUT 240)
  target_compile_definitions(tarrow_single_pt_hole_mode_test PRIVATE KOVA_HOST_EXE="$<TARGET_FILE:kova_host>")
endif()
