# The host-driven point modes (auto-proximity, guided batch), the frame,
# cross-section and theoretical-point modes with their launchers, and the
# simulated scanner. Included from modes/CMakeLists.txt.
target_sources(kova_res PRIVATE
  ${CMAKE_SOURCE_DIR}/res/FrameModeDialog.cpp ${CMAKE_SOURCE_DIR}/res/FrameModeDialog.h
  ${CMAKE_SOURCE_DIR}/res/HostDrivenModeDialogs.cpp ${CMAKE_SOURCE_DIR}/res/HostDrivenModeDialogs.h
  ${CMAKE_SOURCE_DIR}/res/ScannerSimDialog.cpp ${CMAKE_SOURCE_DIR}/res/ScannerSimDialog.h
  ${CMAKE_SOURCE_DIR}/res/SectionDialogs.cpp ${CMAKE_SOURCE_DIR}/res/SectionDialogs.h)

target_sources(tarrow_program PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DAutoProxMeas.cpp ${CMAKE_CURRENT_LIST_DIR}/DAutoProxMeas.h
  ${CMAKE_CURRENT_LIST_DIR}/DFrameMeas.cpp ${CMAKE_CURRENT_LIST_DIR}/DFrameMeas.h
  ${CMAKE_CURRENT_LIST_DIR}/DGuideMeas.cpp ${CMAKE_CURRENT_LIST_DIR}/DGuideMeas.h
  ${CMAKE_CURRENT_LIST_DIR}/DPreSection.cpp ${CMAKE_CURRENT_LIST_DIR}/DPreSection.h
  ${CMAKE_CURRENT_LIST_DIR}/DSectionMeas.cpp ${CMAKE_CURRENT_LIST_DIR}/DSectionMeas.h
  ${CMAKE_CURRENT_LIST_DIR}/DSimScannerMeas.cpp ${CMAKE_CURRENT_LIST_DIR}/DSimScannerMeas.h
  ${CMAKE_CURRENT_LIST_DIR}/DTheoMeas.cpp ${CMAKE_CURRENT_LIST_DIR}/DTheoMeas.h
  ${CMAKE_CURRENT_LIST_DIR}/SectionGeometry.cpp ${CMAKE_CURRENT_LIST_DIR}/SectionGeometry.h)
target_link_libraries(tarrow_program PUBLIC kova_fits)

# The crossing and corner geometry alone, on both builds.
kova_test(kova_section_geometry_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SectionGeometry_test.cpp ${CMAKE_CURRENT_LIST_DIR}/SectionGeometry.cpp
  LIBS kova_math)

if(NOT KOVA_WINDOWS)
  # On the headless backend against the stand-in Korvane in a thread of the test.
  kova_test(tarrow_path_modes_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/HostDrivenModes_test.cpp ${CMAKE_CURRENT_LIST_DIR}/FrameMode_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/SectionModes_test.cpp ${CMAKE_CURRENT_LIST_DIR}/SimScanner_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ModeTestSupport.h ${CMAKE_CURRENT_LIST_DIR}/PathModeTestSupport.h
    LIBS tarrow_program kova_host_core fw_ui_headless
    TIMEOUT 240)
  target_compile_definitions(tarrow_path_modes_test PRIVATE KOVA_HOST_EXE="$<TARGET_FILE:kova_host>")
endif()
