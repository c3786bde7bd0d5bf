# The circle mode and the patch (projected surface point) mode with their
# launchers. The circle's template lives with the other fit modes' templates;
# the patch mode brings its own.
# Included from modes/CMakeLists.txt.
target_sources(kova_res PRIVATE
  ${CMAKE_SOURCE_DIR}/res/PatchDialog.cpp ${CMAKE_SOURCE_DIR}/res/PatchDialog.h)

target_sources(tarrow_program PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DCircleMeas.cpp ${CMAKE_CURRENT_LIST_DIR}/DCircleMeas.h
  ${CMAKE_CURRENT_LIST_DIR}/DPatchMeas.cpp ${CMAKE_CURRENT_LIST_DIR}/DPatchMeas.h)

if(NOT KOVA_WINDOWS)
  # On the headless backend against the stand-in Korvane in a thread of the test.
  kova_test(tarrow_circle_patch_modes_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CircleMode_test.cpp ${CMAKE_CURRENT_LIST_DIR}/PatchMode_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/FitModeTestSupport.h
      ${CMAKE_CURRENT_LIST_DIR}/ModeTestSupport.h
    LIBS tarrow_program kova_host_core fw_ui_headless
    TIMEOUT 240)
  target_compile_definitions(tarrow_circle_patch_modes_test PRIVATE KOVA_HOST_EXE="$<TARGET_FILE:kova_host>")
endif()
