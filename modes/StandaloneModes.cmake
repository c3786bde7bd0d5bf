# The modes that need no reference plane (line, sphere, cone) with their
# launchers, the cylinder window and the pipe-probe dialog, and their
# templates.
target_sources(kova_res PRIVATE
  ${CMAKE_SOURCE_DIR}/res/StandaloneModeDialogs.cpp ${CMAKE_SOURCE_DIR}/res/StandaloneModeDialogs.h)
target_sources(tarrow_program PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DConeMeas.cpp ${CMAKE_CURRENT_LIST_DIR}/DConeMeas.h
  ${CMAKE_CURRENT_LIST_DIR}/DCylinder.cpp ${CMAKE_CURRENT_LIST_DIR}/DCylinder.h
  ${CMAKE_CURRENT_LIST_DIR}/DLineMeas.cpp ${CMAKE_CURRENT_LIST_DIR}/DLineMeas.h
  ${CMAKE_CURRENT_LIST_DIR}/DPipeProbeMeas.cpp ${CMAKE_CURRENT_LIST_DIR}/DPipeProbeMeas.h
  ${CMAKE_CURRENT_LIST_DIR}/DSphereMeas.cpp ${CMAKE_CURRENT_LIST_DIR}/DSphereMeas.h)

if(NOT KOVA_WINDOWS)
  # On the headless backend against the stand-in Korvane in a thread of the test.
  kova_test(tarrow_standalone_modes_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StandaloneModes_test.cpp ${CMAKE_CURRENT_LIST_DIR}/ModeTestSupport.h
    LIBS tarrow_program kova_host_core fw_ui_headless
    TIMEOUT 240)
  target_compile_definitions(tarrow_standalone_modes_test PRIVATE KOVA_HOST_EXE="$<TARGET_FILE:kova_host>")
endif()
