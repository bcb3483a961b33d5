# What a Windows build adds to the programs: the libraries' DLLs beside
# them in bin/, where Windows looks first (from SKYFALL_WINDOWS_DEPS, which
# scripts/windows-deps.sh fills).
set(SKYFALL_WINDOWS_DEPS "" CACHE PATH "The prefix holding the Windows build's libraries")
if(SKYFALL_WINDOWS_DEPS)
  file(GLOB SKYFALL_WINDOWS_DLLS ${SKYFALL_WINDOWS_DEPS}/bin/*.dll)
  file(COPY ${SKYFALL_WINDOWS_DLLS} DESTINATION ${BIN_DIR})
endif()
