# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all):
# position-independent executables, a stack protector, fortified C library calls and a
# read-only relocation table bound at start-up. ELF targets only: MinGW would need libssp
# for the stack protector and the fortification, and has no relro.
option(CINDERWATCH_HARDENING "Build with Debian's hardening flags (Linux)" ON)
if(CINDERWATCH_HARDENING AND UNIX AND NOT APPLE)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  add_compile_options(-fstack-protector-strong)
  # Fortification needs optimisation (glibc warns without it). A compiler that fortifies
  # on its own, at another level, would warn of a redefinition, hence the -U first.
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro,-z,now)
endif()
