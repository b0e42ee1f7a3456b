# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (scripts/windows.sh).
# The -posix compilers have std::thread; the program carries its own libgcc,
# libstdc++ and winpthread, so mopster.exe needs no DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)
set(CMAKE_AR ${mingw_triplet}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${mingw_triplet}-gcc-ranlib-posix CACHE FILEPATH "Ranlib")

# -static takes the static winpthread too (libstdc++ needs it for std::thread).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Headers, libraries and packages come from the mingw tree and from the
# prefixes given in CMAKE_PREFIX_PATH (the libraries built for Windows),
# never from the Linux system; programs come from the Linux system.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static libraries only: a DLL import library is never picked.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

# pkg-config looks only at the .pc files of those prefixes.
set(mingw_pc_dirs)
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND mingw_pc_dirs ${prefix}/lib/pkgconfig ${prefix}/share/pkgconfig)
endforeach()
string(REPLACE ";" ":" mingw_pc_dirs "${mingw_pc_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${mingw_pc_dirs}")
set(ENV{PKG_CONFIG_PATH} "")
