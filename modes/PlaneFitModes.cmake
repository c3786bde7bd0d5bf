# The hole and pin, and plane modes with their launchers and the comparison
# report, on the base shared by the plane-first fit modes.
# Included from modes/CMakeLists.txt.
target_sources(kova_res PRIVATE
  ${CMAKE_SOURCE_DIR}/res/PlaneFitDialogs.cpp ${CMAKE_SOURCE_DIR}/res/PlaneFitDialogs.h)

target_sources(tarrow_program PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FitModeSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/FitModeSupport.h
  ${CMAKE_CURRENT_LIST_DIR}/DPlaneFirstMeas.cpp ${CMAKE_CURRENT_LIST_DIR}/DPlaneFirstMeas.h
  ${CMAKE_CURRENT_LIST_DIR}/DCompareResults.cpp ${CMAKE_CURRENT_LIST_DIR}/DCompareResults.h
  ${CMAKE_CURRENT_LIST_DIR}/DHoleMeas.cpp ${CMAKE_CURRENT_LIST_DIR}/DHoleMeas.h
  ${CMAKE_CURRENT_LIST_DIR}/DPlaneMeas.cpp ${CMAKE_CURRENT_LIST_DIR}/DPlaneMeas.h)

if(NOT KOVA_WINDOWS)
  # On the headless backend against the stand-in Korvane in a thread of the test.
  kova_test(tarrow_fit_modes_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlaneFitModes_test.cpp ${CMAKE_CURRENT_LIST_DIR}/FitModeTestSupport.h
      ${CMAKE_CURRENT_LIST_DIR}/ModeTestSupport.h
    LIBS tarrow_program kova_host_core fw_ui_headless
    TIMEOUT 240)
  target_compile_definitions(tarrow_fit_modes_test PRIVATE KOVA_HOST_EXE="$<TARGET_FILE:kova_host>")
endif()
